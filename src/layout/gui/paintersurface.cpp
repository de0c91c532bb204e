// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/gui/paintersurface.h"

#include "base/numbertext.h"
#include "base/units.h"
#include "platform/gui/qtcolour.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kestro {

namespace {

// The patterns of the non-solid styles in pixels of the preview, dash and gap alternating. On paper they keep the
// lengths they have on the sheet at 100 %, where a pixel is 15 twips (a 96-dpi screen), so that a dashed line on
// paper looks as it does in the preview instead of shrinking with the printer's dots.
QList<qreal> DashPattern(int drawStyle)
{
    switch (drawStyle) {
    case kDrawStyleDash:
        return {4, 2};
    case kDrawStyleDot:
        return {1, 2};
    case kDrawStyleDashDot:
        return {4, 2, 1, 2};
    case kDrawStyleDashDotDot:
        return {4, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

constexpr double kPreviewPixelTwips = 15;

// Qt counts arcs in sixteenths of a degree, counter-clockwise from 3 o'clock, as the surface does in radians.
int SixteenthsOfDegree(double radians)
{
    return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * 16.0));
}

struct FontKey {
    QString name;
    double pointSize; // as requested from the device
    bool bold;
    bool italic;
    int dpi;

    bool operator==(const FontKey&) const = default;
};

struct PreparedFont {
    FontKey key;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, QStaticText> texts;
};

// Fonts and laid-out texts shared by all surfaces of one thread: print jobs and exports run beside the window's
// thread, which keeps drawing the preview meanwhile. The window's thread's is emptied when the application ends,
// before the font system goes; another thread's when the thread ends.
class FontCache {
public:
    static FontCache& instance()
    {
        thread_local FontCache cache;
        static const bool registered = [] {
            qAddPostRoutine([] { instance().clear(); });
            return true;
        }();
        Q_UNUSED(registered);
        return cache;
    }

    PreparedFont& find(const FontKey& key, QPaintDevice* device)
    {
        if (m_last && m_last->key == key)
            return *m_last;
        const auto it = std::ranges::find_if(m_fonts, [&key](const auto& font) { return font->key == key; });
        if (it != m_fonts.end()) {
            m_last = it->get();
            return *m_last;
        }
        if (m_fonts.size() >= kMaxFonts)
            m_fonts.clear();
        QFont requested(key.name);
        requested.setPointSizeF(key.pointSize);
        requested.setBold(key.bold);
        requested.setItalic(key.italic);
        // Resolved for the device, so that texts are laid out at its resolution and not the screen's.
        const QFont font(requested, device);
        m_fonts.push_back(std::make_unique<PreparedFont>(PreparedFont{key, font, QFontMetricsF(font, device), {}}));
        m_last = m_fonts.back().get();
        return *m_last;
    }

    static const QStaticText& laidOut(PreparedFont& prepared, const QString& text)
    {
        if (const auto it = prepared.texts.constFind(text); it != prepared.texts.cend())
            return *it;
        if (prepared.texts.size() >= kMaxTextsPerFont)
            prepared.texts.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), prepared.font);
        return *prepared.texts.insert(text, laid);
    }

private:
    void clear()
    {
        m_fonts.clear();
        m_last = nullptr;
    }

    static constexpr std::size_t kMaxFonts = 256;
    static constexpr qsizetype kMaxTextsPerFont = 1024;

    std::vector<std::unique_ptr<PreparedFont>> m_fonts;
    PreparedFont* m_last = nullptr;
};

} // namespace

QImage MakePreviewImage(QSize pixels, double twipsPerPixel)
{
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(DotsPerMetre(DotsPerInch(twipsPerPixel))));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

double TextWidthTwips(const QString& fontName, double pointSize, bool bold, bool italic, const QString& text)
{
    // Measured where a pixel is a twip, so the widths are those of paper and not of the screen's pixel grid.
    static QImage twips = MakePreviewImage(QSize(1, 1), 1.0);
    QFont requested(fontName);
    requested.setPointSizeF(pointSize);
    requested.setBold(bold);
    requested.setItalic(italic);
    const QFont font(requested, &twips);
    return QFontMetricsF(font, &twips).horizontalAdvance(TrimTrailingBlanks(text).toString());
}

PainterSurface::PainterSurface(QPainter& painter, double devicePixelsPerTwip, OleColor background)
    : m_painter(painter)
    , m_scale(devicePixelsPerTwip)
    , m_background(ResolveColour(background))
{
    if (const QPaintDevice* device = painter.device()) {
        if (device->logicalDpiY() > 0)
            m_pointScale = kTwipsPerInch * devicePixelsPerTwip / device->logicalDpiY();
        m_paged = dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
    }
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (painter.hasClipping())
        m_clip = painter.clipBoundingRect();
}

QPointF PainterSurface::toDevice(double x, double y) const
{
    return QPointF(x * m_scale, y * m_scale);
}

QPoint PainterSurface::toPixel(double x, double y) const
{
    return toDevice(x, y).toPoint();
}

void PainterSurface::startPendingPage()
{
    if (!m_painter.isActive())
        throw SurfaceError("the drawing device is not open");
    if (!m_pageEnded)
        return;
    m_pageEnded = false;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_painter.device());
    if (paged && !paged->newPage())
        throw SurfaceError("the printer refused a new page");
}

const QColor& PainterSurface::colourOf(OleColor colour)
{
    if (colour != m_lastColour || !m_lastResolved.isValid()) {
        m_lastColour = colour;
        m_lastResolved = ResolveColour(colour);
    }
    return m_lastResolved;
}

int PainterSurface::penWidth() const
{
    return std::max(DrawWidth, 1);
}

void PainterSurface::usePen(OleColor colour)
{
    const int width = penWidth();
    const int style = width == 1 ? DrawStyle : kDrawStyleSolid;
    if (colour != m_penColour || width != m_penWidth || style != m_penStyle) {
        QList<qreal> pattern = DashPattern(style);
        const Qt::PenCapStyle cap = pattern.isEmpty() ? Qt::RoundCap : Qt::FlatCap;
        m_pen = QPen(QBrush(colourOf(colour)), width, Qt::SolidLine, cap, Qt::RoundJoin);
        if (!pattern.isEmpty()) {
            // The pattern counts in pen widths, which patterned lines keep at 1.
            const double devicePerPixel = m_paged ? kPreviewPixelTwips * m_scale : 1.0;
            for (qreal& length : pattern)
                length *= devicePerPixel;
            m_pen.setDashPattern(pattern);
        }
        m_penColour = colour;
        m_penWidth = width;
        m_penStyle = style;
    }
    m_painter.setPen(m_pen);
}

// A solid horizontal or vertical stroke as a filled pixel rectangle: the same pixels as the pen would set, at a
// fraction of the cost, which matters for a fine grid. Wide strokes get square ends so box corners close.
void PainterSurface::fillStroke(QPoint from, QPoint to, const QColor& colour)
{
    const int width = penWidth();
    const int before = width / 2;
    const int after = width - 1 - before;
    const QRect span = QRect(from, to).normalized();
    m_painter.fillRect(
        QRect(QPoint(span.left() - before, span.top() - before), QPoint(span.right() + after, span.bottom() + after)),
        colour);
}

void PainterSurface::clear()
{
    startPendingPage();
    const QPaintDevice* device = m_painter.device();
    m_painter.fillRect(QRect(0, 0, device->width(), device->height()), m_background);
}

void PainterSurface::drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind)
{
    startPendingPage();
    const QPoint from = toPixel(x1, y1);
    const QPoint to = toPixel(x2, y2);
    if (kind == LineKind::FilledBox) {
        // Both corners belong to the box, so even a dot smaller than a pixel shows as one.
        m_painter.fillRect(QRect(from, to).normalized(), colourOf(colour));
        if (penWidth() == 1)
            return;
    }
    const bool solid = penWidth() > 1 || DrawStyle == kDrawStyleSolid;
    const bool horizontal = from.y() == to.y();
    if (solid && (horizontal || (kind == LineKind::Plain && from.x() == to.x()))) {
        fillStroke(from, to, colourOf(colour));
        return;
    }
    if (solid && kind != LineKind::Plain) {
        const QColor& fill = colourOf(colour);
        fillStroke(from, QPoint(to.x(), from.y()), fill);
        fillStroke(QPoint(from.x(), to.y()), to, fill);
        fillStroke(from, QPoint(from.x(), to.y()), fill);
        fillStroke(QPoint(to.x(), from.y()), to, fill);
        return;
    }
    usePen(colour);
    if (kind == LineKind::Plain || horizontal) {
        m_painter.drawLine(from, to);
        return;
    }
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(QPointF(from), QPointF(to)).normalized());
}

// The arc's ends land on the pixels that straight lines through them are drawn on, so that the corners of a rounded
// frame meet its edges without a step at any scale: centre and radius are taken in whole pixels, the radius on the
// side of the centre the arc lies on. It is drawn smoothly, and centred as the straight lines of its width are.
void PainterSurface::drawArc(float cx, float cy, float radius, float start, float end)
{
    startPendingPage();
    usePen(ForeColor);
    const double middle = (double(start) + double(end)) / 2;
    const QPoint centre = toPixel(cx, cy);
    const int rx =
        std::cos(middle) >= 0 ? toPixel(cx + radius, cy).x() - centre.x() : centre.x() - toPixel(cx - radius, cy).x();
    const int ry =
        std::sin(middle) >= 0 ? centre.y() - toPixel(cx, cy - radius).y() : toPixel(cx, cy + radius).y() - centre.y();
    // A stroke of odd width covers a pixel's middle, one of even width is centred on a pixel's edge (fillStroke).
    const double offset = penWidth() % 2 == 1 ? 0.5 : 0.0;
    const QRectF bounds(centre.x() - rx + offset, centre.y() - ry + offset, 2.0 * rx, 2.0 * ry);
    const int from = SixteenthsOfDegree(start);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.drawArc(bounds, from, SixteenthsOfDegree(end) - from);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

double PainterSurface::drawText(double x, double y, const QString& text)
{
    startPendingPage();
    // A font of no size draws nothing and takes no room.
    if (!(FontSize > 0))
        return 0;
    QPaintDevice* device = m_painter.device();
    PreparedFont& prepared = FontCache::instance().find(
        {FontName, FontSize * m_pointScale, FontBold, FontItalic, device->logicalDpiY()}, device);
    m_painter.setFont(prepared.font);
    m_painter.setPen(colourOf(ForeColor));
    m_penWidth = -1;
    const QPointF topLeft = toDevice(x, y);
    // Leaving out the blanks that draw nothing spares their shaping.
    const QString visible = TrimTrailingBlanks(text).toString();
    if (m_paged) {
        // Printers and PDF lay the text out for their own resolution.
        m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + prepared.metrics.ascent()), visible);
    } else if (!visible.isEmpty()) {
        const QStaticText& laid = FontCache::laidOut(prepared, visible);
        // A text wholly outside the clip is left out; its glyphs may reach up to a line's height beyond its box.
        const double reach = prepared.metrics.height();
        if (!m_clip || QRectF(topLeft, laid.size()).adjusted(-reach, -reach, reach, reach).intersects(*m_clip))
            m_painter.drawStaticText(topLeft, laid);
    }
    return prepared.metrics.height() / m_scale;
}

double PainterSurface::textWidth(const QString& text)
{
    return TextWidthTwips(FontName, FontSize, FontBold, FontItalic, text);
}

void PainterSurface::newPage()
{
    m_pageEnded = true;
    ++m_pagesEnded;
}

void PainterSurface::endDoc()
{
    m_pageEnded = false;
    if (!m_painter.isActive() || !m_paged)
        return;
    if (!m_painter.end())
        throw SurfaceError("the printer could not finish the document");
}

} // namespace kestro
