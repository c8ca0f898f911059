/*
 * Each command asks for what it lacks (a path, a scale, the print colours) and then hands the work
 * to the picture exporters or to the program's texts of the values. Cancelling a dialog ends the
 * command without output or message. The save functions return a message only on failure, which
 * report_failure turns into an error box. The value commands compute from the model and so run
 * inside guarded; the picture commands draw the picture without it. The registered commands hold
 * the form by reference, so it must outlive them.
 */
#include "devices/qt_text.h"
#include "window/export/export_commands.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <utility>

#include "window/form/file_dialogs.h"
#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "diagrams/values_export.h"
#include "language/texts.h"
#include "window/export/picture_export.h"
#include "program/png_scales.h"
#include "program/scenario_state.h"


namespace lumira {

namespace {

void report_failure(MainWindow& form, const std::optional<QString>& message)
{
    if (message) form.show_message(BoxIcon::error, texts::save_failed_title, *message);
}

// Runs a command that computes from the model as every handler runs: a Fault gets the general
// error report and leaves the picture marked incomplete, as on the page.
template <class F>
void guarded(MainWindow& form, F&& body)
{
    form.program().handle(std::forward<F>(body));
}

void save_picture_as(MainWindow& form)
{
    QString filter;
    const QString paper = qs(texts::save_picture_filter_paper);
    const QString path = choose_save_file(&form, qs(texts::save_picture_title), qs(texts::web_picture_name) + QStringLiteral(".png"),
                                          qs(texts::save_picture_filter) + QStringLiteral(";;") + paper, &filter);
    if (path.isEmpty()) return;
    // A .pdf can be the window as seen or the paper page, so the extension alone cannot decide and
    // the chosen filter does. With the paper filter but a name such as a.png, the ordinary picture
    // is saved.
    if (filter == paper && QFileInfo(path).suffix().toLower() == QLatin1String("pdf")) {
        report_failure(form, save_paper_pdf(form, path));
        return;
    }
    // Only PNG uses the scale; save_picture ignores it for SVG and PDF.
    double scale = 1.0;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
        QStringList scales;
        for (int k = min_png_scale; k <= max_png_scale; ++k) scales << QString::number(k) + QStringLiteral("×");
        const WindowPicture& picture = form.picture_canvas();
        // Preselects the whole factor nearest to the screen: zoom 1.25 at a device pixel ratio of
        // 2 gives 2.5, rounded to 3. The clamp keeps the index passed to the list below inside it.
        const int now = std::clamp(static_cast<int>(std::lround(picture.zoom() * picture.device_pixel_ratio())), min_png_scale,
                                   max_png_scale);
        bool ok = false;
        const QString item = QInputDialog::getItem(&form, qs(texts::png_scale_title), qs(texts::png_scale_label),
                                                   scales, now - min_png_scale, false, &ok);
        if (!ok) return;
        // The list is not editable, so the item is found in it; index 0 stands for min_png_scale.
        scale = scales.indexOf(item) + min_png_scale;
    }
    report_failure(form, save_picture(form, path, scale));
}

void save_values_as(MainWindow& form)
{
    QString filter;
    const QString machine = qs(texts::save_values_filter_machine);
    const QString path = choose_save_file(&form, qs(texts::save_values_title), qs(texts::web_values_name) + QStringLiteral(".csv"),
                                          qs(texts::save_values_filter) + QStringLiteral(";;") + machine, &filter);
    if (path.isEmpty()) return;
    const CsvForm csv_form = filter == machine ? CsvForm::machine : CsvForm::spreadsheet;
    // A fault while computing is reported by guarded, a failed write by the returned message.
    guarded(form, [&] { report_failure(form, save_values(form, path, csv_form)); });
}

const QString print_screen_colours_key = QStringLiteral("print/screen_colours");

}  // namespace

// The printer lives only for this call, so print must finish with it before returning.
void print_with_dialog(QWidget& parent, const std::function<void(QPrinter&, PrintColours)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, &parent);
    // The paper scheme unless the user asks for the screen's colours; the choice is remembered.
    QWidget tab;
    tab.setWindowTitle(qs(texts::print_colours_tab));
    auto* screen = new QCheckBox(qs(texts::print_screen_colours), &tab);
    screen->setObjectName(QStringLiteral("print_screen_colours"));
    auto* layout = new QVBoxLayout(&tab);
    layout->addWidget(screen);
    layout->addStretch();
    QSettings settings;
    screen->setChecked(settings.value(print_screen_colours_key, false).toBool());
    // The tab is declared after the dialog and so destroyed first: a dialog that took it as a
    // child no longer holds it when it deletes its children.
    dialog.setOptionTabs({&tab});
    // A cancelled dialog also leaves the remembered colour choice as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    settings.setValue(print_screen_colours_key, screen->isChecked());
    print(printer, screen->isChecked() ? PrintColours::screen : PrintColours::paper);
}

namespace {

void print_picture(MainWindow& form)
{
    print_with_dialog(form, [&form](QPrinter& printer, PrintColours colours) { print_window(form, printer, colours); });
}

}  // namespace

void copy_picture(MainWindow& form)
{
    const WindowPicture& picture = form.picture_canvas();
    // window_image compares the scale with this same product by ==, so the window itself is
    // grabbed; a rounded factor would draw the picture anew.
    QGuiApplication::clipboard()->setImage(window_image(form, picture.zoom() * picture.device_pixel_ratio()));
}

void copy_values(MainWindow& form)
{
    guarded(form, [&] {
        // Computed before the clipboard is touched, so a fault leaves its old content.
        const std::string text = form.program().values_text();
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    });
}

std::optional<QString> save_values(MainWindow& form, const QString& path, CsvForm csv_form)
{
    // The case of the extension does not matter: X.CSV gives CSV, while a.csv.txt gives JSON, for
    // which csv_form has no effect.
    const bool csv = QFileInfo(path).suffix().toLower() == QLatin1String("csv");
    // Computed whole before the file is opened: a fault leaves no file.
    const std::string bytes = csv ? form.program().values_csv(csv_form) : form.program().values_json();
    return save_text(path, bytes, form.read_only_question());
}

void add_export_commands(MainWindow& form, Commands& commands)
{
    commands.add("copy_picture", [&form] { copy_picture(form); });
    commands.add("copy_values", [&form] { copy_values(form); });
    commands.add("save_picture", [&form] { save_picture_as(form); });
    commands.add("save_values", [&form] { save_values_as(form); });
    commands.add("print", [&form] { print_picture(form); });
}

}  // namespace lumira
