// The window "Verlauf …" (F7): results of the analysis against Uo, U1 or a coefficient of the
// main window's state (diagrams/sweep.h, drawn by diagrams/sweep_picture.h). The range's ends
// are typed and checked as the fields are; the mark follows every change of the state, and a
// click, a drag or the arrow keys set the parameter to a point of the range as if typed, so
// that the main picture and the spectrum follow.
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"

class QComboBox;
class QLineEdit;
class QTimer;
class QToolButton;

namespace lumira {

class MainWindow;
class PictureAccess;

// The picture of a sweep as the window draws it (Format_RGB32, the raster canvas at scale 1,
// else the painter canvas), and written to a file by the extension (PNG at scale, SVG, PDF);
// the German message of a failed save, or nothing.
QImage render_sweep(const ProgramState& state, const Sweep& sweep, const SweepMark& mark, SweepSize size = {},
                    double scale = 1.0);
// The file's bytes by its extension ("png", "svg", "pdf"), or nothing where Qt could not make them.
std::optional<std::string> sweep_picture_bytes(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                               const std::string& extension, double png_scale = 1.0, SweepSize size = {});
std::optional<QString> save_sweep_picture(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                          const QString& path, double png_scale, SweepSize size = {});

class SweepWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SweepWindow(MainWindow& form);

    // Opens the window for a form (one per form), or raises the one that is open.
    static SweepWindow* open(MainWindow& form);
    static SweepWindow* of(MainWindow& form);

    // What the window shows, for tests and the exports.
    const Sweep& sweep() const { return sweep_; }
    const SweepMark& mark() const { return mark_; }
    const QImage& picture() const { return picture_; }
    // The parameter and the range as typed; a refused range keeps the last good one (and says why).
    void choose_parameter(Field over);
    bool set_range(const std::string& from, const std::string& to);
    void set_results(const std::vector<SweepResult>& results);
    // Sets the main window's parameter to point k of the range, as if typed.
    void go_to_point(long long k);
    // The point nearest the mark (or the range's first), and a step from it (the arrow keys).
    long long mark_point() const;
    // The place of the picture in the window.
    QRect picture_area() const;
    PictureAccess& access() const { return *access_; }
    void open_menu(QPoint global);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void compute();       // the points anew (a new range, results or state other than the parameter)
    void follow(bool complete);
    void draw();
    void retranslate();
    void fill_results_menu();
    void drag_to(int x);
    void save_picture();
    void save_points();
    void announce_soon();

    MainWindow& form_;
    QComboBox* over_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QToolButton* results_ = nullptr;
    PictureAccess* access_ = nullptr;
    QTimer* quiet_ = nullptr;
    SweepRange range_;
    std::vector<SweepResult> chosen_ = default_sweep_results();
    Sweep sweep_;
    SweepMark mark_;
    Params swept_state_;  // the state the points were computed for (its swept parameter aside)
    int swept_drive_ = 0;
    QImage picture_;
    SweepSize size_;
    bool stale_ = false;
};

}  // namespace lumira
