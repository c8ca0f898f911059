// Scenario files in the window: opening takes a whole state or nothing, saving writes what
// opening reads back bit for bit, a dropped file opens, and the commands are in the table.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>

#include "form_fixture.h"
#include "language/texts.h"
#include "program/scenario_state.h"
#include "state_snapshot.h"
#include "window/exercise/teaching_window.h"
#include "window/scenario/scenario_commands.h"

namespace lumira::test {
namespace {

class ScenarioTest : public FormTest {
protected:
    QString write(const QString& name, const std::string& bytes)
    {
        const QString path = dir.filePath(name);
        std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
        return path;
    }
    static ProgramState state_of(const Scenario& s)
    {
        ProgramState state;
        apply_scenario(s, state);
        return state;
    }
    QTemporaryDir dir;
};

TEST_F(ScenarioTest, OpeningTakesTheWholeStateRewritesTheFieldsAndRedraws)
{
    make();
    Scenario s;
    s.model.c2 = 1.0L / 3.0L;
    s.model.u1 = -5.0L;
    s.drive_item = 1;
    s.flags.inverted = true;
    s.flags.show_i_curve = false;
    ASSERT_TRUE(open_scenario_file(*form, write("a.lumira", scenario_text(s))));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Snapshot::of(form->state()), Snapshot::of(state_of(s)));
    EXPECT_EQ(field(Field::c2).text(), QStringLiteral(" 3.3333E-001"));
    EXPECT_EQ(field(Field::u1).text(), QStringLiteral(" -5.0000E+000"));
    EXPECT_EQ(form->picture(), picture_of(state_of(s)));
}

TEST_F(ScenarioTest, RefusedFileShowsOneBoxAndChangesNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason_and_key;
    } cases[] = {
        {"refused value", R"({"format": "lumira-scenario", "version": 1, "parameters": {"u0": "1", "c3": "7 V"}})",
         "Schlüssel:   parameters.c3\n\nIhre Eingabe   7 V\nenthält unzulässige Zeichen !"},
        {"fraction fault", R"({"format": "lumira-scenario", "version": 1, "drive": "cos", "parameters": {"u1": "0/0"}})",
         "Schlüssel:   parameters.u1\n\nUngültige Gleitkommaoperation."},
        {"not JSON", "{\n\"format\": lumira}", "kein gültiges JSON: Fehler in Zeile 2, Spalte 11"},
        {"newer version", R"({"format": "lumira-scenario", "version": 3})", "Schlüssel:   version\n\nVersion 3 wird nicht unterstützt"},
    };
    ProgramState start;
    start.model.c0 = -0.0L;
    start.flags.colour_mode = false;
    make(start);
    const Snapshot before = Snapshot::of(form->state());
    const QImage picture = form->picture();
    const QString c0_text = field(Field::c0).text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        const QString path = write("b.lumira", c.bytes);
        EXPECT_FALSE(open_scenario_file(*form, path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
        EXPECT_EQ(boxes.shown[0].title, qs(texts::box_error_title));
        EXPECT_EQ(boxes.shown[0].text, "Die Szenario-Datei   " + path + "   wurde nicht geöffnet.\n\n" + qs(c.reason_and_key));
        EXPECT_EQ(Snapshot::of(form->state()), before);
        EXPECT_EQ(form->picture(), picture);
        EXPECT_EQ(field(Field::c0).text(), c0_text);
    }
}

// Save, then open in a fresh window: the same model bit for bit and the same picture.
TEST_F(ScenarioTest, SaveThenOpenGivesTheSameStateAndPicture)
{
    const Params models[] = {
        {-0.0L, 1e-10L, 3.6e-4951L, -1e10L, 1e10L, 1.0L / 3.0L, -0.0L},
        {1e10L, -7.0L / 3.0L, 0.0L, 1e-3L, -2e-4950L, 5e-5L, -1e-7L},
    };
    for (const Params& m : models) {
        ProgramState start;
        start.model = m;
        start.flags.show_char_curve = false;
        make(start);
        form->select_drive(1);
        const QString path = dir.filePath("c.lumira");
        ASSERT_TRUE(save_scenario_file(*form, path));
        const Snapshot saved = Snapshot::of(form->state());
        const QImage picture = form->picture();

        make();
        ASSERT_TRUE(open_scenario_file(*form, path));
        EXPECT_EQ(Snapshot::of(form->state()), saved);
        EXPECT_EQ(form->picture(), picture);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(ScenarioTest, FailedSaveNamesFileAndReason)
{
    make();
    const QString path = dir.filePath("fehlt/d.lumira");
    EXPECT_FALSE(save_scenario_file(*form, path));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Die Szenario-Datei   " + path +
                                               "   wurde nicht gespeichert.\n\ndie Datei kann nicht angelegt werden ("))
        << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

QMimeData* files(const QList<QUrl>& urls)
{
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

TEST_F(ScenarioTest, DroppedScenarioFileOpens)
{
    make();
    Scenario s;
    s.model.c4 = 0.5L;
    const QString path = write("e.lumira", scenario_text(s));
    std::unique_ptr<QMimeData> other(files({QUrl::fromLocalFile(dir.filePath("bild.png"))}));
    std::unique_ptr<QMimeData> two(files({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    std::unique_ptr<QMimeData> one(files({QUrl::fromLocalFile(path)}));

    QDragEnterEvent refused(QPoint(100, 100), Qt::CopyAction, other.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDropEvent two_files(QPointF(100, 100), Qt::CopyAction, two.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &two_files);
    EXPECT_EQ(form->state().model.c4, Params{}.c4);

    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, one.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Dropped onto a field, the file opens as well instead of becoming typed text.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, one.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&field(Field::u0), &drop);
    EXPECT_EQ(form->state().model.c4, 0.5L);
    EXPECT_EQ(field(Field::u0).text(), QStringLiteral(" 2.0000E+000"));
    EXPECT_TRUE(boxes.shown.empty());
}

// A sheet's QR code read into the window: its variant opens as an exercise with the questions
// shown and i(t) hidden. A refused address shows one box; "Link öffnen …" then keeps what was
// typed, an address given at start leaves the defaults.
TEST_F(ScenarioTest, PageAddressOpensAsThePageOpensIt)
{
    make();
    ASSERT_TRUE(open_link_address(*form, QStringLiteral("https://example.org/lumira/#u0=2&variant=2024:3&exercise=1"),
                                  LinkOpening::at_start));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form->state().teaching.hides());
    ASSERT_NE(TeachingWindow::of(*form), nullptr);
    EXPECT_TRUE(TeachingWindow::of(*form)->isVisible());
    EXPECT_NE(field(Field::u0).text(), QStringLiteral(" 2.0000E+000"));  // the variant's own value

    type_and_enter(Field::u0, QStringLiteral("3,5"));
    const QString typed = field(Field::u0).text();
    EXPECT_EQ(typed, QStringLiteral(" 3.5000E+000"));
    const QString u1 = field(Field::u1).text();
    EXPECT_FALSE(open_link_address(*form, QStringLiteral("#u0=2&u1=abc"), LinkOpening::while_open));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(qs(texts::link_refused_kept))) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(field(Field::u0).text(), typed);
    EXPECT_EQ(field(Field::u1).text(), u1);

    EXPECT_FALSE(open_link_address(*form, QStringLiteral("#u0=2&u1=abc"), LinkOpening::at_start));
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(field(Field::u1).text(), QStringLiteral(" 5.0000E+000"));

    for (const char* address : {"https://x.org/#u0=1", "HTTP://x", "file:///tmp/index.html#u0=1", "#u0=1"})
        EXPECT_TRUE(is_address_argument(QString::fromUtf8(address))) << address;
    for (const char* file : {"a.lumira", "/tmp/#1.lumira", "http.lumira"})
        EXPECT_FALSE(is_address_argument(QString::fromUtf8(file))) << file;
}

TEST_F(ScenarioTest, CommandsWithTheirKeys)
{
    make();
    const Command* open = form->commands().find(qs(texts::menu_open));
    const Command* save = form->commands().find(qs(texts::menu_save));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(open->key, QKeySequence(QKeySequence::Open));
    EXPECT_EQ(save->key, QKeySequence(QKeySequence::Save));
}

}  // namespace
}  // namespace lumira::test
