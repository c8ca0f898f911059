// What lumira-cli analyse and lumira-render share: the parameter options, checked exactly as
// the window's entry fields check them, and the drive option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/entry_check.h"

namespace lumira::cli {

// Every "--name=value" split into "--name" and "value", so that both forms of an option are
// read alike; any other argument stays as it is.
std::vector<std::string> split_option_values(const std::vector<std::string>& args);

// The field a parameter option ("--u0" … "--c4") stands for; empty for any other word.
std::optional<Field> parameter_field(std::string_view option);

// The option of a parameter field: "--u0" … "--c4".
std::string_view parameter_option(Field field);

// A refusal or fault of an option's value as the terminal shows it, naming the option:
// "--c4: Gleitkommadivision durch Null.", "\n" line breaks.
std::string option_message(std::string_view option, std::string_view message);

// The refusal of a drive other than sin or cos, naming the option.
std::string bad_drive_message(std::string_view value);

// The drive item of "sin" (0) or "cos" (1); empty for anything else.
std::optional<int> drive_item_of(std::string_view value);

// Entry messages break lines with "\r"; a terminal wants "\n".
std::string terminal_lines(std::string_view message);

}  // namespace lumira::cli
