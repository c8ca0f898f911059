#include "window/form/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace lumira {

namespace {

const QString dialog_folder_key = QStringLiteral("files/last_folder");

QString remembered_choice(const QString& path)
{
    if (!path.isEmpty()) remember_dialog_folder(path);
    return path;
}

}  // namespace

QString last_dialog_folder() { return QSettings().value(dialog_folder_key).toString(); }

void remember_dialog_folder(const QString& path)
{
    QSettings().setValue(dialog_folder_key, QFileInfo(path).absolutePath());
}

QString dialog_start(const QString& proposed)
{
    const QString folder = last_dialog_folder();
    if (proposed.contains(QLatin1Char('/')) || folder.isEmpty()) return proposed;
    return proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
}

QString choose_open_file(QWidget* parent, const QString& title, const QString& filters)
{
    return remembered_choice(QFileDialog::getOpenFileName(parent, title, last_dialog_folder(), filters));
}

QString choose_save_file(QWidget* parent, const QString& title, const QString& proposed, const QString& filters,
                         QString* chosen_filter)
{
    QString filter = chosen_filter ? *chosen_filter : QString();
    QString path = QFileDialog::getSaveFileName(parent, title, dialog_start(proposed), filters, &filter);
    if (chosen_filter) *chosen_filter = filter;
    if (path.isEmpty()) return path;
    // The chosen filter's extension ("CSV-Tabelle (*.csv)" → ".csv") when the name has none.
    if (QFileInfo(path).suffix().isEmpty()) {
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        if (star >= 0) path += filter.mid(star + 1, filter.indexOf(QLatin1Char(')'), star) - star - 1);
    }
    return remembered_choice(path);
}

QString run_file_dialog(QFileDialog& dialog, const QString& proposed)
{
    dialog.selectFile(dialog_start(proposed));  // a path sets the folder too
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return remembered_choice(dialog.selectedFiles().first());
}

}  // namespace lumira
