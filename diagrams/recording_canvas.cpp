#include "recording_canvas.h"

namespace lumira {

int code_points(std::string_view s)
{
    int n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

int RecordingCanvas::text_width(std::string_view s) const { return 6 * code_points(s); }

void RecordingCanvas::record_pause(int ms) { log(OpKind::pause, ms, 0, 0, 0); }

std::vector<Op> RecordingCanvas::of_kind(OpKind kind) const
{
    std::vector<Op> out;
    for (const Op& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

const Op* RecordingCanvas::find_text(std::string_view s) const
{
    for (const Op& op : ops_)
        if (op.kind == OpKind::text && op.text == s) return &op;
    return nullptr;
}

void RecordingCanvas::draw_background(Colour window) { log(OpKind::background, 0, 0, 0, 0, {}, window); }
void RecordingCanvas::draw_label(int x, int y, std::string_view s, Colour font)
{
    log(OpKind::label, x, y, 0, 0, s, font);
}
void RecordingCanvas::on_move(int x, int y) { log(OpKind::move, x, y, 0, 0); }
void RecordingCanvas::draw_line(int x1, int y1, int x2, int y2) { log(OpKind::line, x1, y1, x2, y2); }
void RecordingCanvas::draw_text(int x, int y, std::string_view s) { log(OpKind::text, x, y, 0, 0, s); }
void RecordingCanvas::draw_rectangle(int x1, int y1, int x2, int y2) { log(OpKind::rectangle, x1, y1, x2, y2); }
void RecordingCanvas::draw_ellipse(int x1, int y1, int x2, int y2) { log(OpKind::ellipse, x1, y1, x2, y2); }

void RecordingCanvas::log(OpKind kind, int x1, int y1, int x2, int y2, std::string_view s, Colour colour)
{
    ops_.push_back(Op{kind, x1, y1, x2, y2, std::string(s), colour, state()});
}

}  // namespace lumira
