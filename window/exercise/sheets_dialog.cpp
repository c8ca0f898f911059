#include "devices/qt_text.h"
#include "window/exercise/sheets_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "exercise/scorm_package.h"
#include "exercise/sheet_files.h"
#include "language/texts.h"
#include "window/commands/commands.h"
#include "window/exercise/exercise_sheets.h"
#include "window/form/file_dialogs.h"
#include "window/form/main_window.h"
#include "language/fault_text.h"

namespace lumira {

namespace {

// The names of the seven values as the window's labels and the sheets show them.
constexpr std::array<const char*, 7> sheets_value_names = {"Uo", "U1", "C0", "C1", "C2", "C3", "C4"};
// Their keys in the settings and in the fields' object names, as lumira-cli names the options.
constexpr std::array<const char*, 7> sheets_value_keys = {"u0", "u1", "c0", "c1", "c2", "c3", "c4"};

const QString sheets_group = QStringLiteral("sheets");

// Every question the sheets know, in the order lumira-cli's help lists them: a0 … a4, b0 … b4,
// A0 … A4, Phi0 … Phi4, then Ieff, I0, k, S, P, Q.
std::vector<exercise::Question> sheets_all_questions()
{
    using Kind = exercise::Question::Kind;
    std::vector<exercise::Question> all;
    for (const Kind kind : {Kind::a, Kind::b, Kind::amp, Kind::phi})
        for (int n = 0; n <= 4; ++n) all.push_back({kind, n});
    for (const Kind kind : {Kind::i_eff, Kind::dc, Kind::dist, Kind::s, Kind::p, Kind::q}) all.push_back({kind, 0});
    return all;
}

QString sheets_key_list(const std::vector<exercise::Question>& questions)
{
    QStringList keys;
    for (const exercise::Question& q : questions) keys << qs(exercise::question_key(q));
    return keys.join(QLatin1Char(','));
}

std::string sheets_filled_in(std::string_view text, std::string_view value)
{
    std::string t(text);
    if (const std::size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, value);
    return t;
}

QDoubleSpinBox* sheets_percent_box(double value, int decimals, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 100);
    box->setDecimals(decimals);
    box->setSuffix(QStringLiteral(" %"));
    box->setValue(value);
    return box;
}

}  // namespace

SheetsDialog::SheetsDialog(MainWindow& form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("sheets_dialog"));
    setWindowTitle(qs(texts::sheets_title));
    // The settings scroll where the screen is lower than they are (a 1280 × 720 projector); the
    // buttons stay below them, always on the screen.
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sheets_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // The run: how many, which seed, how they vary.
    auto* general = new QFormLayout;
    count_ = new QSpinBox(this);
    count_->setRange(1, exercise::max_count);
    count_->setObjectName(QStringLiteral("sheets_count"));
    general->addRow(qs(texts::sheets_count), count_);
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("sheets_seed"));
    general->addRow(qs(texts::sheets_seed), seed_);
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("sheets_drive"));
    drive_->addItems({qs(texts::sheets_drive_sine), qs(texts::sheets_drive_cosine), qs(texts::sheets_drive_mixed)});
    general->addRow(qs(texts::sheets_drive), drive_);
    spread_ = sheets_percent_box(double(exercise::default_spread_percent), 1, this);
    spread_->setObjectName(QStringLiteral("sheets_spread"));
    general->addRow(qs(texts::sheets_spread), spread_);
    digits_ = new QSpinBox(this);
    digits_->setRange(exercise::min_digits, exercise::max_digits);
    digits_->setObjectName(QStringLiteral("sheets_digits"));
    general->addRow(qs(texts::sheets_digits), digits_);
    auto* band = new QHBoxLayout;
    band_from_ = sheets_percent_box(double(exercise::default_band_from_percent), 1, this);
    band_from_->setObjectName(QStringLiteral("sheets_band_from"));
    band_to_ = sheets_percent_box(double(exercise::default_band_to_percent), 1, this);
    band_to_->setObjectName(QStringLiteral("sheets_band_to"));
    band->addWidget(band_from_);
    band->addWidget(new QLabel(QStringLiteral("…"), this));
    band->addWidget(band_to_);
    general->addRow(qs(texts::sheets_band), band);
    tolerance_ = sheets_percent_box(double(exercise::default_tolerance_percent), 2, this);
    tolerance_->setObjectName(QStringLiteral("sheets_tolerance"));
    general->addRow(qs(texts::sheets_tolerance), tolerance_);
    link_base_ = new QLineEdit(this);
    link_base_->setObjectName(QStringLiteral("sheets_link_base"));
    general->addRow(qs(texts::sheets_link_base), link_base_);
    layout->addLayout(general);

    // The ranges; an empty one shows the window's value it varies around.
    auto* ranges = new QGroupBox(qs(texts::sheets_ranges), this);
    auto* range_grid = new QGridLayout(ranges);
    Params base = form.state().model;
    for (std::size_t i = 0; i < 7; ++i) {
        ranges_[i] = new QLineEdit(ranges);
        ranges_[i]->setObjectName(QStringLiteral("sheets_range_") + QLatin1String(sheets_value_keys[i]));
        ranges_[i]->setPlaceholderText(qs(exercise::nice_text(parameter_of(base, static_cast<Field>(i)), 6)));
        const int row = int(i) % 4, column = int(i) / 4 * 2;
        range_grid->addWidget(new QLabel(QLatin1String(sheets_value_names[i]), ranges), row, column);
        range_grid->addWidget(ranges_[i], row, column + 1);
    }
    layout->addWidget(ranges);

    // The questions: the coefficients, amplitudes and phases by n, then the summary values.
    auto* asked = new QGroupBox(qs(texts::sheets_questions), this);
    auto* asked_grid = new QGridLayout(asked);
    int index = 0;
    for (const exercise::Question& q : sheets_all_questions()) {
        const QString key = qs(exercise::question_key(q));
        auto* box = new QCheckBox(key, asked);
        box->setObjectName(QStringLiteral("sheets_question_") + key);
        box->setToolTip(qs(exercise::question_label(q)));
        asked_grid->addWidget(box, index / 5, index % 5);
        questions_.emplace_back(q, box);
        ++index;
    }
    layout->addWidget(asked);

    // The files; an empty name is not written.
    auto* outputs = new QGroupBox(qs(texts::sheets_outputs), this);
    auto* out_form = new QFormLayout(outputs);
    auto file_row = [&](QLineEdit*& edit, const char* name, std::string_view label, std::string_view filter,
                        std::string_view proposed) {
        edit = new QLineEdit(outputs);
        edit->setObjectName(QLatin1String(name));
        auto* choose = new QPushButton(QStringLiteral("…"), outputs);
        choose->setObjectName(QLatin1String(name) + QStringLiteral("_choose"));
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(choose);
        out_form->addRow(qs(label), row);
        QLineEdit* target = edit;
        const QString title = qs(label), files = qs(filter), name_proposed = qs(proposed);
        connect(choose, &QPushButton::clicked, this,
                [this, target, title, files, name_proposed] { choose_file(target, title, files, name_proposed); });
    };
    file_row(out_sheets_, "sheets_out_sheets", texts::sheets_out_sheets, texts::sheets_filter_pdf,
             texts::sheets_name_sheets);
    file_row(out_solutions_, "sheets_out_solutions", texts::sheets_out_solutions, texts::sheets_filter_pdf,
             texts::sheets_name_solutions);
    file_row(out_csv_, "sheets_out_csv", texts::sheets_out_csv, texts::sheets_filter_csv, texts::sheets_name_csv);
    // In the order of CsvForm: the language's spreadsheet form first, the default.
    csv_format_ = new QComboBox(outputs);
    csv_format_->setObjectName(QStringLiteral("sheets_csv_format"));
    csv_format_->addItems({qs(texts::sheets_csv_spreadsheet), qs(texts::sheets_csv_machine)});
    out_form->addRow(qs(texts::sheets_csv_format), csv_format_);
    file_row(out_moodle_, "sheets_out_moodle", texts::sheets_out_moodle, texts::sheets_filter_xml, texts::sheets_name_moodle);
    file_row(out_scorm_, "sheets_out_scorm", texts::sheets_out_scorm, texts::sheets_filter_zip, texts::sheets_name_scorm);
    // The browser page the package is made of: the installed one unless another is named.
    scorm_page_ = new QLineEdit(outputs);
    scorm_page_->setObjectName(QStringLiteral("sheets_scorm_page"));
    if (const std::optional<std::string> found = exercise::find_page_zip(QCoreApplication::applicationDirPath().toStdString()))
        scorm_page_->setPlaceholderText(QString::fromStdString(*found));
    out_form->addRow(qs(texts::sheets_scorm_page), scorm_page_);
    layout->addWidget(outputs);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* write_button = buttons->addButton(qs(texts::sheets_write), QDialogButtonBox::AcceptRole);
    write_button->setObjectName(QStringLiteral("sheets_write"));
    write_button->setDefault(true);
    buttons->addButton(qs(texts::sheets_cancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("sheets_close"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (write()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    outer->addWidget(buttons);

    restore();
    // As tall as the settings, but never taller than the screen's free height less the frame.
    const QSize wanted = content->sizeHint();
    const int scrollbar = scroll->verticalScrollBar()->sizeHint().width();
    int room = wanted.height();
    if (const QScreen* screen = form.screen()) {
        const int reserve = buttons->sizeHint().height() + 3 * outer->spacing() + outer->contentsMargins().top() +
                            outer->contentsMargins().bottom() + 40;  // the title bar
        room = std::min(room, screen->availableGeometry().height() - reserve);
    }
    scroll->setMinimumSize(wanted.width() + scrollbar, std::max(120, room));
}

void SheetsDialog::restore()
{
    // The drive is part of the base: the window's, unless "gemischt" was chosen last time.
    {
        QSettings drive;
        drive.beginGroup(sheets_group);
        const bool mixed = drive.value(QStringLiteral("drive")).toString() == QLatin1String("mixed");
        drive_->setCurrentIndex(mixed ? 2 : form_.state().drive_item == 0 ? 0 : 1);
    }
    QSettings settings;
    settings.beginGroup(sheets_group);
    count_->setValue(settings.value(QStringLiteral("count"), 30).toInt());
    // A class of its own for every first use; remembered after that.
    seed_->setText(settings.value(QStringLiteral("seed"), QString::number(QRandomGenerator::global()->bounded(1, 100000)))
                       .toString());
    for (std::size_t i = 0; i < 7; ++i)
        ranges_[i]->setText(settings.value(QStringLiteral("range_") + QLatin1String(sheets_value_keys[i])).toString());
    spread_->setValue(settings.value(QStringLiteral("spread"), double(exercise::default_spread_percent)).toDouble());
    digits_->setValue(settings.value(QStringLiteral("digits"), exercise::default_digits).toInt());
    band_from_->setValue(settings.value(QStringLiteral("band_from"), double(exercise::default_band_from_percent)).toDouble());
    band_to_->setValue(settings.value(QStringLiteral("band_to"), double(exercise::default_band_to_percent)).toDouble());
    tolerance_->setValue(settings.value(QStringLiteral("tolerance"), double(exercise::default_tolerance_percent)).toDouble());
    link_base_->setText(settings.value(QStringLiteral("link_base")).toString());
    std::string bad;
    std::optional<std::vector<exercise::Question>> asked = exercise::parse_questions(
        settings.value(QStringLiteral("questions"), sheets_key_list(exercise::default_questions())).toString().toStdString(),
        bad);
    if (!asked) asked = exercise::default_questions();
    for (auto& [q, box] : questions_) box->setChecked(std::find(asked->begin(), asked->end(), q) != asked->end());
    out_sheets_->setText(settings.value(QStringLiteral("out_sheets")).toString());
    out_solutions_->setText(settings.value(QStringLiteral("out_solutions")).toString());
    out_csv_->setText(settings.value(QStringLiteral("out_csv")).toString());
    csv_format_->setCurrentIndex(settings.value(QStringLiteral("csv_format")).toString() == QLatin1String("machine") ? 1 : 0);
    out_moodle_->setText(settings.value(QStringLiteral("out_moodle")).toString());
    out_scorm_->setText(settings.value(QStringLiteral("out_scorm")).toString());
    scorm_page_->setText(settings.value(QStringLiteral("scorm_page")).toString());
}

void SheetsDialog::remember() const
{
    QSettings settings;
    settings.beginGroup(sheets_group);
    settings.setValue(QStringLiteral("count"), count_->value());
    settings.setValue(QStringLiteral("drive"), drive_->currentIndex() == 2 ? QStringLiteral("mixed") : QStringLiteral("state"));
    settings.setValue(QStringLiteral("seed"), seed_->text().trimmed());
    for (std::size_t i = 0; i < 7; ++i)
        settings.setValue(QStringLiteral("range_") + QLatin1String(sheets_value_keys[i]), ranges_[i]->text());
    settings.setValue(QStringLiteral("spread"), spread_->value());
    settings.setValue(QStringLiteral("digits"), digits_->value());
    settings.setValue(QStringLiteral("band_from"), band_from_->value());
    settings.setValue(QStringLiteral("band_to"), band_to_->value());
    settings.setValue(QStringLiteral("tolerance"), tolerance_->value());
    settings.setValue(QStringLiteral("link_base"), link_base_->text());
    std::vector<exercise::Question> asked;
    for (const auto& [q, box] : questions_)
        if (box->isChecked()) asked.push_back(q);
    settings.setValue(QStringLiteral("questions"), sheets_key_list(asked));
    settings.setValue(QStringLiteral("out_sheets"), out_sheets_->text());
    settings.setValue(QStringLiteral("out_solutions"), out_solutions_->text());
    settings.setValue(QStringLiteral("out_csv"), out_csv_->text());
    settings.setValue(QStringLiteral("csv_format"),
                      csv_format_->currentIndex() == 1 ? QStringLiteral("machine") : QStringLiteral("spreadsheet"));
    settings.setValue(QStringLiteral("out_moodle"), out_moodle_->text());
    settings.setValue(QStringLiteral("out_scorm"), out_scorm_->text());
    settings.setValue(QStringLiteral("scorm_page"), scorm_page_->text());
}

void SheetsDialog::choose_file(QLineEdit* target, const QString& title, const QString& filter, const QString& proposed)
{
    // The field's file where it names one, else the proposed name in the last dialog's folder.
    const QString typed = target->text().trimmed();
    const QString path = choose_save_file(this, title, typed.isEmpty() ? proposed : typed, filter);
    if (!path.isEmpty()) target->setText(path);
}

bool SheetsDialog::write()
{
    auto refuse = [this](const QString& text, QWidget* culprit) {
        form_.show_message(BoxIcon::error, texts::sheets_title, text);
        if (culprit) culprit->setFocus();
        return false;
    };

    exercise::SheetRequest request;
    request.count = count_->value();
    const std::string seed = seed_->text().trimmed().toStdString();
    const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), request.seed);
    if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
        return refuse(box_text(texts::cli_sheets_bad_seed + seed), seed_);
    request.base = form_.state().model;
    request.base_drive = form_.state().drive_item;
    for (std::size_t i = 0; i < 7; ++i)
        if (!ranges_[i]->text().trimmed().isEmpty())
            request.ranges.emplace_back(static_cast<Field>(i), ranges_[i]->text().toStdString());
    request.spread_percent = spread_->value();
    request.drive = std::array{exercise::DriveChoice::sine, exercise::DriveChoice::cosine,
                               exercise::DriveChoice::mixed}[std::size_t(std::clamp(drive_->currentIndex(), 0, 2))];
    request.digits = digits_->value();
    request.band_from_percent = band_from_->value();
    request.band_to_percent = band_to_->value();
    request.questions.clear();
    for (const auto& [q, box] : questions_)
        if (box->isChecked()) request.questions.push_back(q);
    if (request.questions.empty()) return refuse(qs(texts::sheets_no_question), questions_.front().second);
    request.tolerance_percent = tolerance_->value();
    if (!link_base_->text().trimmed().isEmpty()) request.link_base = link_base_->text().trimmed().toStdString();
    auto path_of = [](QLineEdit* edit) -> std::optional<std::string> {
        const QString p = edit->text().trimmed();
        return p.isEmpty() ? std::nullopt : std::optional<std::string>(p.toStdString());
    };
    request.sheets_path = path_of(out_sheets_);
    request.solutions_path = path_of(out_solutions_);
    request.csv_path = path_of(out_csv_);
    request.csv_form = csv_format_->currentIndex() == 1 ? exercise::CsvForm::machine : exercise::CsvForm::spreadsheet;
    request.moodle_path = path_of(out_moodle_);
    request.scorm_path = path_of(out_scorm_);
    request.page_zip = path_of(scorm_page_);
    if (request.scorm_path && !request.page_zip)
        request.page_zip = exercise::find_page_zip(QCoreApplication::applicationDirPath().toStdString());
    if (!request.sheets_path && !request.solutions_path && !request.csv_path && !request.moodle_path && !request.scorm_path)
        return refuse(qs(texts::sheets_no_output), out_sheets_);
    // Files that are there already are replaced only when the teacher says so.
    QStringList existing;
    for (const std::optional<std::string>& p :
         {request.sheets_path, request.solutions_path, request.csv_path, request.moodle_path, request.scorm_path})
        if (p && QFileInfo::exists(QString::fromStdString(*p))) existing << QString::fromStdString(*p);
    if (!existing.isEmpty() && !confirm_replace(existing)) return false;

    // The PDFs take about 20 ms a page: a progress dialog after its usual delay, whose Abbrechen
    // stops before anything is written.
    QProgressDialog progress(qs(texts::sheets_progress), qs(texts::sheets_cancel), 0, 1, this);
    progress.setObjectName(QStringLiteral("sheets_progress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    const exercise::Progress on_page = [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        // Until the dialog shows, setValue leaves the events alone: the window is kept painted here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !progress.wasCanceled();
    };
    const exercise::PdfMakers makers{exercise_sheets_pdf, solution_sheets_pdf, sheet_picture_png};

    exercise::SheetRun run;
    try {
        run = exercise::make_sheet_files(request, &makers, on_page);
    } catch (const Fault& fault) {
        return refuse(box_text(fault_report(fault)), nullptr);
    }
    progress.close();
    if (std::holds_alternative<exercise::SheetsStopped>(run)) return false;
    if (const auto* refusal = std::get_if<exercise::SheetRefusal>(&run)) {
        if (!refusal->field)
            return refuse(box_text(refusal->message), refusal->link_base ? link_base_ : refusal->scorm_page ? scorm_page_ : nullptr);
        const std::size_t i = static_cast<std::size_t>(*refusal->field);
        return refuse(box_text(sheets_filled_in(texts::sheets_bad_range, sheets_value_names[i]) + refusal->message),
                      ranges_[i]);
    }
    if (const std::optional<std::string> failed = exercise::write_sheet_files(std::get<std::vector<exercise::SheetFile>>(run), form_.read_only_question())) {
        form_.show_message(BoxIcon::error, texts::save_failed_title, box_text(*failed));
        return false;
    }
    remember();
    QStringList written;
    for (const exercise::SheetFile& f : std::get<std::vector<exercise::SheetFile>>(run)) written << QString::fromStdString(f.path);
    form_.show_message(BoxIcon::information, texts::sheets_title,
                       box_text(texts::sheets_done).arg(written.size()).arg(written.join(QLatin1Char('\n'))));
    return true;
}

bool SheetsDialog::confirm_replace(const QStringList& paths)
{
    const QString question = box_text(texts::sheets_replace_question).arg(paths.join(QLatin1Char('\n')));
    if (ask_) return ask_(question);
    QMessageBox box(QMessageBox::Question, qs(texts::sheets_title), question, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* replace = box.addButton(qs(texts::sheets_replace), QMessageBox::AcceptRole);
    box.addButton(qs(texts::sheets_cancel), QMessageBox::RejectRole);
    make_room_for_title(box);
    box.exec();
    return box.clickedButton() == replace;
}

void add_sheets_commands(MainWindow& form, Commands& commands)
{
    commands.add("sheets", [&form] {
        auto* dialog = new SheetsDialog(form);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

}  // namespace lumira
