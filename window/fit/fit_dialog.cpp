#include "devices/qt_text.h"
#include "window/fit/fit_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <variant>

#include "model/number_format.h"
#include "language/texts.h"
#include "window/commands/commands.h"
#include "window/fit/fit_plot.h"
#include "window/form/file_dialogs.h"
#include "window/form/main_window.h"
#include "window/view/zoom.h"

namespace lumira {

namespace {

constexpr std::array<Field, 5> fit_fields = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

QString fit_placed(std::string_view text, const QString& a, const QString& b = {})
{
    return qs(text).replace(QLatin1String("%1"), a).replace(QLatin1String("%2"), b);
}

// What the command line prints: the coefficients, R², the largest residual and the condition,
// here each as the shortest text that reads back to the same value, as the files write them
// (Übernehmen still gives the fields 21 digits).
QString fit_result_text(const PolynomialFit& fit, const std::vector<MeasuredPoint>& points)
{
    QStringList lines;
    for (std::size_t j = 0; j < fit.c.size(); ++j)
        lines << QStringLiteral("C%1 = ").arg(j) + qs(format_shortest(fit.c[j]));
    lines << qs(texts::fit_out_r_squared) + qs(format_shortest(fit.r_squared));
    lines << fit_placed(texts::fit_out_largest, qs(format_shortest(fit.residuals[fit.largest])),
                        qs(format_shortest(points[fit.largest].u)));
    lines << qs(texts::fit_out_condition) + qs(format_shortest(fit.condition));
    lines << qs(fit_verdict(fit));
    return lines.join(QLatin1Char('\n'));
}

// A file's name as the messages quote it: bounded, no control bytes.
QString quoted_source(const QString& source)
{
    const QByteArray bytes = source.toUtf8();
    return qs(echoed_text(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

double as_double(Real v) { return double(v.value()); }

}  // namespace

FitDialog::FitDialog(MainWindow& form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("fit_dialog"));
    setWindowTitle(qs(texts::fit_title));
    auto* layout = new QVBoxLayout(this);

    auto* sources = new QHBoxLayout;
    auto* file = new QPushButton(qs(texts::fit_file), this);
    file->setObjectName(QStringLiteral("fit_file"));
    auto* paste_button = new QPushButton(qs(texts::fit_paste), this);
    paste_button->setObjectName(QStringLiteral("fit_paste"));
    sources->addWidget(file);
    sources->addWidget(paste_button);
    sources->addStretch();
    sources->addWidget(new QLabel(qs(texts::fit_degree), this));
    degree_ = new QSpinBox(this);
    degree_->setObjectName(QStringLiteral("fit_degree"));
    degree_->setRange(min_fit_degree, max_fit_degree);
    degree_->setValue(default_fit_degree);
    sources->addWidget(degree_);
    layout->addLayout(sources);

    message_ = new QLabel(qs(texts::fit_no_points), this);
    message_->setObjectName(QStringLiteral("fit_message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message_);

    auto* plots = new QHBoxLayout;
    curve_plot_ = new FitPlot(qs(texts::fit_plot_points), QStringLiteral("u / V"), QStringLiteral("i / A"), this);
    curve_plot_->setObjectName(QStringLiteral("fit_curve_plot"));
    residual_plot_ = new FitPlot(qs(texts::fit_plot_residuals), QStringLiteral("u / V"), QStringLiteral("A"), this);
    residual_plot_->setObjectName(QStringLiteral("fit_residual_plot"));
    plots->addWidget(curve_plot_, 3);
    plots->addWidget(residual_plot_, 2);
    layout->addLayout(plots, 1);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("fit_result"));
    result_->setWordWrap(true);  // the verdict is a sentence or two
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(result_);

    markers_ = new QCheckBox(qs(texts::fit_markers), this);
    markers_->setObjectName(QStringLiteral("fit_markers"));
    markers_->setChecked(form.state().markers.shown);
    layout->addWidget(markers_);

    // On by default: the polynomial holds where it was measured, and the drive that was set
    // before may reach far beyond (a diode's 0 … 0.7 V under −3 … 7 V gives hundreds of amperes).
    fit_drive_ = new QCheckBox(qs(texts::fit_fit_drive), this);
    fit_drive_->setObjectName(QStringLiteral("fit_drive"));
    fit_drive_->setToolTip(qs(texts::fit_fit_drive_tip));
    fit_drive_->setChecked(true);
    layout->addWidget(fit_drive_);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(qs(texts::fit_apply), QDialogButtonBox::ApplyRole);
    apply_->setObjectName(QStringLiteral("fit_apply"));
    apply_->setEnabled(false);
    buttons->addButton(qs(texts::fit_close), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("fit_close"));
    layout->addWidget(buttons);

    connect(file, &QPushButton::clicked, this, [this] { choose_file(); });
    connect(paste_button, &QPushButton::clicked, this, [this] { paste(); });
    connect(degree_, &QSpinBox::valueChanged, this, [this] { refit(); });
    connect(markers_, &QCheckBox::toggled, this, [this] { show_markers(); });
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The points kept in the state from the last time: the dialog goes on with them.
    for (const MarkedPoint& p : form.state().markers.points) points_.push_back({p.u, p.i});
    if (!points_.empty()) {
        message_->setText(fit_placed(texts::fit_points_kept, QString::number(points_.size())));
        refit();
    }
}

void FitDialog::choose_file()
{
    const QString path = choose_open_file(this, qs(texts::fit_file_title), qs(texts::fit_file_filter));
    if (!path.isEmpty()) load_file(path);
}

bool FitDialog::load_file(const QString& path)
{
    return take(read_points_file(QFile::encodeName(path).toStdString()), quoted_source(QFileInfo(path).fileName()));
}

bool FitDialog::load_text(std::string_view text, const QString& source) { return take(parse_points(text), source); }

bool FitDialog::take(const PointsRead& read, const QString& source)
{
    if (const auto* refusal = std::get_if<PointsRefusal>(&read)) {
        message_->setText(fit_placed(texts::fit_not_read, source, qs(points_refusal_message(*refusal))));
        grow_to_content();
        return false;
    }
    points_ = std::get<std::vector<MeasuredPoint>>(read);
    message_->setText(fit_placed(texts::fit_points_from, QString::number(points_.size()), source));
    refit();  // the points go to the window's state once they have a fit
    return true;
}

bool FitDialog::paste()
{
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    return load_text(std::string_view(text.constData(), std::size_t(text.size())), qs(texts::fit_clipboard));
}

void FitDialog::refit()
{
    fit_.reset();
    apply_->setEnabled(false);
    if (points_.empty()) return;
    std::vector<std::pair<double, double>> measured;
    measured.reserve(points_.size());
    for (const MeasuredPoint& p : points_) measured.emplace_back(as_double(p.u), as_double(p.i));

    const FitOutcome outcome = fit_polynomial(points_, degree_->value());
    if (const auto* refusal = std::get_if<FitRefusal>(&outcome)) {
        result_->setText(fit_placed(texts::fit_not_fitted, qs(refusal->reason)));
        grow_to_content();
        curve_plot_->set_data(std::move(measured), {});
        residual_plot_->set_data({}, {});
        return;
    }
    fit_ = std::get<PolynomialFit>(outcome);
    std::vector<std::pair<double, double>> line, residuals;
    for (const MeasuredPoint& p : fitted_curve(points_, *fit_, 200)) line.emplace_back(as_double(p.u), as_double(p.i));
    residuals.reserve(points_.size());
    for (std::size_t k = 0; k < points_.size(); ++k)
        residuals.emplace_back(as_double(points_[k].u), as_double(fit_->residuals[k]));
    curve_plot_->set_data(std::move(measured), std::move(line));
    residual_plot_->set_data(std::move(residuals), {});
    result_->setText(fit_result_text(*fit_, points_));
    grow_to_content();
    apply_->setEnabled(true);
    // Kept in the window's state for the next opening, drawn there only when ticked. Points
    // without a fit stay in the dialog: a series the fit refuses changes nothing in the window.
    show_markers();
}

void FitDialog::show_markers()
{
    std::vector<MarkedPoint> marked;
    marked.reserve(points_.size());
    for (const MeasuredPoint& p : points_) marked.push_back({p.u, p.i});
    form_.program().set_measured_markers(std::move(marked), markers_->isChecked());
}

bool FitDialog::apply()
{
    if (!fit_) return false;
    // One field after the other, as typed: a refusal or a fault is reported by the field's
    // check and ends the taking over there. The drive first, so that the new characteristic
    // is drawn only within the measured range.
    std::vector<std::pair<Field, std::string>> typed;
    if (fit_drive_->isChecked())
        if (const std::optional<MeasuredDrive> drive = drive_for_measured_range(points_)) {
            typed.emplace_back(Field::u0, drive->u0);
            typed.emplace_back(Field::u1, drive->u1);
        }
    for (std::size_t j = 0; j < fit_fields.size(); ++j) typed.emplace_back(fit_fields[j], format_round_trip(fit_->c[j]));
    Program& program = form_.program();
    for (const auto& [field, text] : typed) {
        form_.entry(field).setText(qs(text));
        EntryOutcome outcome = EntryOutcome::fault;
        program.handle([&] { outcome = program.check_input(field, text); });
        if (outcome != EntryOutcome::accepted || !program.picture_complete()) return false;
    }
    return true;
}

void FitDialog::grow_to_content()
{
    // A wrapped verdict needs more lines than the dialog had room for: taller, within the
    // screen; the plots give way below that. Before it is shown, the dialog takes its size
    // hint and is centred over the window by Qt (a move here would keep it at the corner).
    if (!isVisible()) return;
    const int needed = layout()->totalHeightForWidth(width());
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int room = s ? s->availableGeometry().height() - (frameGeometry().height() - geometry().height()) : needed;
    if (needed > height()) resize(width(), std::min(needed, room));
    keep_on_screen(*this);
}

void FitDialog::showEvent(QShowEvent* event)
{
    // Never wider than the screen: the messages wrap, and the buttons stay in reach.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const int frame = frameGeometry().width() - geometry().width();
        setMaximumWidth(std::max(minimumSizeHint().width(), s->availableGeometry().width() - std::max(frame, 14)));
    }
    QDialog::showEvent(event);
    keep_on_screen(*this);
}

void add_fit_commands(MainWindow& form, Commands& commands)
{
    commands.add("fit", [&form] {
        auto* dialog = new FitDialog(form);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

}  // namespace lumira
