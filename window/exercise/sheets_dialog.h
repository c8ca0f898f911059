// "Aufgabenblätter …": the settings of lumira-cli sheets in a dialog, around the window's state.
// The files come from the same make_sheet_files as on the command line, so both write the same
// bytes for the same settings; the PDFs are drawn under a progress dialog that can stop them,
// and nothing is written unless every file was made.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "exercise/sheets.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace lumira {

class Commands;
class MainWindow;

class SheetsDialog final : public QDialog {
    Q_OBJECT

public:
    // Filled with the window's state as the base and the settings remembered from the last write.
    explicit SheetsDialog(MainWindow& form);

    // Makes every file and writes them. A refusal, a file not written or a stop shows why
    // (a stop silently) and keeps the dialog open; true when all were written.
    bool write();
    // Answers the question whether files that are there already may be replaced, in place of
    // the box (tests).
    void set_ask(std::function<bool(const QString&)> ask) { ask_ = std::move(ask); }

private:
    bool confirm_replace(const QStringList& paths);
    void restore();
    void remember() const;
    void choose_file(QLineEdit* target, const QString& title, const QString& filter, const QString& proposed);

    MainWindow& form_;
    QSpinBox* count_ = nullptr;
    QLineEdit* seed_ = nullptr;
    std::array<QLineEdit*, 7> ranges_{};
    QDoubleSpinBox* spread_ = nullptr;
    QComboBox* drive_ = nullptr;
    QSpinBox* digits_ = nullptr;
    QDoubleSpinBox* band_from_ = nullptr;
    QDoubleSpinBox* band_to_ = nullptr;
    std::vector<std::pair<exercise::Question, QCheckBox*>> questions_;
    QDoubleSpinBox* tolerance_ = nullptr;
    QLineEdit* link_base_ = nullptr;
    QLineEdit* out_sheets_ = nullptr;
    QLineEdit* out_solutions_ = nullptr;
    QLineEdit* out_csv_ = nullptr;
    QComboBox* csv_format_ = nullptr;
    QLineEdit* out_moodle_ = nullptr;
    QLineEdit* out_scorm_ = nullptr;
    QLineEdit* scorm_page_ = nullptr;
    std::function<bool(const QString&)> ask_;
};

// The command "sheets": opens the dialog over the window (window-modal, not blocking).
void add_sheets_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
