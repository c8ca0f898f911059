// The spectrum window at other sizes and zooms: laid out and drawn anew for its size, zoomed
// at scale, exported and printed at that size.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QInputDialog>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "diagrams/spectrum.h"
#include "dialog_driver.h"
#include "form_fixture.h"
#include "language/texts.h"
#include "tests/support/mounted_folder.h"
#include "tests/support/pdf_text.h"
#include "window/export/picture_export.h"
#include "window/explore/spectrum_window.h"
#include "window/view/zoom.h"

namespace lumira::test {
namespace {

// What Qt says (qWarning and the like) while it is installed.
class QtMessages {
public:
    QtMessages()
    {
        said().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { said() << m; });
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static QStringList& said()
    {
        static QStringList messages;
        return messages;
    }

private:
    QtMessageHandler previous_;
};

class SpectrumWindowTest : public FormTest {
protected:
    SpectrumWindow* open()
    {
        make();
        SpectrumWindow* w = SpectrumWindow::open(*form);
        row = w->findChild<QWidget*>(QStringLiteral("spectrum_sound"))->height();
        return w;
    }
    int row = 0;
    QTemporaryDir dir;
};

TEST_F(SpectrumWindowTest, ResizingLaysThePictureOutAndRedrawsAtTheNewSize)
{
    SpectrumWindow* w = open();
    EXPECT_EQ(w->size(), QSize(spectrum_width, spectrum_height + row));
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->picture(), render_spectrum(form->state()));

    w->resize(900, 700 + row);
    EXPECT_EQ(w->picture_size(), (SpectrumSize{900, 700}));
    EXPECT_EQ(w->picture(), render_spectrum(form->state(), nullptr, {}, {900, 700}));
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("spectrum_sound"))->geometry(), QRect(0, 700, 900, row));

    // The next redraw of the main window follows at the size; smaller than today's is refused.
    type_and_enter(Field::c3, "0");
    EXPECT_EQ(w->picture(), render_spectrum(form->state(), nullptr, {}, {900, 700}));
    w->resize(400, 300);
    EXPECT_EQ(w->size(), QSize(spectrum_width, spectrum_height + row));
    EXPECT_EQ(w->picture(), render_spectrum(form->state()));
}

// A zoom step keeps the layout's size and draws it at scale (window and minimum grow with it);
// the keys do it as well; Ctrl+0 gives back the picture at 100 %.
TEST_F(SpectrumWindowTest, ZoomDrawsTheSameLayoutAtScale)
{
    SpectrumWindow* w = open();
    w->resize(800, 650 + row);
    w->zoom_in();
    EXPECT_EQ(w->zoom_percent(), 125);
    EXPECT_EQ(w->picture_size(), (SpectrumSize{800, 650}));
    EXPECT_EQ(w->size(), QSize(1000, 813 + row));
    EXPECT_EQ(w->minimumSize(), QSize(875, 750 + row));
    EXPECT_EQ(w->picture(), render_spectrum(form->state(), nullptr, {}, {800, 650}, 1.25));
    EXPECT_EQ(w->windowTitle(), qs(texts::spectrum_title));

    QApplication::setActiveWindow(w);  // the keys go to the active window's shortcuts
    ASSERT_EQ(QApplication::activeWindow(), w);
    QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w->zoom_percent(), 150);
    EXPECT_EQ(lumira::zoom_percent(*form), 100);  // the main window keeps its zoom
    QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w->zoom_percent(), 125);
    QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w->zoom_percent(), 100);
    EXPECT_EQ(w->size(), QSize(800, 650 + row));
    EXPECT_EQ(w->picture(), render_spectrum(form->state(), nullptr, {}, {800, 650}));
}

// Opened from a zoomed main window, the spectrum starts at the main window's zoom.
TEST_F(SpectrumWindowTest, OpensAtTheMainWindowsZoom)
{
    make();
    lumira::set_zoom(*form, 1.5);
    SpectrumWindow* w = SpectrumWindow::open(*form);
    row = w->findChild<QWidget*>(QStringLiteral("spectrum_sound"))->height();
    EXPECT_EQ(w->zoom_percent(), 150);
    EXPECT_EQ(w->picture_size(), (SpectrumSize{spectrum_width, spectrum_height}));
    EXPECT_EQ(w->size(), QSize(1050, 900 + row));
    EXPECT_EQ(w->picture(), render_spectrum(form->state(), nullptr, {}, {}, 1.5));
}

// Column edges along a row and row edges along a column: where a pixel differs from the one before.
std::vector<int> edges_along_row(const QImage& image, int y)
{
    std::vector<int> out;
    for (int x = 1; x < image.width(); ++x)
        if (image.pixel(x, y) != image.pixel(x - 1, y)) out.push_back(x);
    return out;
}
std::vector<int> edges_along_column(const QImage& image, int x, int from, int below)
{
    std::vector<int> out;
    for (int y = from; y < below; ++y)
        if (image.pixel(x, y) != image.pixel(x, y - 1)) out.push_back(y);
    return out;
}

void expect_doubled(const std::vector<int>& one, const std::vector<int>& two)
{
    ASSERT_EQ(one.size(), two.size());
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_NEAR(two[i], 2 * one[i], 1) << i;
}

// A failed export of the spectrum says what the main picture's says, the reason included; a
// copy of /dev/full is written into and found full; Qt says nothing, on failure or success.
TEST_F(SpectrumWindowTest, AFailedExportNamesTheReasonAsThePicturesAndQtSaysNothing)
{
    open();
    const QtMessages qt;
    const MountedFolder medium("ro");
    std::vector<QString> read_only = {QStringLiteral("/proc/lumira_spektrum.png")};
    if (medium.mounted())
        for (const char* name : {"s.png", "s.svg", "s.pdf"}) read_only.push_back(QString::fromStdString(medium.file(name)));
    for (const QString& file : read_only) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<QString> spectrum = save_spectrum(form->state(), file, 1.0, nullptr);
        const std::optional<QString> picture = save_picture(*form, file, 1.0);
        ASSERT_TRUE(spectrum.has_value());
        EXPECT_EQ(spectrum, picture);
        EXPECT_TRUE(spectrum->contains(QStringLiteral("Meldung des Systems: "))) << spectrum->toStdString();
        if (file.startsWith(QStringLiteral("/tmp"))) {
            EXPECT_TRUE(spectrum->endsWith(QStringLiteral("der Datenträger ist schreibgeschützt"))) << spectrum->toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    const QString full = dir.filePath(QStringLiteral("voll"));
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        const std::optional<QString> message = save_spectrum(form->state(), full, 1.0, nullptr);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden:\nZu wenig Speicherplatz oder "
                                           "Systemmittel.\nMeldung des Systems: auf dem Datenträger ist kein Platz mehr")
                                .arg(full));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));  // still the device
    }
    for (const char* name : {"s.png", "s.svg", "s.pdf"})
        EXPECT_FALSE(save_spectrum(form->state(), dir.filePath(QLatin1String(name)), 1.0, nullptr)) << name;
    EXPECT_EQ(QtMessages::said(), QStringList());
}

// The exports take the window's size: the 1× PNG is the window's picture, the 2× PNG has the
// bars' edges and the heading's rule at twice their places, the SVG has the size as its view
// box, the texts as text and each curve as one path.
TEST_F(SpectrumWindowTest, ExportsAtTheWindowsSize)
{
    SpectrumWindow* w = open();
    w->resize(820, 660 + row);
    const SpectrumSize size = w->picture_size();
    const QString one = dir.filePath("eins.png"), two = dir.filePath("zwei.png"), svg = dir.filePath("s.svg");
    ASSERT_FALSE(save_spectrum(form->state(), one, 1.0, nullptr, {}, size));
    ASSERT_FALSE(save_spectrum(form->state(), two, 2.0, nullptr, {}, size));
    const QImage a = QImage(one).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(two).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(a, w->picture());
    ASSERT_EQ(b.size(), QSize(1640, 1320));

    const SpectrumLayout L = spectrum_layout(size);
    const std::vector<int> bars = edges_along_row(a, L.bar_base - 5);
    EXPECT_EQ(bars.size(), 20u);  // five bars: outline, fill, outline, window on each
    expect_doubled(bars, edges_along_row(b, 2 * (L.bar_base - 5) + 1));
    const std::vector<int> rule = edges_along_column(a, 100, 22, 40);  // below the heading's text
    EXPECT_EQ(rule, (std::vector<int>{23, 24}));
    expect_doubled(rule, edges_along_column(b, 201, 44, 80));

    ASSERT_FALSE(save_spectrum(form->state(), svg, 1.0, nullptr, {}, size));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 820 660\"")));
    for (const char* t : {"Leistungen nach DIN 40110-1", "Amplitudenspektrum", "Klirrfaktor", "t / T"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    // Each curve is one path, so that it stays smooth when the picture is scaled: a few dozen
    // paths in all (bars' rules, grid lines, five curves, the sum and i(t)), and the curves' paths
    // long, not a segment per step.
    const qsizetype paths = text.count(QStringLiteral("<path"));
    EXPECT_LT(paths, 60) << "a segment per step";
    int long_paths = 0;
    for (const QString& element : text.split(QStringLiteral("<path")))
        if (element.count(QLatin1Char('L')) >= 100) ++long_paths;
    EXPECT_GE(long_paths, 7);  // n = 0 … 4, the sum and i(t)
}

// Saving as PNG from the context menu asks for the scale with this window's picture's size at
// each (not the main window's), and the scale chosen is the one written.
TEST_F(SpectrumWindowTest, ThePngScalesStateThePicturesOwnSize)
{
    SpectrumWindow* w = open();
    w->resize(800, 650 + row);
    w->zoom_in();  // the exported picture has the layout's size at the scale, whatever the zoom
    ASSERT_EQ(w->zoom_percent(), 125);
    ASSERT_EQ(w->picture_size(), (SpectrumSize{800, 650}));
    const QString file = dir.filePath("skala.png");
    QString label;
    QStringList items;
    int offered = -1;
    when_up<QMenu>([&](QMenu* menu) {
        when_up<QFileDialog>([&](QFileDialog* dialog) {
            when_up<QInputDialog>([&](QInputDialog* scales) {
                label = scales->labelText();
                items = scales->comboBoxItems();
                offered = static_cast<int>(items.indexOf(scales->textValue()));
                if (items.size() > 1) scales->setTextValue(items[1]);
                scales->accept();
            });
            // Typed into the name field: selectFile leaves the field as it is while it has the
            // focus, which it has as soon as the dialog is active.
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QFileInfo(file).fileName());
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept is protected
        });
        for (QAction* a : menu->actions())
            if (a->text() == qs(texts::menu_save_picture)) menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), w->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(w, &click);

    EXPECT_EQ(label, qs(texts::spectrum_png_scale_label));
    EXPECT_FALSE(label.contains(QStringLiteral("1010")));
    EXPECT_EQ(items, (QStringList{QStringLiteral("1× = 800 × 650 Pixel"), QStringLiteral("2× = 1600 × 1300 Pixel"),
                                  QStringLiteral("3× = 2400 × 1950 Pixel"), QStringLiteral("4× = 3200 × 2600 Pixel")}));
    EXPECT_EQ(offered, 0);  // the zoom's step, 125 % rounded
    EXPECT_EQ(QImage(file).size(), QSize(1600, 1300));
    EXPECT_TRUE(boxes.shown.empty());
}

// The printed page: on paper the window colour becomes white and the texts stay (dark where
// the screen has them light), mono is black and white only, the screen's colours are the
// window as drawn; printed into a PDF the texts are there as text.
TEST_F(SpectrumWindowTest, ThePrintedPageInThePaperScheme)
{
    SpectrumWindow* w = open();  // the screen's scheme: light drawing on a dark window
    w->resize(900, 700 + row);
    const ProgramState& state = form->state();
    const SpectrumSize size = w->picture_size();
    RecordingCanvas screen;
    draw_spectrum(screen, state, {}, size);

    const std::vector<Op> paper = spectrum_page(state, {}, size, PrintColours::paper, PaperInk::colour);
    ASSERT_EQ(paper.size(), screen.ops().size());
    EXPECT_EQ(paper.front().state.brush_colour, 0xFFFFFFu);
    EXPECT_NE(state.colours.window, 0xFFFFFFu);
    for (std::size_t i = 0; i < paper.size(); ++i) {
        EXPECT_EQ(paper[i].text, screen.ops()[i].text);
        EXPECT_EQ(paper[i].x1, screen.ops()[i].x1);
        if (paper[i].kind == OpKind::text) { EXPECT_NE(paper[i].state.font_colour, 0xFFFFFFu) << paper[i].text; }
    }
    for (const Op& op : spectrum_page(state, {}, size, PrintColours::paper, PaperInk::mono)) {
        if (op.kind == OpKind::text) { EXPECT_EQ(op.state.font_colour, 0x000000u) << op.text; }
        if (op.kind == OpKind::line) { EXPECT_TRUE(op.state.pen_colour == 0u || op.state.pen_colour == 0xFFFFFFu); }
    }
    const std::vector<Op> as_seen = spectrum_page(state, {}, size, PrintColours::screen, PaperInk::colour);
    ASSERT_EQ(as_seen.size(), screen.ops().size());
    for (std::size_t i = 0; i < as_seen.size(); ++i) EXPECT_EQ(as_seen[i].state.font_colour, screen.ops()[i].state.font_colour);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("druck.pdf"));
    print_spectrum(state, {}, size, printer, PrintColours::paper);
    const QString text = pdf_text(dir.filePath("druck.pdf"), PdfTextOrder::reading);
    for (const char* t : {"Leistungen nach DIN 40110-1", "Amplitudenspektrum"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace lumira::test
