#include "window/fit/fit_plot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumira {

std::vector<double> nice_ticks(double lo, double hi, int count)
{
    if (!(hi > lo) || !std::isfinite(hi - lo) || count < 1) return {lo};
    const double raw = (hi - lo) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (f * power >= raw) {
            step = f * power;
            break;
        }
    std::vector<double> ticks;
    for (double k = std::ceil(lo / step); k * step <= hi * (1 + 1e-12) + 1e-300 && ticks.size() < 50; k += 1)
        ticks.push_back(std::abs(k * step) < step * 1e-9 ? 0.0 : k * step);
    return ticks;
}

FitPlot::FitPlot(QString title, QString x_unit, QString y_unit, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), x_unit_(std::move(x_unit)), y_unit_(std::move(y_unit))
{
    setMinimumSize(minimumSizeHint());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FitPlot::set_data(std::vector<std::pair<double, double>> points, std::vector<std::pair<double, double>> line)
{
    points_ = std::move(points);
    line_ = std::move(line);
    update();
}

void FitPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().text().color());
    const QFontMetrics fm = p.fontMetrics();
    p.drawText(QRect(0, 2, width(), fm.height()), Qt::AlignHCenter, title_);
    if (points_.empty() && line_.empty()) return;

    // The range of both series, the zero line included when it is near.
    double x_lo = HUGE_VAL, x_hi = -HUGE_VAL, y_lo = HUGE_VAL, y_hi = -HUGE_VAL;
    for (const auto* series : {&points_, &line_})
        for (const auto& [x, y] : *series) {
            x_lo = std::min(x_lo, x), x_hi = std::max(x_hi, x);
            y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
        }
    if (y_lo > 0 && y_lo < 0.2 * (y_hi - y_lo)) y_lo = 0;
    if (y_hi < 0 && -y_hi < 0.2 * (y_hi - y_lo)) y_hi = 0;
    // A flat series (every residual zero) still gets a scale.
    auto widen = [](double& lo, double& hi) {
        if (hi > lo) return;
        const double m = std::max(std::abs(lo), 1e-12);
        lo -= m, hi += m;
    };
    widen(x_lo, x_hi);
    widen(y_lo, y_hi);
    const double y_pad = 0.05 * (y_hi - y_lo);
    y_lo -= y_pad, y_hi += y_pad;

    const std::vector<double> xt = nice_ticks(x_lo, x_hi, 5), yt = nice_ticks(y_lo, y_hi, 4);
    auto label = [](double v) { return QString::number(v, 'g', 3); };
    int y_label_width = fm.horizontalAdvance(y_unit_);
    for (double t : yt) y_label_width = std::max(y_label_width, fm.horizontalAdvance(label(t)));
    const QRectF area(y_label_width + 10, fm.height() + 8, width() - y_label_width - 20,
                      height() - 2 * fm.height() - 16);
    if (area.width() < 20 || area.height() < 20) return;
    auto px = [&](double x) { return area.left() + (x - x_lo) / (x_hi - x_lo) * area.width(); };
    auto py = [&](double y) { return area.bottom() - (y - y_lo) / (y_hi - y_lo) * area.height(); };

    p.drawRect(area);
    for (double t : xt) {
        const double x = px(t);
        p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        p.drawText(QRectF(x - 40, area.bottom() + 4, 80, fm.height()), Qt::AlignHCenter, label(t));
    }
    for (double t : yt) {
        const double y = py(t);
        p.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
        p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   label(t));
    }
    p.drawText(QRectF(0, 2, area.left() - 6, fm.height()), Qt::AlignRight, y_unit_);
    p.drawText(QRectF(area.right() - 60, height() - fm.height() - 2, 60, fm.height()), Qt::AlignRight, x_unit_);

    p.setClipRect(area);
    if (y_lo < 0 && y_hi > 0) {
        p.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
        p.drawLine(QPointF(area.left(), py(0)), QPointF(area.right(), py(0)));
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (line_.size() >= 2) {
        QPainterPath path(QPointF(px(line_.front().first), py(line_.front().second)));
        for (const auto& [x, y] : line_) path.lineTo(px(x), py(y));
        p.setPen(QPen(QColor(0xC0, 0x00, 0xC0), 2));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette().highlight());
    for (const auto& [x, y] : points_) p.drawEllipse(QPointF(px(x), py(y)), 2.5, 2.5);
}

}  // namespace lumira
