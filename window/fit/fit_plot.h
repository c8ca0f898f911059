// A small plot for the fit dialog: points as dots, optionally a line through a second series,
// a zero line, and axes with a few labelled ticks. QPainter only; it scales to its size.
#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace lumira {

class FitPlot final : public QWidget {
    Q_OBJECT

public:
    FitPlot(QString title, QString x_unit, QString y_unit, QWidget* parent = nullptr);

    // The points (x, y) as dots and the line as a polyline over them; either may be empty.
    void set_data(std::vector<std::pair<double, double>> points, std::vector<std::pair<double, double>> line);
    std::size_t point_count() const { return points_.size(); }

    QSize sizeHint() const override { return {420, 220}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString title_, x_unit_, y_unit_;
    std::vector<std::pair<double, double>> points_, line_;
};

// About `count` round tick values covering [lo, hi] (1, 2 or 5 times a power of ten apart).
std::vector<double> nice_ticks(double lo, double hi, int count);

}  // namespace lumira
