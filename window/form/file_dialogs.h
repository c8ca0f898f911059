// The window's file dialogs, open and save alike: each starts in the folder of the last file
// chosen in any of them, remembered in QSettings from one run to the next, and a save dialog
// has a name in its field already.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace lumira {

// The folder of the last file chosen in a file dialog; empty before the first.
QString last_dialog_folder();
// Remembers the folder of `path` for the next dialog.
void remember_dialog_folder(const QString& path);

// Where a save dialog starts: `proposed` as it is when it names a folder (a path the user
// chose before), else that file name in the last folder.
QString dialog_start(const QString& proposed);

// Qt's dialogs, started there; an accepted choice's folder is remembered, and a saved name
// without an extension gets the chosen filter's. Empty when cancelled.
QString choose_open_file(QWidget* parent, const QString& title, const QString& filters);
QString choose_save_file(QWidget* parent, const QString& title, const QString& proposed, const QString& filters,
                         QString* chosen_filter = nullptr);
// A dialog set up by its caller (a default suffix, …): runs it in the last folder with
// `proposed` selected; the accepted file, remembered, or empty.
QString run_file_dialog(QFileDialog& dialog, const QString& proposed);

}  // namespace lumira
