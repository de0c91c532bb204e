// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace kestro {

enum class LineKind { Plain, Box, FilledBox };

// Values of DrawStyle; the patterns take effect only with DrawWidth 1.
inline constexpr int kDrawStyleSolid = 0;
inline constexpr int kDrawStyleDash = 1;
inline constexpr int kDrawStyleDot = 2;
inline constexpr int kDrawStyleDashDot = 3;
inline constexpr int kDrawStyleDashDotDot = 4;

// Raised by a surface whose device refuses an operation (a printer that cannot start a page or finish the job).
class SurfaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preview picture and the printer, drawn through one set of operations. Coordinates are twips from the
// surface's top-left corner (on paper, the corner of the printable area). The state persists between calls; the
// public operations capture it and hand everything to the protected primitives that a back-end implements.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    double CurrentX = 0; // twips
    double CurrentY = 0; // twips
    OleColor ForeColor = kSystemWindowText;
    QString FontName;
    double FontSize = 9; // points
    bool FontBold = false;
    bool FontItalic = false;
    int DrawWidth = 1; // device pixels: screen pixels or printer dots
    int DrawStyle = kDrawStyleSolid;

    // Clears to the background colour and puts the text position back at the corner.
    void Cls()
    {
        clear();
        CurrentX = 0;
        CurrentY = 0;
    }

    // Without a colour the current ForeColor is used. A box whose two y values are equal is a horizontal line.
    void Line(float x1, float y1, float x2, float y2, std::optional<OleColor> colour = std::nullopt,
              LineKind kind = LineKind::Plain)
    {
        drawLine(x1, y1, x2, y2, colour.value_or(ForeColor), kind);
    }

    // An arc from start to end, radians counter-clockwise as seen; 0 points to 3 o'clock, 1.57 to 12 o'clock.
    void Circle(float cx, float cy, float radius, float start, float end) { drawArc(cx, cy, radius, start, end); }

    // The top-left corner of the character cell goes to the current position; afterwards the position is at the
    // start of the next line.
    void Print(const QString& text)
    {
        const double lineHeight = drawText(CurrentX, CurrentY, text);
        CurrentX = 0;
        CurrentY += lineHeight;
    }

    // How wide the text is in twips at the current font, as on paper; trailing blanks take no room.
    double TextWidth(const QString& text) { return textWidth(text); }

    // Printer only. The page is ended lazily, so EndDoc right after NewPage adds no blank page.
    void NewPage() { newPage(); }
    void EndDoc() { endDoc(); }

protected:
    DrawingSurface() = default;

    virtual void clear() = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind) = 0;
    virtual void drawArc(float cx, float cy, float radius, float start, float end) = 0;
    // Returns the height of one line of the current font in twips.
    virtual double drawText(double x, double y, const QString& text) = 0;
    virtual double textWidth(const QString& text) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
};

// Sheet twips scaled by the zoom, computed in double and handed over in single precision.
inline float Zoomed(double twips, double zoom)
{
    return static_cast<float>(twips * zoom);
}

} // namespace kestro
