// The desktop's command table against the toolkit-free command list the page is built from:
// the same commands in the same order, with the same texts, keys, help and separators (the
// page's own commands left out).
#include <QKeySequence>

#include "form_fixture.h"
#include "program/command_list.h"

namespace lumira::test {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class CommandListMatch : public FormTest {};

TEST_F(CommandListMatch, TheWindowsCommandsAreTheCommandList)
{
    make();
    const std::vector<Command>& desktop = form->commands().all();
    const std::vector<CommandEntry> list = desktop_commands();
    ASSERT_EQ(desktop.size(), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        SCOPED_TRACE(list[k].id);
        EXPECT_EQ(desktop[k].text, qs(list[k].text));
        EXPECT_EQ(desktop[k].key, QKeySequence::fromString(qs(portable_key_text(list[k].key)), QKeySequence::PortableText));
        EXPECT_EQ(desktop[k].help, qs(list[k].help));
        EXPECT_EQ(desktop[k].separator_before, list[k].separator_before);
    }
    const std::vector<HelpNote>& notes = form->commands().notes();
    ASSERT_EQ(notes.size(), help_notes().size());
    for (std::size_t k = 0; k < notes.size(); ++k) {
        EXPECT_EQ(notes[k].keys, qs(help_notes()[k].keys));
        EXPECT_EQ(notes[k].text, qs(help_notes()[k].text));
    }
}

}  // namespace
}  // namespace lumira::test
