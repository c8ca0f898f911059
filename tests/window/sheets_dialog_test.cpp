// The dialog "Aufgabenblätter …" driven through its widgets: the same bytes as lumira-cli
// sheets, the window's state as the base, refusals that name the field and write nothing, the
// settings remembered, and a stop during the PDFs that leaves the folder as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <sstream>

#include "cli/sheets_command.h"
#include "diagrams/qr_code.h"
#include "diagrams/svg_canvas.h"
#include "form_fixture.h"
#include "exercise/scorm_package.h"
#include "exercise/variant.h"
#include "language/texts.h"
#include "window/exercise/exercise_sheets.h"
#include "window/exercise/sheets_dialog.h"
#include "window/scenario/scenario_commands.h"

namespace lumira::test {
namespace {

QByteArray sheets_test_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything in the folder, hidden temporary files too.
QStringList sheets_test_entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SheetsDialogTest : public FormTest {
protected:
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("sheets"));
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("sheets"));
        FormTest::TearDown();
    }

    // Opens the dialog through the window's command, as the menu does.
    QDialog* open_dialog()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed one is gone
        const Command* command = form->commands().find(qs(texts::menu_sheets));
        EXPECT_NE(command, nullptr);
        if (!command) return nullptr;
        command->run();
        return child<QDialog>("sheets_dialog");
    }
    template <class W>
    W* in(QDialog* dialog, const char* name)
    {
        W* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void set_text(QDialog* d, const char* name, const QString& text) { in<QLineEdit>(d, name)->setText(text); }
    // Ticks exactly these questions.
    void ask(QDialog* d, const QStringList& keys)
    {
        for (QCheckBox* box : d->findChildren<QCheckBox*>())
            if (box->objectName().startsWith(QLatin1String("sheets_question_")))
                box->setChecked(keys.contains(box->objectName().mid(16)));
    }
    void click_write(QDialog* d) { QTest::mouseClick(in<QPushButton>(d, "sheets_write"), Qt::LeftButton); }
    // The dialog for two variants into class.csv, which holds "old", and class.xml.
    void open_over_an_old_csv(QDialog*& d)
    {
        make();
        d = open_dialog();
        ASSERT_NE(d, nullptr);
        set_text(d, "sheets_seed", QStringLiteral("3"));
        in<QSpinBox>(d, "sheets_count")->setValue(2);
        set_text(d, "sheets_out_csv", path("class.csv"));
        set_text(d, "sheets_out_moodle", path("class.xml"));
        QFile old(path("class.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A write that is done says so once, naming how many files it wrote and where.
    void expect_written(qsizetype files)
    {
        ASSERT_EQ(boxes.shown.size(), 1u) << boxes.shown.front().text.toStdString();
        EXPECT_EQ(boxes.shown[0].icon, BoxIcon::information);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::number(files) + QStringLiteral(" Dateien geschrieben")))
            << boxes.shown[0].text.toStdString();
        EXPECT_EQ(boxes.shown[0].text.count(folder.path()), files);
        boxes.shown.clear();
    }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    int run_cli(std::vector<std::string> args)
    {
        // The drawing side of lumira-render: the quiz's pictures come from it.
        const cli::SheetPdfMaker maker{exercise_sheets_pdf, solution_sheets_pdf, sheet_picture_png};
        std::ostringstream out, err;
        const int code = cli::run_sheets(args, out, err, &maker);
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }

    QTemporaryDir folder;
};

// Every setting away from its default, and the files of the command line with the same options.
TEST_F(SheetsDialogTest, WritesTheSameFilesAsTheCommandLine)
{
    make();
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    in<QSpinBox>(d, "sheets_count")->setValue(7);
    set_text(d, "sheets_seed", QStringLiteral("2024"));
    set_text(d, "sheets_range_c2", QStringLiteral("0..2e-4"));
    set_text(d, "sheets_range_u0", QStringLiteral("1.5"));
    in<QDoubleSpinBox>(d, "sheets_spread")->setValue(10);
    in<QComboBox>(d, "sheets_drive")->setCurrentIndex(2);
    in<QSpinBox>(d, "sheets_digits")->setValue(3);
    in<QDoubleSpinBox>(d, "sheets_band_from")->setValue(2);
    in<QDoubleSpinBox>(d, "sheets_band_to")->setValue(50);
    ask(d, {QStringLiteral("a2"), QStringLiteral("Phi3"), QStringLiteral("Ieff"), QStringLiteral("k"), QStringLiteral("S")});
    in<QDoubleSpinBox>(d, "sheets_tolerance")->setValue(2.5);
    set_text(d, "sheets_link_base", QStringLiteral("https://example.org/lumira/"));
    set_text(d, "sheets_out_csv", path("dialog.csv"));
    in<QComboBox>(d, "sheets_csv_format")->setCurrentIndex(1);
    set_text(d, "sheets_out_moodle", path("dialog.xml"));
    // The SCORM package from a page of its own.
    QFile page(path("page.zip"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    const std::string page_bytes = exercise::zip_bytes({{"index.html", "<html><head></head><body></body></html>"}});
    page.write(page_bytes.data(), qint64(page_bytes.size()));
    page.close();
    set_text(d, "sheets_out_scorm", path("dialog.zip"));
    set_text(d, "sheets_scorm_page", path("page.zip"));
    click_write(d);
    expect_written(3);
    EXPECT_FALSE(d->isVisible());

    run_cli({"--count", "7", "--seed", "2024", "--c2", "0..2e-4", "--u0", "1.5", "--spread", "10", "--drive", "mixed",
             "--digits", "3", "--distortion-band", "2:50", "--questions", "a2,Phi3,Ieff,k,S", "--tolerance", "2.5",
             "--base", "https://example.org/lumira/", "--csv", path("cli.csv").toStdString(), "--csv-format", "machine",
             "--moodle", path("cli.xml").toStdString(), "--scorm", path("cli.zip").toStdString(), "--page",
             path("page.zip").toStdString()});
    const QByteArray csv = sheets_test_bytes(path("dialog.csv"));
    EXPECT_EQ(csv.count('\n'), 8);  // the header and seven variants
    EXPECT_TRUE(csv.startsWith("Startwert,Variante,")) << csv.left(40).toStdString();  // the machine form
    EXPECT_EQ(csv, sheets_test_bytes(path("cli.csv")));
    EXPECT_FALSE(sheets_test_bytes(path("dialog.xml")).isEmpty());
    EXPECT_EQ(sheets_test_bytes(path("dialog.xml")), sheets_test_bytes(path("cli.xml")));
    EXPECT_TRUE(sheets_test_bytes(path("dialog.zip")).startsWith("PK"));
    EXPECT_EQ(sheets_test_bytes(path("dialog.zip")), sheets_test_bytes(path("cli.zip")));
}

// The seven values and the drive of the window are the base: with no spread every variant is the
// window's state, and the command line gives the same from the window's state saved as a scenario.
TEST_F(SheetsDialogTest, TheBaseIsTheWindowsState)
{
    make();
    type_and_enter(Field::u1, QStringLiteral("7"));
    type_and_enter(Field::c2, QStringLiteral("3/10000"));
    form->select_drive(1);
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(save_scenario_file(*form, path("base.lumira")));
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(in<QComboBox>(d, "sheets_drive")->currentIndex(), 1);
    EXPECT_EQ(in<QLineEdit>(d, "sheets_range_u1")->placeholderText(), QStringLiteral("7"));
    in<QSpinBox>(d, "sheets_count")->setValue(3);
    set_text(d, "sheets_seed", QStringLiteral("11"));
    in<QDoubleSpinBox>(d, "sheets_spread")->setValue(0);
    in<QDoubleSpinBox>(d, "sheets_band_from")->setValue(0);
    in<QDoubleSpinBox>(d, "sheets_band_to")->setValue(100);
    set_text(d, "sheets_out_csv", path("dialog.csv"));
    click_write(d);
    expect_written(1);

    // The default form: for a German spreadsheet, ";" between the columns and decimal commas.
    const QList<QByteArray> rows = sheets_test_bytes(path("dialog.csv")).mid(3).trimmed().split('\n');
    ASSERT_EQ(rows.size(), 4);
    const QList<QByteArray> header = rows[0].split(';');
    for (int r = 1; r < rows.size(); ++r) {
        const QList<QByteArray> cells = rows[r].split(';');
        ASSERT_EQ(cells.size(), header.size());
        EXPECT_EQ(cells[header.indexOf("U1/V")], "7");
        EXPECT_EQ(cells[header.indexOf("C2/(A/V²)")], "3E-04");
        EXPECT_TRUE(cells[header.indexOf("Ieff/A")].startsWith("0,")) << cells[header.indexOf("Ieff/A")].toStdString();
        EXPECT_EQ(cells[header.indexOf("Ansteuerung")], "cos");
    }
    run_cli({"--count", "3", "--seed", "11", "--spread", "0", "--distortion-band", "0:100", "--scenario", path("base.lumira").toStdString(), "--csv",
             path("cli.csv").toStdString()});
    EXPECT_EQ(sheets_test_bytes(path("dialog.csv")), sheets_test_bytes(path("cli.csv")));
}

// A refused range: one box naming the field and the entry check's reason, the dialog still open
// with the focus in that field, nothing written.
TEST_F(SheetsDialogTest, ARefusedRangeNamesTheFieldAndWritesNothing)
{
    struct Case {
        Field field;
        const char* name;
        const char* shown;
        const char* text;
    };
    const Case cases[] = {
        {Field::c2, "sheets_range_c2", "C2", "5e-4..1e-4"},  // FROM above TO
        {Field::u1, "sheets_range_u1", "U1", "abc"},          // the entry check's refusal
        {Field::c0, "sheets_range_c0", "C0", "1.."},          // an empty side
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = exercise::parse_range(c.field, c.text);
        ASSERT_TRUE(std::holds_alternative<exercise::Refusal>(expected));
        boxes.shown.clear();
        QDialog* d = open_dialog();
        ASSERT_NE(d, nullptr);
        set_text(d, c.name, QLatin1String(c.text));
        set_text(d, "sheets_out_csv", path("class.csv"));
        set_text(d, "sheets_out_sheets", path("class.pdf"));
        click_write(d);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString text = boxes.shown[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("für %1 wird abgelehnt").arg(QLatin1String(c.shown)))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(box_text(std::get<exercise::Refusal>(expected).message))) << text.toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), in<QLineEdit>(d, c.name));
        EXPECT_EQ(sheets_test_entries(folder.path()), QStringList());
        d->close();
    }
    // Nothing chosen to write, or nothing asked: refused too, nothing written.
    boxes.shown.clear();
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    click_write(d);
    ask(d, {});
    set_text(d, "sheets_out_csv", path("class.csv"));
    click_write(d);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, qs(texts::sheets_no_output));
    EXPECT_EQ(boxes.shown[1].text, qs(texts::sheets_no_question));
    EXPECT_EQ(sheets_test_entries(folder.path()), QStringList());
}

// A link base that makes no link is refused as lumira-cli refuses it, with the focus on its field.
TEST_F(SheetsDialogTest, ARefusedLinkBaseWritesNothing)
{
    make();
    for (const char* base : {"javascript:alert(1)", "www.example.org"}) {
        SCOPED_TRACE(base);
        boxes.shown.clear();
        QDialog* d = open_dialog();
        ASSERT_NE(d, nullptr);
        set_text(d, "sheets_link_base", QLatin1String(base));
        set_text(d, "sheets_out_csv", path("class.csv"));
        click_write(d);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, box_text(std::string(texts::cli_link_bad_base) + base));
        EXPECT_EQ(d->focusWidget(), in<QLineEdit>(d, "sheets_link_base"));
        EXPECT_EQ(sheets_test_entries(folder.path()), QStringList());
        d->close();
    }
}

// The longest link the sheets take is the longest whose QR code fits beside the diagrams.
TEST(SheetQrCode, TheLongestLinkFitsBesideTheDiagrams)
{
    const auto side = [](std::size_t bytes) {
        SvgCanvas canvas(600, 600);
        return draw_qr_code(canvas, 0, 0, sheet_qr_code_module(), std::string(bytes, 'a'));
    };
    const std::optional<int> longest = side(exercise::sheet_link_max_bytes);
    ASSERT_TRUE(longest);
    EXPECT_LE(*longest, sheet_qr_code_room());
    const std::optional<int> beyond = side(exercise::sheet_link_max_bytes + 1);
    ASSERT_TRUE(beyond);
    EXPECT_GT(*beyond, sheet_qr_code_room());
}

// What was written with comes back in the next dialog; the drive follows the window.
TEST_F(SheetsDialogTest, TheSettingsAreRemembered)
{
    make();
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    in<QSpinBox>(d, "sheets_count")->setValue(4);
    set_text(d, "sheets_seed", QStringLiteral("18446744073709551615"));
    set_text(d, "sheets_range_c3", QStringLiteral("0..2e-5"));
    in<QDoubleSpinBox>(d, "sheets_spread")->setValue(15);
    in<QComboBox>(d, "sheets_drive")->setCurrentIndex(2);
    in<QSpinBox>(d, "sheets_digits")->setValue(3);
    in<QDoubleSpinBox>(d, "sheets_band_from")->setValue(5);
    in<QDoubleSpinBox>(d, "sheets_band_to")->setValue(45);
    ask(d, {QStringLiteral("A3"), QStringLiteral("b1"), QStringLiteral("Q")});
    in<QDoubleSpinBox>(d, "sheets_tolerance")->setValue(0.5);
    set_text(d, "sheets_link_base", QStringLiteral("https://example.org/"));
    set_text(d, "sheets_out_moodle", path("quiz.xml"));
    EXPECT_EQ(in<QComboBox>(d, "sheets_csv_format")->currentIndex(), 0);  // for a spreadsheet, unless chosen
    in<QComboBox>(d, "sheets_csv_format")->setCurrentIndex(1);
    click_write(d);
    expect_written(1);
    ASSERT_FALSE(d->isVisible());

    // A new dialog: the written one is gone (its address may well be the new one's).
    const QPointer<QDialog> written(d);
    QDialog* again = open_dialog();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(written.isNull());
    EXPECT_EQ(in<QSpinBox>(again, "sheets_count")->value(), 4);
    EXPECT_EQ(in<QLineEdit>(again, "sheets_seed")->text(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(in<QLineEdit>(again, "sheets_range_c3")->text(), QStringLiteral("0..2e-5"));
    EXPECT_EQ(in<QLineEdit>(again, "sheets_range_c2")->text(), QString());
    EXPECT_EQ(in<QDoubleSpinBox>(again, "sheets_spread")->value(), 15);
    EXPECT_EQ(in<QComboBox>(again, "sheets_drive")->currentIndex(), 2);  // "gemischt", as chosen
    EXPECT_EQ(in<QSpinBox>(again, "sheets_digits")->value(), 3);
    EXPECT_EQ(in<QDoubleSpinBox>(again, "sheets_band_from")->value(), 5);
    EXPECT_EQ(in<QDoubleSpinBox>(again, "sheets_band_to")->value(), 45);
    QStringList ticked;
    for (QCheckBox* box : again->findChildren<QCheckBox*>())
        if (box->isChecked()) ticked << box->objectName();
    ticked.sort();
    EXPECT_EQ(ticked, QStringList({QStringLiteral("sheets_question_A3"), QStringLiteral("sheets_question_Q"),
                                   QStringLiteral("sheets_question_b1")}));
    EXPECT_EQ(in<QDoubleSpinBox>(again, "sheets_tolerance")->value(), 0.5);
    EXPECT_EQ(in<QLineEdit>(again, "sheets_link_base")->text(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(in<QLineEdit>(again, "sheets_out_moodle")->text(), path("quiz.xml"));
    EXPECT_EQ(in<QLineEdit>(again, "sheets_out_csv")->text(), QString());
    EXPECT_EQ(in<QComboBox>(again, "sheets_csv_format")->currentIndex(), 1);  // the machine form, as chosen
}

// Abbrechen in the progress while the PDFs are drawn: no file at all, no temporary one, the
// dialog still open; without the stop the same settings write all three files.
TEST_F(SheetsDialogTest, AStopDuringThePdfsWritesNothing)
{
    make();
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    in<QSpinBox>(d, "sheets_count")->setValue(3);
    set_text(d, "sheets_seed", QStringLiteral("7"));
    set_text(d, "sheets_out_csv", path("class.csv"));
    set_text(d, "sheets_out_sheets", path("sheets.pdf"));
    set_text(d, "sheets_out_solutions", path("solutions.pdf"));
    // Stops after the fourth of the six pages, as the user's click on Abbrechen would.
    int seen = -1, total = 0;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        auto* progress = d->findChild<QProgressDialog*>(QStringLiteral("sheets_progress"));
        if (!progress || progress->wasCanceled()) return;
        seen = progress->value();
        total = progress->maximum();
        if (seen >= 4) progress->cancel();
    });
    stopper.start(0);
    click_write(d);
    stopper.stop();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(total, 6);
    EXPECT_GE(seen, 4);
    EXPECT_LT(seen, 6);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(sheets_test_entries(folder.path()), QStringList());

    click_write(d);
    expect_written(3);
    EXPECT_FALSE(d->isVisible());
    QStringList written = sheets_test_entries(folder.path());
    written.sort();
    EXPECT_EQ(written, QStringList({QStringLiteral("class.csv"), QStringLiteral("sheets.pdf"), QStringLiteral("solutions.pdf")}));
    EXPECT_TRUE(sheets_test_bytes(path("sheets.pdf")).startsWith("%PDF"));
}

// Files that are there already are replaced only when the teacher says so; "No" writes
// nothing and keeps the dialog open.
TEST_F(SheetsDialogTest, ExistingFilesAreReplacedOnlyWhenAsked)
{
    QDialog* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_over_an_old_csv(d));
    auto* dialog = static_cast<SheetsDialog*>(d);
    QStringList questions;
    bool answer = false;
    dialog->set_ask([&](const QString& q) {
        questions << q;
        return answer;
    });
    click_write(d);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(path("class.csv")));
    EXPECT_FALSE(questions[0].contains(path("class.xml")));  // not there yet
    EXPECT_EQ(sheets_test_bytes(path("class.csv")), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(path("class.xml")));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(d->isVisible());

    answer = true;
    click_write(d);
    EXPECT_EQ(questions.size(), 2);
    expect_written(2);
    EXPECT_NE(sheets_test_bytes(path("class.csv")), QByteArray("old"));
}

// A file that cannot take its place (a folder of that name) after "Ersetzen": the file before
// it is put back, and the message says that none was written, which one failed and why. A
// write-protected file is asked about in a box of the window; "Nicht ersetzen" writes none.
TEST_F(SheetsDialogTest, AFailedWriteLeavesEveryOldFileAndAWriteProtectedOneIsAsked)
{
    QDialog* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_over_an_old_csv(d));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("class.xml")));
    static_cast<SheetsDialog*>(d)->set_ask([](const QString&) { return true; });
    click_write(d);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Keine Datei wurde geschrieben, die vorhandenen sind unverändert. Die "
                                                  "Datei %1 wurde nicht geschrieben: die neue Datei konnte nicht an die "
                                                  "Stelle der alten treten; die alte ist unverändert (das ist ein Ordner)")
                                       .arg(path("class.xml")));
    EXPECT_EQ(sheets_test_bytes(path("class.csv")), QByteArray("old"));
    EXPECT_EQ(sheets_test_entries(folder.path()), (QStringList{QStringLiteral("class.csv"), QStringLiteral("class.xml")}));
    EXPECT_TRUE(boxes.asked.empty());

    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("class.xml")));
    QFile::setPermissions(path("class.csv"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ersetzen" : "Nicht ersetzen");
        boxes.shown.clear();
        boxes.asked.clear();
        boxes.answer = yes;
        click_write(d);
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_TRUE(boxes.asked[0].text.contains(path("class.csv"))) << boxes.asked[0].text.toStdString();
        EXPECT_TRUE(boxes.asked[0].text.contains(QStringLiteral("schreibgeschützt")));
        if (yes) {
            expect_written(2);
            EXPECT_NE(sheets_test_bytes(path("class.csv")), QByteArray("old"));
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("schreibgeschützt und wurde nicht ersetzt")));
            EXPECT_EQ(sheets_test_bytes(path("class.csv")), QByteArray("old"));
            EXPECT_EQ(sheets_test_entries(folder.path()), QStringList{QStringLiteral("class.csv")});
        }
    }
}

// The dialog fits the screen with its title bar: the settings scroll where the screen is
// lower than they are, Schreiben and Abbrechen stay below them.
TEST_F(SheetsDialogTest, FitsTheScreen)
{
    make();
    QDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    const QRect screen = d->screen()->availableGeometry();
    auto* scroll = d->findChild<QScrollArea*>(QStringLiteral("sheets_scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(d->sizeHint().height() + 40, screen.height());  // with the title bar
    EXPECT_LE(d->minimumSizeHint().height() + 40, screen.height());
    EXPECT_TRUE(scroll->widgetResizable());
    EXPECT_LE(scroll->minimumHeight(), scroll->widget()->sizeHint().height());
}

}  // namespace
}  // namespace lumira::test
