#include <gtest/gtest.h>

#include "render_options.h"

namespace lumira::render {
namespace {

TEST(RenderOptions, AcceptedOptionsSetModelDriveAndFlags)
{
    const Parsed p = parse_render_options({"--c2", "1/2", "--out", "a.png", "--drive", "cos", "--u1", "-3,5", "--inverted",
                                           "--mono", "--no-current", "--no-characteristic", "--construction"});
    const auto* r = std::get_if<Request>(&p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->out, "a.png");
    EXPECT_EQ(r->state.model.c2, Real(0.5L));
    EXPECT_EQ(r->state.model.u1, Real(-3.5L));
    EXPECT_EQ(r->state.model.u0, Real(2.0L));  // untouched parameters keep their defaults
    EXPECT_EQ(r->state.drive_item, 1);
    EXPECT_TRUE(r->state.flags.inverted);
    EXPECT_FALSE(r->state.flags.colour_mode);
    EXPECT_FALSE(r->state.flags.show_i_curve);
    EXPECT_FALSE(r->state.flags.show_char_curve);
    EXPECT_TRUE(r->construction);
}

TEST(RenderOptions, TheViewIsTheWindowOrTheSpectrum)
{
    const Parsed spectrum = parse_render_options({"--view", "spectrum", "--out", "s.png"});
    ASSERT_NE(std::get_if<Request>(&spectrum), nullptr);
    EXPECT_EQ(std::get<Request>(spectrum).view, View::spectrum);
    const Parsed main = parse_render_options({"--out", "m.png"});
    EXPECT_EQ(std::get<Request>(main).view, View::main);
}

TEST(RenderOptions, DefaultsWithOnlyTheOutputFile)
{
    const Parsed p = parse_render_options({"--out", "x.png"});
    const auto* r = std::get_if<Request>(&p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->state.drive_item, 0);
    EXPECT_TRUE(r->state.flags.colour_mode);
    EXPECT_FALSE(r->state.flags.inverted);
    EXPECT_FALSE(r->construction);
}

TEST(RenderOptions, RefusedCommandLines)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        std::string message_start;
    } cases[] = {
        {"no output file", {"--u0", "1"}, exit_usage, "Die Option --out DATEI.png fehlt."},
        {"unknown option", {"--out", "x.png", "--colour"}, exit_usage, "Unbekannte Option: --colour"},
        {"missing value", {"--out", "x.png", "--c4"}, exit_usage, "Fehlender Wert für die Option --c4"},
        {"bad drive", {"--out", "x.png", "--drive", "tan"}, exit_usage, "--drive: Unzulässige Ansteuerung"},
        {"bad view", {"--out", "x.png", "--view", "bars"}, exit_usage, "Unzulässige Ansicht (erlaubt sind main und spectrum): bars"},
        {"view without value", {"--out", "x.png", "--view"}, exit_usage, "Fehlender Wert für die Option --view"},
        // Entry messages come with terminal line breaks instead of "\r".
        {"not a number", {"--out", "x.png", "--u0", "abc"}, exit_usage, "--u0: Ihre Eingabe   abc\nenthält unzulässige Zeichen !"},
        {"u1 too small", {"--out", "x.png", "--u1", "1e-11"}, exit_usage, "--u1: Ihre Eingabe   1e-11   liegt ausserhalb"},
        {"division by zero", {"--out", "x.png", "--c0", "5/0"}, exit_fault, "--c0: Gleitkommadivision durch Null."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Parsed p = parse_render_options(k.args);
        const auto* f = std::get_if<Failure>(&p);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->exit_code, k.exit_code);
        EXPECT_EQ(f->message.substr(0, k.message_start.size()), k.message_start);
        EXPECT_EQ(f->message.find('\r'), std::string::npos);
    }
}

TEST(RenderOptions, HelpWinsOverEverythingElse)
{
    EXPECT_TRUE(std::holds_alternative<Help>(parse_render_options({"--help"})));
    EXPECT_TRUE(std::holds_alternative<Help>(parse_render_options({"--u0", "1", "-h"})));
}

}  // namespace
}  // namespace lumira::render
