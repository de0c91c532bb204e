// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/drawingsurface.h"

#include <QString>

#include <vector>

namespace kestro::test {

// Records every drawing call with its arguments and the state in force, so tests read the sheet as a list of
// lines, arcs and texts instead of pixels. A line of text is FontSize × 20 twips high (one point is 20 twips), and
// every character but the trailing blanks is half as wide.
class RecordingSurface : public DrawingSurface {
public:
    enum class Op { Cls, Line, Circle, Print, NewPage, EndDoc };

    struct Call {
        Op op = Op::Cls;
        // Line: the two corners. Circle: the centre in x1, y1. Print: the current position in x1, y1.
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        LineKind kind = LineKind::Plain;
        float radius = 0;
        float start = 0;
        float end = 0;
        QString text;
        OleColor colour = 0; // the line's colour, or ForeColor for arcs and texts
        int drawWidth = 0;
        int drawStyle = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
    };

    std::vector<Call> calls;

    std::vector<Call> of(Op op) const;
    std::vector<Call> lines(LineKind kind) const;
    std::vector<QString> texts() const;

protected:
    void clear() override;
    void drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind) override;
    void drawArc(float cx, float cy, float radius, float start, float end) override;
    double drawText(double x, double y, const QString& text) override;
    double textWidth(const QString& text) override;
    void newPage() override;
    void endDoc() override;

private:
    Call withState(Op op, OleColor colour) const;
};

} // namespace kestro::test
