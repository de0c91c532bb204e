// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recordingsurface.h"

#include "base/numbertext.h"
#include "base/units.h"

namespace kestro::test {

// Turns each drawing call into an entry appended to one list, which the query methods then filter
// into copies, in drawing order. The drawing overrides start from a snapshot of pen and font taken
// here, then add their own coordinates or text, so later property changes leave recorded entries
// alone. Measuring text records nothing.
RecordingSurface::Call RecordingSurface::withState(Op op, OleColor colour) const
{
    Call call;
    call.op = op;
    call.colour = colour;
    call.drawWidth = DrawWidth;
    call.drawStyle = DrawStyle;
    call.fontName = FontName;
    call.fontSize = FontSize;
    call.bold = FontBold;
    call.italic = FontItalic;
    return call;
}

std::vector<RecordingSurface::Call> RecordingSurface::of(Op op) const
{
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.op == op)
            found.push_back(call);
    }
    return found;
}

std::vector<RecordingSurface::Call> RecordingSurface::lines(LineKind kind) const
{
    std::vector<Call> found;
    for (const Call& call : calls) {
        // The op test matters because kind defaults to Plain, so without it arcs and texts would
        // count as plain lines.
        if (call.op == Op::Line && call.kind == kind)
            found.push_back(call);
    }
    return found;
}

std::vector<QString> RecordingSurface::texts() const
{
    std::vector<QString> found;
    for (const Call& call : calls) {
        if (call.op == Op::Print)
            found.push_back(call.text);
    }
    return found;
}

// Appends a marker and keeps the earlier entries, so queries still return what was drawn before
// the clear.
void RecordingSurface::clear()
{
    calls.push_back(withState(Op::Cls, ForeColor));
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind)
{
    Call call = withState(Op::Line, colour);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.kind = kind;
    calls.push_back(call);
}

void RecordingSurface::drawArc(float cx, float cy, float radius, float start, float end)
{
    Call call = withState(Op::Circle, ForeColor);
    call.x1 = cx;
    call.y1 = cy;
    call.radius = radius;
    call.start = start;
    call.end = end;
    calls.push_back(call);
}

double RecordingSurface::textWidth(const QString& text)
{
    // At size 10, "ab" followed by blanks gives 2 × 10 × 20 / 2 = 200 twips.
    return double(TrimTrailingBlanks(text).size()) * FontSize * kTwipsPerPoint / 2;
}

double RecordingSurface::drawText(double x, double y, const QString& text)
{
    Call call = withState(Op::Print, ForeColor);
    call.x1 = x;
    call.y1 = y;
    call.text = text;
    calls.push_back(call);
    // The result is the line height, 200 twips at size 10, whatever the text, even when empty.
    return FontSize * kTwipsPerPoint;
}

void RecordingSurface::newPage()
{
    calls.push_back(withState(Op::NewPage, ForeColor));
}

void RecordingSurface::endDoc()
{
    calls.push_back(withState(Op::EndDoc, ForeColor));
}

} // namespace kestro::test
