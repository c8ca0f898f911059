#include "devices/qt_text.h"
#include "window/exercise/exercise_sheets.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QStyle>

#include <algorithm>
#include <functional>

#include "devices/painter/painter_canvas.h"
#include "devices/raster/palette_image.h"
#include "devices/window_font.h"
#include "diagrams/display_list.h"
#include "diagrams/qr_code.h"
#include "diagrams/svg_canvas.h"
#include "diagrams/colours.h"
#include "language/texts.h"
#include "model/number_format.h"
#include "program/control_places.h"
#include "program/program.h"
#include "program/scenario_state.h"
#include "scenario/link_fragment.h"
#include "window/export/picture_export.h"

namespace lumira {

namespace {

// Page units: 1/96 inch, the picture's logical pixels at 100 %. A4 is 794 × 1123 of them.
constexpr int page_width = 794, page_height = 1123;
constexpr int margin = 48;
// The characteristic and u(t) stand in the picture's left column, at this scale; the questions
// and the QR code to the right of it.
constexpr int column_width = 358;
constexpr double column_scale = 0.75;
constexpr int questions_left = margin + int(column_width * column_scale) + 24;
constexpr int qr_module = 3;
// The quiz's pictures: zlib level 3 (Qt's quality 67) compresses them three times as fast as
// the default level and leaves them a little larger.
constexpr int sheet_png_quality = 67;

std::string replaced(std::string text, std::initializer_list<std::string> values)
{
    int n = 1;
    for (const std::string& v : values) {
        const std::string mark = "%" + std::to_string(n++);
        if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), v);
    }
    return text;
}

ProgramState state_of(const exercise::Variant& v)
{
    ProgramState state;
    apply_scenario(exercise::scenario_of(v), state);
    return state;
}

// The picture of a state on paper, its texts measured as the window measures them (the window
// font's own widths, without drawing a pixel).
std::vector<Op> paper_picture(ProgramState state)
{
    SvgCanvas measure;
    DisplayList list(&measure);
    draw_picture(list, state);
    return on_paper(list.ops(), state.colours, PaperInk::colour);
}

// The characteristic and u(t) only: nothing of i(t) or of the analysis is drawn, so nothing of
// it is in a sheet either.
std::vector<Op> sheet_column(const exercise::Variant& v)
{
    ProgramState state = state_of(v);
    state.flags.show_i_curve = false;
    std::vector<Op> column;
    for (const Op& op : paper_picture(state)) {
        const int right = op.kind == OpKind::line || op.kind == OpKind::rectangle || op.kind == OpKind::ellipse
                              ? std::max(op.x1, op.x2)
                              : op.x1;
        if (op.kind != OpKind::background && right < column_width) column.push_back(op);
    }
    return column;
}

// The field values and the chosen drive as texts where their controls stand, as a printed
// handout shows them: the solutions' picture shows the whole state, not empty fields.
void draw_control_texts(PainterCanvas& canvas, const ProgramState& state)
{
    Colours paper;
    set_paper_colours(PaperInk::colour, paper);
    canvas.set_font_colour(paper.window_font);
    canvas.set_brush_style(BrushStyle::bsClear);
    const ControlPlace* group = control_place("rg_x");
    const QStyle* style = QApplication::style();
    const int radio_inset = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                            style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    Params model = state.model;
    int item = 0, field = 0;
    for (const ControlPlace& p : control_places()) {
        if (p.kind == ControlKind::field) {
            control_text(canvas, QRectF(p.left, p.top, p.width, p.height), 3,
                         qs(" " + format_e5(parameter_of(model, Field(field++)))));
        } else if (p.kind == ControlKind::radio && group) {
            if (item++ == state.drive_item)
                control_text(canvas, QRectF(group->left + p.left, group->top + p.top, p.width, p.height), radio_inset,
                             qs(state.drive_item == 0 ? texts::drive_sine : texts::drive_cosine));
        }
    }
}

QFont font_of(int pixels, bool bold = false)
{
    QFont f = window_font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A block of text at (x, y), wrapped to `width`; returns the y below it.
int text_block(QPainter& p, int x, int y, int width, const QString& text, const QFont& font)
{
    p.setFont(font);
    p.setPen(Qt::black);
    QRect box;  // laid out once: drawn and measured in one go
    p.drawText(QRect(x, y, width, 2000), Qt::TextWordWrap | Qt::TextWrapAnywhere, text, &box);
    return box.bottom() + 1;
}

// The header of a page: the title, the variant and its seed, the element and the drive.
int page_header(QPainter& p, const exercise::Variant& v, std::size_t count, const QString& title)
{
    int y = text_block(p, margin, margin, page_width - 2 * margin, title, font_of(18, true)) + 6;
    y = text_block(p, margin, y, page_width - 2 * margin,
                   qs(replaced(std::string(texts::exercise_sheet_variant),
                               {std::to_string(v.k), std::to_string(count), std::to_string(v.seed)})),
                   font_of(12)) + 10;
    // The values as the language writes them, with proper units (A/V⁴, not the window's labels).
    QString element = qs(texts::exercise_sheet_element);
    for (std::size_t k = 2; k < 7; ++k) element += QStringLiteral("\n    ") + qs(exercise::sheet_value_line(v, k));
    y = text_block(p, margin, y, page_width - 2 * margin, element, font_of(12)) + 6;
    QString drive = qs(texts::exercise_sheet_drive) + qs(v.drive_item == 0 ? texts::drive_sine : texts::drive_cosine);
    for (std::size_t k = 0; k < 2; ++k) drive += QStringLiteral("\n    ") + qs(exercise::sheet_value_line(v, k));
    return text_block(p, margin, y, page_width - 2 * margin, drive, font_of(12)) + 12;
}

// One page per variant through `page` into a PDF; the PDF's bytes, or nothing when the progress
// said stop.
std::optional<std::string> pdf_pages(std::size_t pages, const QString& title,
                                     const std::function<void(QPainter&, std::size_t)>& page,
                                     const exercise::Progress& progress)
{
    const int total = static_cast<int>(pages);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(96);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("lumira"));
    QPainter painter(&pdf);
    for (std::size_t k = 0; k < pages; ++k) {
        if (k > 0) pdf.newPage();
        painter.save();
        page(painter, k);
        painter.restore();
        if (progress && !progress(static_cast<int>(k) + 1, total)) {
            painter.end();
            return std::nullopt;
        }
    }
    painter.end();
    return buffer.data().toStdString();
}

// "3.  Klirrfaktor von i ( t )  =  ________ %", or with the value where the solution is shown.
QString question_line(std::size_t n, const exercise::Question& q, const exercise::Solution& s, bool with_value)
{
    const QString label = qs(exercise::question_label(q));
    return QStringLiteral("%1.  %2  =  %3 %4")
        .arg(n)
        .arg(label, with_value ? qs(exercise::sheet_solution_text(s)) : QStringLiteral("______________"), qs(s.unit));
}

}  // namespace

std::optional<std::string> exercise_sheets_pdf(const std::vector<exercise::Variant>& variants,
                                               const std::vector<exercise::Question>& questions,
                                               const std::optional<std::string>& link_base,
                                               const exercise::Progress& progress)
{
    const QString title = qs(texts::exercise_sheet_title);
    return pdf_pages(variants.size(), title, [&](QPainter& p, std::size_t k) {
        const exercise::Variant& v = variants[k];
        const int top = page_header(p, v, variants.size(), title);
        const std::vector<Op> column = sheet_column(v);
        p.save();
        p.translate(margin, top);
        {
            PainterCanvas canvas(p, column_scale);
            replay(column, canvas);
        }
        p.restore();
        // The questions beside the diagrams.
        const int x = questions_left;
        int y = text_block(p, x, top, page_width - margin - x, qs(texts::exercise_sheet_asked), font_of(13, true)) + 8;
        const std::vector<exercise::Solution> units = exercise::solve(v, questions);  // for the units only
        for (std::size_t q = 0; q < questions.size(); ++q)
            y = text_block(p, x, y, page_width - margin - x, question_line(q + 1, questions[q], units[q], false),
                           font_of(12)) + 10;
        // The variant in the browser edition: its link as a QR code and as text.
        if (link_base) {
            const std::string link = exercise::variant_link(*link_base, v);
            // In the page's own coordinates: a square moved by a transform is written to the PDF
            // with that transform around it, each of the hundreds of them.
            std::optional<int> side;
            {
                PainterCanvas canvas(p, 1.0);
                canvas.set_area(page_width, page_height);
                side = draw_qr_code(canvas, x, y + 12, qr_module, link);
            }
            if (side) text_block(p, x, y + 12 + *side + 4, page_width - margin - x, qs(link), font_of(9));
        }
    }, progress);
}

int sheet_qr_code_room() { return page_width - margin - questions_left; }

int sheet_qr_code_module() { return qr_module; }

std::string sheet_picture_png(const exercise::Variant& v)
{
    const std::vector<Op> column = sheet_column(v);
    int bottom = 0;
    for (const Op& op : column) bottom = std::max({bottom, op.y1, op.y2});
    QImage image(column_width, bottom + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // On the image itself: its lines are filled straight into the pixels.
        PainterCanvas canvas(image, 1.0);
        replay(column, canvas);
    }
    // A few colours only: as a palette image the PNG is a fraction of the size.
    const QImage few = palette_image(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(sheet_png_quality);
    writer.write(few);
    return bytes.toStdString();
}

std::optional<std::string> solution_sheets_pdf(const std::vector<exercise::Variant>& variants,
                                               const std::vector<exercise::Question>& questions,
                                               const exercise::Progress& progress)
{
    const QString title = qs(texts::exercise_solutions_title);
    return pdf_pages(variants.size(), title, [&](QPainter& p, std::size_t k) {
        const exercise::Variant& v = variants[k];
        int y = page_header(p, v, variants.size(), title);
        const std::vector<exercise::Solution> solutions = exercise::solve(v, questions);
        for (std::size_t q = 0; q < questions.size(); ++q)
            y = text_block(p, margin, y, page_width - 2 * margin, question_line(q + 1, questions[q], solutions[q], true),
                           font_of(12)) + 6;
        const double scale = double(page_width - 2 * margin) / client_width;
        p.save();
        p.translate(margin, y + 12);
        {
            PainterCanvas canvas(p, scale);
            const ProgramState state = state_of(v);
            replay(paper_picture(state), canvas);
            draw_control_texts(canvas, state);
        }
        p.restore();
    }, progress);
}

}  // namespace lumira
