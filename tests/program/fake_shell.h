// A shell that records what the program core asks of it, in order, for the core's tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "program/shell.h"

namespace lumira::test {

struct FakeShell final : Shell {
    struct Box {
        BoxIcon icon;
        std::string title, text;
    };
    std::vector<Box> boxes;
    std::array<std::string, 7> fields;
    std::array<std::string, 2> drive_texts;
    int checked_drive = -1;
    Colours colours;
    int shown_now = 0, shown_later = 0;
    std::vector<bool> pictures;  // picture_changed, in order
    std::vector<std::string> events;  // every call, in order, by name

    void show_box(BoxIcon icon, std::string_view title, std::string_view text) override
    {
        boxes.push_back({icon, std::string(title), std::string(text)});
        events.push_back("box");
    }
    void set_field_text(Field field, std::string_view text) override
    {
        fields[std::size_t(field)] = text;
        events.push_back("field");
    }
    void set_drive_text(int item, std::string_view text) override { drive_texts[item] = text; }
    void check_drive(int item) override { checked_drive = item; }
    void apply_colours(const Colours& c) override
    {
        colours = c;
        events.push_back("colours");
    }
    void show_picture_now() override
    {
        ++shown_now;
        events.push_back("now");
    }
    void show_picture_later() override
    {
        ++shown_later;
        events.push_back("later");
    }
    void picture_changed(bool complete) override
    {
        pictures.push_back(complete);
        events.push_back(complete ? "complete" : "incomplete");
    }
};

}  // namespace lumira::test
