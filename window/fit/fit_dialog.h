// "Kennlinie aus Messwerten …": measured points from a file or the clipboard, the least-squares
// fit of lumira_fit (as lumira-cli fit), the points over the fitted curve and the residuals,
// and Übernehmen, which puts C0 … C4 through the fields' checks as if typed. A refused text or
// fit changes nothing in the window. The points can stay shown as crosses in the characteristic.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

#include "fit/polynomial_fit.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace lumira {

class Commands;
class FitPlot;
class MainWindow;

class FitDialog final : public QDialog {
    Q_OBJECT

public:
    // Starts with the points the characteristic shows or keeps from the last time, if any.
    explicit FitDialog(MainWindow& form);

    // Reads the points of a file or a text (`source` names it in the messages). A refusal is
    // shown with its line and reason and keeps the points there were; true when taken.
    bool load_file(const QString& path);
    bool load_text(std::string_view text, const QString& source);
    // "Aus der Zwischenablage einfügen".
    bool paste();
    // "Übernehmen": with "Aussteuerung an den Messbereich anpassen" ticked first Uo and U1 to
    // the measured range (drive_for_measured_range), then C0 … C4 into the fields, each
    // through its check; false when there is no fit or a field refused its text (the later
    // ones then stay as they were).
    bool apply();

    const std::vector<MeasuredPoint>& points() const { return points_; }
    const std::optional<PolynomialFit>& fit() const { return fit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose_file();
    bool take(const PointsRead& read, const QString& source);
    void refit();
    void show_markers();
    void grow_to_content();

    MainWindow& form_;
    std::vector<MeasuredPoint> points_;
    std::optional<PolynomialFit> fit_;
    QLabel* message_ = nullptr;
    QSpinBox* degree_ = nullptr;
    QLabel* result_ = nullptr;
    FitPlot* curve_plot_ = nullptr;
    FitPlot* residual_plot_ = nullptr;
    QCheckBox* markers_ = nullptr;
    QCheckBox* fit_drive_ = nullptr;
    QPushButton* apply_ = nullptr;
};

// The command "fit": opens the dialog over the window (window-modal, not blocking).
void add_fit_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
