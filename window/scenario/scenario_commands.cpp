#include "devices/qt_text.h"
#include "window/scenario/scenario_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMimeData>
#include <QUrl>

#include <optional>

#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "window/exercise/teaching_window.h"
#include "files/atomic_file.h"
#include "window/form/file_dialogs.h"
#include "window/form/message_boxes.h"
#include "language/texts.h"
#include "program/scenario_state.h"
#include "scenario/link_fragment.h"

namespace lumira {

namespace {

// The save dialog's proposal: the last scenario file opened or saved.
QString& last_file()
{
    static QString path;
    return path;
}

std::string file_name_of(const QString& path) { return path.toUtf8().toStdString(); }

void open_with_dialog(MainWindow& form)
{
    const QString path = choose_open_file(&form, qs(texts::dialog_open_title), qs(texts::dialog_filter));
    if (!path.isEmpty()) open_scenario_file(form, path);
}

void save_with_dialog(MainWindow& form)
{
    QFileDialog dialog(&form, qs(texts::dialog_save_title), QString(), qs(texts::dialog_filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("lumira"));
    const QString path = run_file_dialog(dialog, last_file().isEmpty() ? qs(texts::default_scenario_name) : last_file());
    if (!path.isEmpty()) save_scenario_file(form, path);
}

// Asks for an address, offering the one on the clipboard (a link copied from the page).
void open_link_with_dialog(MainWindow& form)
{
    const QString copied = QApplication::clipboard()->text().trimmed();
    bool ok = false;
    const QString address =
        QInputDialog::getText(&form, qs(texts::dialog_link_title), qs(texts::dialog_link_label), QLineEdit::Normal,
                              is_address_argument(copied) ? copied : QString(), &ok);
    if (ok && !address.trimmed().isEmpty()) open_link_address(form, address.trimmed(), LinkOpening::while_open);
}

// The one local scenario file a drag carries, if it carries exactly that.
std::optional<QString> dragged_scenario(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return std::nullopt;
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile()) return std::nullopt;
    const QString path = url.toLocalFile();
    if (!path.endsWith(qs(scenario_extension), Qt::CaseInsensitive)) return std::nullopt;
    return path;
}

// Accepts a scenario file dropped onto the window or one of its fields (a field would otherwise
// take the file's name as typed text). Nothing is taken while the construction runs.
class ScenarioDrop final : public QObject {
public:
    explicit ScenarioDrop(MainWindow& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(e);
            if (!dragged_scenario(drag->mimeData())) return false;
            if (form_.construction_running()) {
                drag->ignore();
            } else {
                drag->acceptProposedAction();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(e);
            const std::optional<QString> path = dragged_scenario(drop->mimeData());
            if (!path) return false;
            if (form_.construction_running()) return true;
            drop->acceptProposedAction();
            open_scenario_file(form_, *path);
            return true;
        }
        default: return QObject::eventFilter(watched, e);
        }
    }

private:
    MainWindow& form_;
};

}  // namespace

bool open_scenario_file(MainWindow& form, const QString& path)
{
    const ScenarioRead r = read_scenario_file(QFile::encodeName(path).toStdString());
    if (!form.program().open_scenario(file_name_of(path), r)) return false;
    last_file() = path;
    return true;
}

bool open_link_address(MainWindow& form, const QString& address, LinkOpening when)
{
    const std::string text = address.toUtf8().toStdString();
    const bool taken = form.program().open_link(parse_link(fragment_of_address(text)), when);
    TeachingWindow::follow_mode(form);  // an exercise opens with its questions
    return taken;
}

bool is_address_argument(const QString& argument)
{
    for (const char* start : {"http://", "https://", "file://", "#"})
        if (argument.startsWith(QLatin1String(start), Qt::CaseInsensitive)) return true;
    return false;
}

bool save_scenario_file(MainWindow& form, const QString& path)
{
    const std::string bytes = form.program().scenario_text();
    if (const std::optional<WriteFailure> failure = write_file_atomically(QFile::encodeName(path).toStdString(), bytes, form.read_only_question())) {
        form.show_error(box_text(scenario_not_saved_message(file_name_of(path), failure->reason())));
        return false;
    }
    last_file() = path;
    return true;
}

void add_scenario_commands(MainWindow& form, Commands& commands)
{
    commands.add("open", [&form] { open_with_dialog(form); });
    commands.add("save", [&form] { save_with_dialog(form); });
    commands.add("open_link", [&form] { open_link_with_dialog(form); });

    auto* drop = new ScenarioDrop(form);
    form.setAcceptDrops(true);
    form.installEventFilter(drop);
    for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4})
        form.entry(f).installEventFilter(drop);
}

}  // namespace lumira
