#include "display_list.h"

#include <algorithm>

#include "client_area.h"

namespace lumira {

namespace {

// A line starts at the current position; the target is moved there only when it is elsewhere,
// so that a polyline reaches it as one run of LineTo calls (a dotted pen keeps its phase).
void line_to(Canvas& c, int x1, int y1, int x2, int y2)
{
    if (c.state().x != x1 || c.state().y != y1) c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

bool covers_client_area(const CanvasState& s, int x1, int y1, int x2, int y2)
{
    return s.brush_style == BrushStyle::bsSolid && std::min(x1, x2) <= 0 && std::min(y1, y2) <= 0 &&
           std::max(x1, x2) >= client_width && std::max(y1, y2) >= client_height;
}

}  // namespace

void replay_op(const Op& op, Canvas& target)
{
    target.set_tools(op.state);
    switch (op.kind) {
    case OpKind::move: target.MoveTo(op.x1, op.y1); break;
    case OpKind::line: line_to(target, op.x1, op.y1, op.x2, op.y2); break;
    case OpKind::text: target.TextOut(op.x1, op.y1, op.text); break;
    case OpKind::rectangle: target.Rectangle(op.x1, op.y1, op.x2, op.y2); break;
    case OpKind::ellipse: target.Ellipse(op.x1, op.y1, op.x2, op.y2); break;
    case OpKind::background: target.repaint_background(op.colour); break;
    case OpKind::label: target.repaint_label(op.x1, op.y1, op.text, op.colour); break;
    case OpKind::pause: break;
    }
}

void replay(const std::vector<Op>& ops, Canvas& target)
{
    for (const Op& op : ops) replay_op(op, target);
}

int DisplayList::text_width(std::string_view s) const
{
    return device_ ? device_->text_width(s) : RecordingCanvas::text_width(s);
}

Canvas& DisplayList::synced_device()
{
    device_->set_tools(state());
    return *device_;
}

void DisplayList::draw_background(Colour window)
{
    clear_log();
    RecordingCanvas::draw_background(window);
    if (device_) synced_device().repaint_background(window);
}

void DisplayList::draw_label(int x, int y, std::string_view s, Colour font)
{
    RecordingCanvas::draw_label(x, y, s, font);
    if (device_) synced_device().repaint_label(x, y, s, font);
}

void DisplayList::on_move(int x, int y)
{
    RecordingCanvas::on_move(x, y);
    if (device_) synced_device().MoveTo(x, y);
}

void DisplayList::draw_line(int x1, int y1, int x2, int y2)
{
    RecordingCanvas::draw_line(x1, y1, x2, y2);
    if (device_) line_to(synced_device(), x1, y1, x2, y2);
}

void DisplayList::draw_text(int x, int y, std::string_view s)
{
    RecordingCanvas::draw_text(x, y, s);
    if (device_) synced_device().TextOut(x, y, s);
}

void DisplayList::draw_rectangle(int x1, int y1, int x2, int y2)
{
    if (covers_client_area(state(), x1, y1, x2, y2)) clear_log();
    RecordingCanvas::draw_rectangle(x1, y1, x2, y2);
    if (device_) synced_device().Rectangle(x1, y1, x2, y2);
}

void DisplayList::draw_ellipse(int x1, int y1, int x2, int y2)
{
    RecordingCanvas::draw_ellipse(x1, y1, x2, y2);
    if (device_) synced_device().Ellipse(x1, y1, x2, y2);
}

}  // namespace lumira
