// The context menu's commands that take the picture and the values out of the window:
// copy, save as and print. The dialogs live here; what they do is in picture_export.h and
// diagrams/values_export.h, shared with lumira-cli.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "language/spreadsheet_csv.h"
#include "window/export/picture_export.h"

class QPrinter;
class QWidget;

namespace lumira {

class Commands;
class MainWindow;

// The client area as the user sees it to the clipboard, at zoom × device pixel ratio.
void copy_picture(MainWindow& form);
// The parameters, the drive and the analysis as tab-separated text to the clipboard.
void copy_values(MainWindow& form);
// Writes the samples as CSV (.csv) in `csv_form` (the spreadsheet of the language shown, or
// exactly) or the analysis as JSON (.json, or any other extension).
std::optional<QString> save_values(MainWindow& form, const QString& path, CsvForm csv_form = CsvForm::spreadsheet);

// The print dialog over parent with the tab "Farben" (paper scheme or the screen's colours,
// remembered); when accepted, print fills the printer's page in the colours chosen.
void print_with_dialog(QWidget& parent, const std::function<void(QPrinter&, PrintColours)>& print);

void add_export_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
