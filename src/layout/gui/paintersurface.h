// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/drawingsurface.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

class QPainter;

namespace kestro {

// A DrawingSurface on a QPainter: the preview image, a printer or a PDF. Twips become device units by one factor:
// 1 / twips-per-pixel for the preview (the renderers apply the zoom), resolution / 1440 on paper, where the
// painter's origin is the corner of the printable area. A painter clipped to a rectangle draws the same pixels there as
// it would unclipped, so a picture can be drawn piece by piece. Straight lines are drawn without antialiasing so that
// 1-pixel frames stay crisp; arcs and texts are smooth. Fonts and laid-out texts are kept between surfaces, so a redraw
// of an unchanged sheet shapes no text again.
class PainterSurface final : public DrawingSurface {
public:
    PainterSurface(QPainter& painter, double devicePixelsPerTwip, OleColor background);

    // The pages ended so far.
    int pagesEnded() const { return m_pagesEnded; }

protected:
    void clear() override;
    void drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind) override;
    void drawArc(float cx, float cy, float radius, float start, float end) override;
    double drawText(double x, double y, const QString& text) override;
    double textWidth(const QString& text) override;
    void newPage() override;
    void endDoc() override;

private:
    QPointF toDevice(double x, double y) const;
    QPoint toPixel(double x, double y) const;
    const QColor& colourOf(OleColor colour);
    int penWidth() const;
    void usePen(OleColor colour);
    void fillStroke(QPoint from, QPoint to, const QColor& colour);
    void startPendingPage();

    QPainter& m_painter;
    double m_scale;
    QColor m_background;
    // Point sizes are converted for the device's own logical DPI, so every device shows the same twips.
    double m_pointScale = 1.0;
    bool m_paged = false;
    OleColor m_lastColour = 0;
    QColor m_lastResolved;
    QPen m_pen;
    OleColor m_penColour = 0;
    int m_penWidth = -1;
    int m_penStyle = -1;
    bool m_pageEnded = false;
    int m_pagesEnded = 0;
    std::optional<QRectF> m_clip; // the painter's clip, in its own coordinates
};

// An image for the preview whose logical DPI is that of its twips per pixel, so that point sizes on it come out right;
// its size in pixels is the screen's (ScreenMetrics::pixelSize).
QImage MakePreviewImage(QSize pixels, double twipsPerPixel);

// How wide a text is on paper, in twips, as Print draws it (trailing blanks take no room).
double TextWidthTwips(const QString& fontName, double pointSize, bool bold, bool italic, const QString& text);

} // namespace kestro
