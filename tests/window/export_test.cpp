// The picture and the values out of the window: files of each type, the clipboard, the
// messages of a failed save, and the controls' tooltips and names.
#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "program/scenario_state.h"
#include "diagrams/values_export.h"
#include "dialog_driver.h"
#include "form_fixture.h"
#include "language/texts.h"
#include "state_snapshot.h"
#include "tests/support/pdf_text.h"
#include "window/export/export_commands.h"
#include "window/explore/spectrum_window.h"
#include "window/export/picture_export.h"
#include "window/commands/commands.h"
#include "window/commands/language_commands.h"
#include "window/scenario/scenario_commands.h"

namespace lumira::test {
namespace {

// Drives the window's ways out (picture, print, values, scenario) against real files and the
// clipboard, then reads the results back and compares them with the window's state or its grabbed
// picture. Each test starts with make(), which builds the window behind form, and writes into a
// temporary folder of its own through path(). The save functions used here hand back an optional
// message: an empty one means the file was written, a filled one is the text for the user. Message
// boxes do not wait for anyone: the inherited boxes records what was asked and shown and supplies
// the answer, so a test that counts them has to clear it first.
class ExportTest : public FormTest {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// The texts of every <text> element, joined by line breaks.
QString svg_texts(const QString& file, QString* error)
{
    QFile f(file);
    // A file that does not open gives an empty string and leaves the error untouched, so the
    // caller notices it through the missing texts and not through the error check.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QString texts;
    // A parse error also makes atEnd() true, so a broken file ends the loop instead of hanging it;
    // hasError() after the loop tells the two endings apart.
    while (!xml.atEnd()) {
        xml.readNext();
        // Without IncludeChildElements the reader would raise an error at the first element nested
        // in a text; with it, the nested text is joined into the same line.
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            texts += xml.readElementText(QXmlStreamReader::IncludeChildElements) + QLatin1Char('\n');
    }
    if (xml.hasError()) *error = xml.errorString();
    return texts;
}

// Texts of the panels, the headings and a control, as the picture shows them.
const char* const panel_texts[] = {"FOURIER-Koeffizienten", "Kennwerte von", "Scheinleistung", "Wirkleistung",
                                   "Statische Kennlinie", "Punktweise Konstruktion"};

TEST_F(ExportTest, SvgIsWellFormedWithThePanelTextsAsText)
{
    make();
    ASSERT_FALSE(save_picture(*form, path("bild.svg")).has_value());
    QString error;
    const QString texts = svg_texts(path("bild.svg"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* t : panel_texts) EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    // Real vector lines, not one embedded image of the picture.
    QFile f(path("bild.svg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    // The three kinds of tag are summed, so the SVG writer may choose freely among them. A file
    // that only wraps a bitmap in one image element would stay far below 100.
    EXPECT_GT(svg.count("<polyline") + svg.count("<path") + svg.count("<line"), 100);
}

TEST_F(ExportTest, PdfAndPrintoutCarryThePanelTextsAsText)
{
    make();
    ASSERT_FALSE(save_picture(*form, path("bild.pdf")).has_value());
    const QString saved = pdf_text(path("bild.pdf"));
    // The printer's path: one landscape page, scaled to fit (here into a PDF file).
    QPrinter printer(QPrinter::HighResolution);
    // With the PDF format QPrinter writes to the named file, so no printer has to be installed
    // where the test runs.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("druck.pdf"));
    print_window(*form, printer);
    // A fresh QPrinter is in portrait, so landscape here shows that print_window turned the page
    // itself.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QString printed = pdf_text(path("druck.pdf"));
    for (const char* t : panel_texts) EXPECT_TRUE(saved.contains(QLatin1String(t))) << t;
    // The printer gets the picture's texts as text; Qt renders the controls onto a printer as
    // images, so the last of the texts (a button's caption) is not looked for there.
    for (const char* t : panel_texts) {
        // The string_view makes this a comparison of characters; comparing the two const char
        // pointers would only compare addresses.
        if (std::string_view(t) != "Punktweise Konstruktion") {
            EXPECT_TRUE(printed.contains(QLatin1String(t))) << t;
        }
    }
    // The panel texts are fixed captions; this one is a computed value, so it also shows that the
    // PDF carries the numbers of the current state.
    EXPECT_TRUE(saved.contains(QString::fromStdString(format_e5(form->state().fourier.i_eff))));
}

TEST_F(ExportTest, PngAtEachScaleAndTheCopyOfTheWindow)
{
    make();
    for (int s : {1, 2, 3, 4}) {
        SCOPED_TRACE(s);
        const QString file = path(("bild" + std::to_string(s) + ".png").c_str());
        ASSERT_FALSE(save_picture(*form, file, s).has_value());
        // The size must grow exactly with the scale: 1010 × 713 at 1, 2020 × 1426 at 2, 4040 ×
        // 2852 at 4.
        EXPECT_EQ(QImage(file).size(), QSize(1010 * s, 713 * s));
    }
    // At 1× the file is the window as shown, controls included.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // QImage's comparison also fails on different pixel formats, so both sides are brought to
    // RGB32 first and only the colours decide.
    EXPECT_EQ(QImage(path("bild1.png")).convertToFormat(QImage::Format_RGB32), shown);
    copy_picture(*form);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(ExportTest, ValuesToTheClipboardAndToFiles)
{
    make();
    // A typed value moves the model away from its starting values, so an export that used the
    // defaults instead of the current state would not match below.
    type_and_enter(Field::u0, QStringLiteral("1.5"));
    const ProgramState& st = form->state();
    copy_values(*form);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), values_text(st.model, st.drive_item));
    ASSERT_FALSE(save_values(*form, path("werte.csv")).has_value());
    ASSERT_FALSE(save_values(*form, path("exakt.csv"), CsvForm::machine).has_value());
    ASSERT_FALSE(save_values(*form, path("analyse.json")).has_value());
    QFile csv(path("werte.csv")), exact(path("exakt.csv")), json(path("analyse.json"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    ASSERT_TRUE(exact.open(QIODevice::ReadOnly));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // The spreadsheet of the language shown by default, the exact form when asked for.
    EXPECT_EQ(csv.readAll().toStdString(), samples_csv(st.model, st.drive_item, default_sample_count, CsvForm::spreadsheet));
    // Called with two arguments, samples_csv uses its default count and form; the result has to
    // equal the file saved with CsvForm::machine, while werte.csv, saved without a form, has to be
    // the spreadsheet one.
    EXPECT_EQ(exact.readAll().toStdString(), samples_csv(st.model, st.drive_item));
    EXPECT_EQ(json.readAll().toStdString(), analysis_json(st.model, st.drive_item, scenario_text(scenario_of(st))));
}

// Every file dialog of the window starts in the folder of the last file chosen in any of them
// (remembered in the settings) and a save dialog proposes a name in the language shown; the
// values dialog's third filter writes the exact CSV.
TEST_F(ExportTest, FileDialogsProposeANameAndStartInTheLastFolder)
{
    make();
    // A folder remembered by an earlier run would otherwise decide where the first dialog starts.
    QSettings().remove(QStringLiteral("files/last_folder"));
    auto run = [&](const Text& menu_text) {
        const Command* c = form->commands().find(qs(menu_text));
        ASSERT_NE(c, nullptr) << menu_text.str();
        c->run();
    };
    // This is the object name inside Qt's own file dialog. A native dialog of the platform has no
    // such child, and the result would be null.
    auto name_field = [](QFileDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); };

    QString proposed, as_json;
    // The callback is set up before the command runs, because it has to fill in and close the
    // dialog while the command is still waiting for it.
    when_up<QFileDialog>([&](QFileDialog* d) {
        proposed = name_field(d)->text();
        d->selectNameFilter(QStringLiteral("JSON-Analyse (*.json)"));  // the name follows the type
        as_json = name_field(d)->text();
        // Choosing a file in this folder is what makes it the remembered one; all cases of the
        // loop further down expect their dialog to start here.
        d->setDirectory(dir.path());
        name_field(d)->setText(QStringLiteral("tabelle.csv"));
        // The name ends in .csv for the spreadsheet form as well as the exact one, so only the
        // selected filter can tell the save which to write.
        d->selectNameFilter(qs(texts::save_values_filter_machine));
        // The call through QDialog is still virtual, so QFileDialog's override runs and takes over
        // the typed name.
        static_cast<QDialog*>(d)->accept();  // QFileDialog's own accept is protected
    });
    run(texts::menu_save_values);
    EXPECT_EQ(proposed, QStringLiteral("werte.csv"));
    EXPECT_EQ(as_json, QStringLiteral("werte.json"));
    QFile exact(path("tabelle.csv"));
    ASSERT_TRUE(exact.open(QIODevice::ReadOnly));
    EXPECT_EQ(exact.readAll().toStdString(), samples_csv(form->state().model, form->state().drive_item));

    // The dialogs of the main window, of the sheets' files and of the fit's points.
    auto menu = [&](const Text& menu_text) { return [&run, menu_text] { run(menu_text); }; };
    // The returned function looks up dialog and button only when it is called. It copies the two
    // pointers, since the parameters are gone by then; the string literals they point to live on.
    auto button_in = [&](const char* dialog, const char* button) {
        return [this, dialog, button] {
            auto* d = form->findChild<QDialog*>(QLatin1String(dialog));
            ASSERT_NE(d, nullptr) << dialog;
            auto* b = d->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    // Both dialogs must be open before the loop, because button_in finds them as children of the
    // window and does not open them itself.
    run(texts::menu_sheets);
    run(texts::menu_fit);
    struct Case {
        const char* language;
        const char* name;
        std::function<void()> open;
        QString proposed;  // in the name field; an open dialog has none
    } cases[] = {
        {"de", "Bild speichern", menu(texts::menu_save_picture), QStringLiteral("bild.png")},
        {"de", "Werte speichern", menu(texts::menu_save_values), QStringLiteral("werte.csv")},
        {"de", "Szenario speichern", menu(texts::menu_save), QStringLiteral("szenario.lumira")},
        {"de", "Szenario öffnen", menu(texts::menu_open), QString()},
        {"de", "Aufgabenblätter", button_in("sheets_dialog", "sheets_out_sheets_choose"), QStringLiteral("aufgaben.pdf")},
        {"de", "Lösungsblätter", button_in("sheets_dialog", "sheets_out_solutions_choose"), QStringLiteral("lösungen.pdf")},
        {"de", "Tabelle", button_in("sheets_dialog", "sheets_out_csv_choose"), QStringLiteral("varianten.csv")},
        {"de", "Moodle", button_in("sheets_dialog", "sheets_out_moodle_choose"), QStringLiteral("quiz.xml")},
        {"de", "Messwerte öffnen", button_in("fit_dialog", "fit_file"), QString()},
        {"en", "save values", menu(texts::menu_save_values), QStringLiteral("values.csv")},
        {"en", "save picture", menu(texts::menu_save_picture), QStringLiteral("picture.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is set before the dialog opens, as the proposed name depends on it: the
        // same values command gives werte.csv in German and values.csv in English.
        switch_language(*form, c.language);
        QString folder, name;
        when_up<QFileDialog>([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            name = name_field(d)->text();
            // Cancelling writes no file and must leave the remembered folder alone, or the next
            // case would start elsewhere.
            d->reject();
        });
        c.open();
        EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
        EXPECT_EQ(name, c.proposed);
    }
    // Other tests of this file compare German texts, so the window is not left in English.
    switch_language(*form, "de");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ExportTest, AFailedSaveNamesFileAndReasonAndLeavesNothing)
{
    make();
    const Snapshot before = Snapshot::of(form->state());
    struct Case {
        const char* name;
        QString file;
    };
    // The folder "weg" is never created, so its path fails for every user. /proc takes no new
    // files even from root, which keeps a refused write in the list when the third case is left
    // out.
    std::vector<Case> cases = {
        {"folder that vanished", path("weg/bild.png")},
        {"folder nobody may write into", QStringLiteral("/proc/lumira_bild.pdf")},
    };
    QDir(dir.path()).mkdir(QStringLiteral("zu"));
    QFile::setPermissions(path("zu"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root is not held back by permission bits, so the save would succeed there and the case would
    // fail for the wrong reason.
    if (geteuid() != 0) cases.push_back({"folder without write permission", path("zu/bild.svg")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> message = save_picture(*form, c.file, 1);
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(message->contains(QFileInfo(c.file).fileName()));
        EXPECT_TRUE(message->contains(QStringLiteral("konnte nicht gespeichert werden")));
        EXPECT_FALSE(QFileInfo::exists(c.file));
        // The added suffix turns the same path into a values file, for example bild.png.csv, so
        // both savers meet the same obstacle.
        const std::optional<QString> values = save_values(*form, c.file + QStringLiteral(".csv"));
        ASSERT_TRUE(values.has_value());
        EXPECT_FALSE(QFileInfo::exists(c.file + QStringLiteral(".csv")));
    }
    // Hidden entries are listed too, so a temporary file left behind by a save that gave up would
    // show.
    EXPECT_TRUE(QDir(path("zu")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    // Without the write bit nothing inside the folder could be deleted when QTemporaryDir clears
    // up at the end of the test.
    QFile::setPermissions(path("zu"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Snapshot::of(form->state()), before);
    // An unknown type is refused before anything is written.
    const std::optional<QString> jpg = save_picture(*form, path("bild.jpg"), 1);
    ASSERT_TRUE(jpg.has_value());
    EXPECT_TRUE(jpg->contains(QStringLiteral(".png, .svg, .pdf")));
    EXPECT_FALSE(QFileInfo::exists(path("bild.jpg")));
}

// Every save of the window over a file the user made read-only asks first, in a box over the
// window; "Nicht ersetzen" keeps the file and says why, "Ersetzen" replaces it, mode and all.
TEST_F(ExportTest, AWriteProtectedFileIsReplacedOnlyWhenTheUserSaysSo)
{
    make();
    using Save = std::function<std::optional<QString>(const QString&)>;
    const struct {
        const char* file;
        Save save;
    } writers[] = {
        {"bild.png", [&](const QString& p) { return save_picture(*form, p, 1); }},
        {"papier.pdf", [&](const QString& p) { return save_paper_pdf(*form, p); }},
        {"werte.csv", [&](const QString& p) { return save_values(*form, p); }},
        {"spektrum.svg",
         [&](const QString& p) { return save_spectrum(form->state(), p, 1.0, nullptr, {}, {}, form->read_only_question()); }},
        {"zustand.lumira",
         [&](const QString& p) {
             // save_scenario_file returns only a bool and reports the reason in a box, so the last
             // box shown stands in for the message the other writers return. This relies on
             // boxes.shown being cleared before each save.
             return save_scenario_file(*form, p) ? std::nullopt : std::optional<QString>(boxes.shown.back().text);
         }},
    };
    for (const auto& w : writers) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(w.file) + (yes ? " replaced" : " kept"));
            const QString file = path(w.file);
            // Each pass starts from a new file. The one from the pass before is read-only and
            // could not be opened for writing, but removing it needs only write permission on the
            // folder.
            QFile::remove(file);
            {
                // The inner block closes the file, so its three bytes are on disk before the mode
                // changes and the save begins.
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("alt");
            }
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
            boxes.asked.clear();
            boxes.shown.clear();
            boxes.answer = yes;
            const std::optional<QString> failed = w.save(file);
            ASSERT_EQ(boxes.asked.size(), 1u);
            EXPECT_EQ(boxes.asked[0].title, QStringLiteral("Schreibgeschützte Datei"));
            EXPECT_EQ(boxes.asked[0].text, QStringLiteral("Die Datei „%1“ ist schreibgeschützt.\n\nTrotzdem ersetzen?")
                                               .arg(QFileInfo(file).absoluteFilePath()));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
            // The mask drops the file type from st_mode and keeps the permission bits. Both passes
            // expect 0444: the kept file was not touched, and the replacement must take over the
            // old mode.
            EXPECT_EQ(st.st_mode & 07777, 0444u);
            if (yes) {
                // The streamed text is evaluated only if the expectation fails, that is when a
                // message exists, so the empty optional is not dereferenced.
                EXPECT_FALSE(failed.has_value()) << failed->toStdString();
                // The old content "alt" is three bytes long, so any other size shows new content
                // without parsing five formats.
                EXPECT_NE(QFileInfo(file).size(), 3);
            } else {
                ASSERT_TRUE(failed.has_value());
                EXPECT_TRUE(failed->contains(QFileInfo(file).fileName())) << failed->toStdString();
                EXPECT_TRUE(failed->contains(QStringLiteral("schreibgeschützt und wurde nicht ersetzt"))) << failed->toStdString();
                QFile kept(file);
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), QByteArray("alt"));
            }
        }
    }
    // One entry for each of the five writers; a sixth would be a leftover of a refused or finished
    // save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 5);
}

TEST_F(ExportTest, EveryControlHasAGermanTooltipAndAnAccessibleName)
{
    make();
    int controls = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Buttons and line edits are found by type; rg_x is neither, so it is let in by its object
        // name.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && w->objectName() != "rg_x") continue;
        SCOPED_TRACE(w->objectName().toStdString());
        ++controls;
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_FALSE(w->accessibleName().isEmpty());
    }
    // The sum is 16, and findChildren also returns hidden widgets such as B_sw at this point. A
    // control added to the window has to be added here as well.
    EXPECT_EQ(controls, 1 + 2 + 6 + 7);  // group, two items, six buttons, seven fields
    EXPECT_EQ(child<QWidget>("B_sw")->accessibleName(), qs(texts::name_colour));
    // The three small toggles say what a click does now, and follow each click.
    struct Case {
        const char* button;
        std::string_view before, after;
    } cases[] = {
        {"B_y", texts::tip_current_hide, texts::tip_current_show},
        {"B_kl", texts::tip_characteristic_hide, texts::tip_characteristic_show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = child<QPushButton>(c.button);
        EXPECT_EQ(b->toolTip(), qs(c.before));
        EXPECT_EQ(b->accessibleDescription(), qs(c.before));
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->toolTip(), qs(c.after));
        EXPECT_EQ(b->accessibleDescription(), qs(c.after));
    }
    // This click has to come first: B_sw is not shown until then and could not take the next one.
    QTest::mouseClick(child<QPushButton>("B_invertieren"), Qt::LeftButton);  // B_sw appears
    QTest::mouseClick(child<QPushButton>("B_sw"), Qt::LeftButton);
    EXPECT_EQ(child<QWidget>("B_sw")->toolTip(), qs(texts::tip_colour_to_colour));
}

}  // namespace
}  // namespace lumira::test
