// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/gui/paintersurface.h"
#include "layout/outlines.h"
#include "layout/sheetfixture.h"
#include "platform/gui/qtcolour.h"
#include "support/fakes.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <functional>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// The preview is sized in the pixels of the screen, as the sheet view sizes it.
const FixedScreen kScreen;
// 15 twips at 96 dpi. It sets both the resolution of the test images and the scale of most
// surfaces below, and the two have to agree for sizes to match the screen.
const double kTwipsPerPixel = kScreen.twipsPerPixelX();

// Draws a complete preview the way the pixel tests need it. The zoom enlarges the image and the
// coordinates passed to the surface, while the surface's own scale stays at one pixel per 15
// twips.
QImage Render(const LabelDocument& document, const PreviewView& view)
{
    const SheetSize sheet = ProductOf(document).geometry.sheet;
    QImage image = MakePreviewImage(kScreen.pixelSize(sheet.width * view.ZoomFactor, sheet.height * view.ZoomFactor),
                                    kTwipsPerPixel);
    QPainter painter(&image);
    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, kSystemWindow);
    DrawPreviewSheet(surface, document, ProductOf(document), view);
    return image;
}

bool IsDark(QRgb pixel)
{
    // The low limit counts only nearly black pixels as ink, so a light grid line or a faintly
    // covered edge pixel is left out.
    return qGray(pixel) < 64;
}

TEST(PainterSurface, previewImageHasTheScreenResolution)
{
    const QImage image = MakePreviewImage(kScreen.pixelSize(11907 * 2, 16840 * 2), kTwipsPerPixel);
    // 23814 / 15 = 1587.6 and 33680 / 15 = 2245.3, so sizes are rounded to the nearest pixel.
    EXPECT_EQ(image.size(), QSize(1588, 2245));
    EXPECT_EQ(image.logicalDpiX(), 96);
    EXPECT_EQ(image.logicalDpiY(), 96);
}

TEST(PainterSurface, thinFrameIsOneCrispBlackPixel)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    document.Options.CuttingLine = 1;
    const QImage image = Render(document, ViewAt(2));
    const QRgb background = ResolveColour(kSystemWindow).rgb();
    // Label 1's box runs from (150, 150) to (4075, 2998) twips: pixels 10 to 272 across, 10 to 200 down.
    EXPECT_TRUE(IsDark(image.pixel(10, 100)));
    // 4075 / 15 = 271.7 and 2998 / 15 = 199.9 round up to 272 and 200. Cutting the fraction off
    // would move both edges by one pixel.
    EXPECT_TRUE(IsDark(image.pixel(272, 100)));
    EXPECT_TRUE(IsDark(image.pixel(100, 10)));
    EXPECT_TRUE(IsDark(image.pixel(100, 200)));
    // Both neighbours must be pure background, which a smoothed line or one lying between two
    // pixels would not leave.
    EXPECT_EQ(image.pixel(9, 100), background);
    EXPECT_EQ(image.pixel(11, 100), background);
    EXPECT_EQ(image.pixel(100, 100), background);
}

TEST(PainterSurface, zoomAndThickPenWidenTheFrame)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    document.Options.CuttingLine = 1;
    // A pen of 2 comes out four pixels wide below, so the pen grows with the zoom just as the
    // coordinates do.
    document.Options.RuledLineLen = 2;
    const QImage image = Render(document, ViewAt(3));
    // Inset 100 at 200 %: the left edge at 2 × 200 / 15 ≈ 26.7 pixels, four pixels wide.
    int dark = 0;
    // The range leaves several pixels of room on both sides of the edge, so a line that is too
    // wide is counted in full and not cut off at 4.
    for (int x = 20; x < 34; ++x)
        dark += IsDark(image.pixel(x, 300)) ? 1 : 0;
    EXPECT_EQ(dark, 4);
}

TEST(PainterSurface, cornerDotsShowEvenBelowOnePixel)
{
    LabelDocument document = SheetOf(A4_FD5_Short);
    document.Options.RuledLine = 1;
    document.Options.CuttingLineType = 1;
    const QImage image = Render(document, ViewAt(0));
    // The dot at (8038, 100) twips is a third of a pixel at 50 %.
    EXPECT_TRUE(IsDark(image.pixel(268, 3)));
}

TEST(PainterSurface, dashedCuttingLinesHaveGapsAndSolidOnesNone)
{
    for (const std::int16_t kind : {std::int16_t(2), std::int16_t(3)}) {
        LabelDocument document = SheetOf(A4_FD35_NoMargin);
        document.Options.RuledLine = 1;
        document.Options.CuttingLineType = kind;
        const QImage image = Render(document, ViewAt(2));
        // The boundary at y = 3048 twips, pixel row 203, between the first and the last corner column.
        int dark = 0;
        // 100 / 15 = 6.7 and 8150 / 15 = 543.3 give the first and last column, both included: 537
        // pixels.
        for (int x = 7; x <= 543; ++x)
            dark += IsDark(image.pixel(x, 203)) ? 1 : 0;
        // The solid line must fill all 537 pixels. The dashed one has to stay below 482, so at
        // least a tenth is gaps, yet above 200, so that a missing line does not pass as a dashed
        // one.
        if (kind == 2)
            EXPECT_EQ(dark, 543 - 7 + 1);
        else
            EXPECT_LT(dark, (543 - 7) * 9 / 10);
        EXPECT_GT(dark, 200) << kind;
    }
}

TEST(PainterSurface, redrawOfTheSameSheetGivesTheSamePixels)
{
    LabelDocument document = SheetOf(AOne_29151);
    for (int item = 0; item < kItemsPerLabel; ++item) {
        // Items alternate between the first two labels and each has its own offset and one of four
        // font styles, so the comparison covers varied text.
        EnableItem(document, 1 + item % 2, item, QStringLiteral("  ﾃｽﾄ テスト Test %1").arg(item), 1, 3.0f * item);
        document.ItemSettings[item % 2].FontStyle[item] = static_cast<std::int16_t>(item % 4);
    }
    PreviewView view = ViewAt(3);
    view.Grid = {1, 5, kSystemButtonFace};
    const QImage first = Render(document, view);
    const QImage second = Render(document, view);
    EXPECT_TRUE(first == second);
    // Guards the check above: if the items were not drawn at all, two equal pictures would prove
    // nothing.
    EXPECT_FALSE(first == Render(SheetOf(AOne_29151), view));
}

// A picture drawn piece by piece through clip rectangles (here tiles of an odd size, whose edges cut texts, arcs,
// dashes and the grid) has every pixel of the picture drawn whole, on a plain and on a scaled screen.
TEST(PainterSurface, aSheetDrawnInClippedPiecesIsTheSheetDrawnWhole)
{
    struct Case {
        LayoutFamily family;
        std::int16_t ruledLineLen;
        std::int16_t cuttingLineType;
    };
    // The cases mix sheet families, pen widths and solid, dashed and cross-shaped cutting lines,
    // since each can break differently at a clip edge.
    const Case cases[] = {{A4_FD5_Short, 0, 2}, {A4_FD35_TopMargin, 5, 3}, {AOne_29151, 0, 0}, {Hisago_OP874, 0, 0}};
    for (const Case& c : cases) {
        LabelDocument document = SheetOf(c.family);
        document.Options.RuledLineLen = c.ruledLineLen;
        document.Options.CuttingLineType = c.cuttingLineType;
        for (int label = 1; label <= document.LabelCount; ++label) {
            // Fills each item of each label, so that tile edges are bound to run through text.
            for (int item = 0; item < kItemsPerLabel; ++item) {
                EnableItem(document, label, item, QStringLiteral("ラベル%1 項目%2 Backup ＦＤ ｶﾅ").arg(label).arg(item),
                           1, 3.0f * item);
                document.ItemSettings[label - 1].FontSize[item] = 6.0f + float(item % 3);
                document.ItemSettings[label - 1].FontStyle[item] = static_cast<std::int16_t>(item % 4);
            }
        }
        for (const int zoomType : {1, 2, 3}) {
            for (const int ratio : {1, 2}) {
                SCOPED_TRACE(testing::Message()
                             << "family " << int(c.family) << ", zoom " << zoomType << ", ratio " << ratio);
                PreviewView view = ViewAt(zoomType);
                // A grid of one millimetre puts lines into each tile, many of them close to a
                // tile's edge.
                view.Grid = {1, 1, kSystemButtonFace};
                const SheetSize sheet = ProductOf(document).geometry.sheet;
                // The size in logical pixels. The images below get this times the ratio in device
                // pixels, while the clip rectangles stay in logical ones.
                const QSize size = kScreen.pixelSize(sheet.width * view.ZoomFactor, sheet.height * view.ZoomFactor);
                // Each call builds a new painter and surface, so a tile cannot rely on fonts, pens
                // or positions left by the one before. The whole sheet is drawn each time and only
                // the clip limits what arrives.
                const auto draw = [&](QImage& image, const std::optional<QRect>& clip) {
                    QPainter painter(&image);
                    if (clip)
                        painter.setClipRect(*clip);
                    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, kSystemWindow);
                    surface.ForeColor = kBlack;
                    DrawPreviewSheet(surface, document, ProductOf(document), view);
                };
                QImage whole = MakePreviewImage(size * ratio, kTwipsPerPixel);
                whole.setDevicePixelRatio(ratio);
                draw(whole, std::nullopt);
                QImage pieces = MakePreviewImage(size * ratio, kTwipsPerPixel);
                pieces.setDevicePixelRatio(ratio);
                // Red appears nowhere in the drawing, so a pixel that no tile paints shows up as a
                // difference from the whole picture.
                pieces.fill(Qt::red);
                // At 200 % an A4 sheet is 1588 × 2245 pixels, which makes 6 tiles across and 13
                // down. The last row of tiles starts at 2244 and holds a single row of pixels.
                for (int y = 0; y < size.height(); y += 187) {
                    for (int x = 0; x < size.width(); x += 293)
                        draw(pieces, QRect(x, y, 293, 187));
                }
                EXPECT_TRUE(pieces == whole);
            }
        }
    }
}

TEST(PainterSurface, printPutsTheCellTopAtTheCurrentPosition)
{
    QImage image = MakePreviewImage(QSize(400, 200), kTwipsPerPixel);
    QPainter painter(&image);
    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, Rgb(255, 255, 255));
    surface.Cls();
    surface.FontName = QStringLiteral("IPAGothic");
    surface.FontSize = 24;
    surface.ForeColor = kBlack;
    surface.CurrentX = 300;
    surface.CurrentY = 600;
    surface.Print(QStringLiteral("■■"));
    // The painter lets go of the image before its pixels are read.
    painter.end();

    // Print finishes the line: the position returns to the left edge, not to the 300 where the
    // text began, and moves down by one line height.
    EXPECT_EQ(surface.CurrentX, 0);
    // 24 points are 480 twips; the cell is a little taller than the em.
    EXPECT_GT(surface.CurrentY, 600 + 480);
    EXPECT_LT(surface.CurrentY, 600 + 480 * 1.5);
    // Starting from the far edges makes a picture without ink fail: top would stay 200 and left
    // 400, both beyond the upper limits below.
    int top = image.height();
    int left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image.pixel(x, y))) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
        }
    }
    EXPECT_GE(top, 600 / 15);
    // The ink has to begin between rows 40 and 71. Had the position been taken as the baseline,
    // the squares would start above row 40.
    EXPECT_LT(top, (600 + 480) / 15);
    EXPECT_GE(left, 300 / 15);
    // Eight pixels of slack allow for the blank margin inside the glyph's own cell.
    EXPECT_LT(left, 300 / 15 + 8);
}

// Returns the first column that holds ink, or -1 if the text leaves none. The text starts at 150
// twips, which is pixel 10.
int LeftmostDark(const QString& text)
{
    QImage image = MakePreviewImage(QSize(300, 60), kTwipsPerPixel);
    QPainter painter(&image);
    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, Rgb(255, 255, 255));
    surface.Cls();
    surface.FontName = QStringLiteral("IPAGothic");
    surface.FontSize = 12;
    surface.ForeColor = kBlack;
    surface.CurrentX = 150;
    surface.CurrentY = 150;
    surface.Print(text);
    painter.end();
    // Columns form the outer loop, so the first hit is the leftmost one and the search can stop
    // there.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (IsDark(image.pixel(x, y)))
                return x;
        }
    }
    return -1;
}

TEST(PainterSurface, leadingBlanksMoveTheTextTrailingOnesShowNothing)
{
    const int plain = LeftmostDark(QStringLiteral("ABC"));
    // At 8 pixels a blank, the 55 trailing ones reach far past the 300 pixel image. They must
    // neither wrap nor shift the visible letters.
    const int padded = LeftmostDark(QStringLiteral("  ABC") + QString(55, u' '));
    // Two half-width blanks of 12 points in IPAGothic are 12 points wide: 16 pixels at 96 dpi.
    EXPECT_GE(plain, 10);
    EXPECT_NEAR(padded - plain, 16, 1);
    EXPECT_EQ(LeftmostDark(QString(60, u' ')), -1);
}

// Measures how tall one printed square is, from the first row with ink to the last. The scale is
// passed apart from the image, so the two may disagree on purpose. Without any ink the result is
// 1, not 0.
int InkHeight(QImage image, double devicePixelsPerTwip)
{
    QPainter painter(&image);
    PainterSurface surface(painter, devicePixelsPerTwip, Rgb(255, 255, 255));
    surface.Cls();
    surface.FontName = QStringLiteral("IPAGothic");
    surface.FontSize = 30;
    surface.ForeColor = kBlack;
    surface.Print(QStringLiteral("■"));
    painter.end();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image.pixel(x, y))) {
                // Top is set once, at the first row with ink, while bottom moves on with each
                // later one.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return bottom - top + 1;
}

TEST(PainterSurface, textSizeFollowsTheTwipScaleWhateverTheDeviceResolution)
{
    const int matching = InkHeight(MakePreviewImage(QSize(100, 100), 12), 1.0 / 12);
    // The image claims 96 dpi while the scale means 120. 30 points are 600 twips, or 50 pixels at
    // this scale; a font sized by the image's resolution would come to only 40.
    const int screenDpi = InkHeight(MakePreviewImage(QSize(100, 100), 15), 1.0 / 12);
    const int halved = InkHeight(MakePreviewImage(QSize(100, 100), 24), 1.0 / 24);
    // Rules out a blank picture, whose height of 1 could otherwise satisfy the comparison of the
    // first two.
    EXPECT_GT(matching, 30);
    EXPECT_NEAR(screenDpi, matching, 1);
    EXPECT_NEAR(halved * 2, matching, 2);
}

// A white 200 × 200 pixel picture at 15 twips a pixel, drawn on by one call.
QImage Drawn(const std::function<void(DrawingSurface&)>& draw)
{
    QImage image = MakePreviewImage(QSize(200, 200), kTwipsPerPixel);
    QPainter painter(&image);
    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, Rgb(255, 255, 255));
    surface.Cls();
    surface.ForeColor = kBlack;
    draw(surface);
    painter.end();
    return image;
}

// A row gives the length of a horizontal line and shows its gaps; its thickness is read with
// DarkInColumn.
int DarkInRow(const QImage& image, int y)
{
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        dark += IsDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

int DarkInColumn(const QImage& image, int x)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        dark += IsDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

// Accepts ink up to one pixel away, because a curve need not hit the calculated point exactly. The
// point must lie at least one pixel inside the image.
bool DarkNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (IsDark(image.pixel(x + dx, y + dy)))
                return true;
        }
    }
    return false;
}

TEST(PainterSurface, arcsRunCounterClockwiseFromThreeOClock)
{
    struct Case {
        float start;
        float end;
        QPoint inked; // the middle of the quarter, 60 pixels from the centre at (100, 100)
    };
    // 900 twips are 60 pixels, and 60 × cos 45° = 42.4 gives the offset of 42. Rows count
    // downwards, so the first quarter, at the upper right, has the smaller y.
    const Case cases[] = {
        {0.0f, 1.57f, {142, 58}},
        {1.57f, 3.14f, {58, 58}},
        {3.14f, 4.71f, {58, 142}},
        {4.71f, 6.28f, {142, 142}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        const QImage image = Drawn([&c](DrawingSurface& s) { s.Circle(1500, 1500, 900, c.start, c.end); });
        // Ink in its own quarter and in none of the other three.
        for (const Case& other : cases) {
            const QPoint at = other.inked;
            // Compares in both directions: ink is required in the arc's own quarter and forbidden
            // in the others, so a full circle or a reversed arc fails.
            EXPECT_EQ(DarkNear(image, at.x(), at.y()), at == c.inked) << at.x() << ", " << at.y();
        }
    }
}

// Just past the end of each straight edge the corner's ink is still on that edge's own row or column, and no corner
// pokes out of the frame, whatever the zoom, the pen and the frame's position within a pixel.
TEST(PainterSurface, roundedCornersMeetTheirEdgesWithoutAStep)
{
    for (const double zoom : {0.5, 0.75, 1.0, 2.0}) {
        for (const int width : {1, 2, 4}) {
            for (const double shift : {0.0, 3.7, 8.2, 11.9}) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", width " << width << ", shift " << shift);
                const double left = 1003 + shift;
                // The factor 1.3 gives the top edge a different fraction of a pixel from the left
                // one, so that matching roundings in x and y cannot hide an error.
                const double top = 1011 + 1.3 * shift;
                const double right = left + 4026;
                const double bottom = top + 3856;
                // Large enough for the biggest case: at zoom 2 with the last shift the right edge
                // lies near pixel 672.
                QImage image = MakePreviewImage(QSize(700, 700), kTwipsPerPixel);
                QPainter painter(&image);
                PainterSurface surface(painter, 1.0 / kTwipsPerPixel, Rgb(255, 255, 255));
                surface.Cls();
                surface.ForeColor = kBlack;
                surface.DrawWidth = width;
                RoundedFrame(surface, zoom, left, top, right, bottom);
                painter.end();

                // The expected pixel is zoomed first and rounded once, at the end. Rounding before
                // the zoom would move the expected edges away from the drawn ones.
                const auto pixel = [zoom](double twips) { return qRound(Zoomed(twips, zoom) / kTwipsPerPixel); };
                // A pen of width w covers w / 2 pixels before its coordinate and the rest from it
                // onwards. For width 4 that is -2 to +1, so the first pixels past a straight edge
                // are 3 before its start and 2 after its end.
                const int before = width / 2 + 1;
                const int after = width - width / 2;
                const int x0 = pixel(left), x1 = pixel(right), y0 = pixel(top), y1 = pixel(bottom);
                // The straight edges begin and end 200 twips from the corners, where the arcs take
                // over.
                const int edgeLeft = pixel(left + 200), edgeRight = pixel(right - 200);
                const int edgeTop = pixel(top + 200), edgeBottom = pixel(bottom - 200);
                for (const int y : {y0, y1}) {
                    EXPECT_TRUE(IsDark(image.pixel(edgeLeft - before, y))) << y;
                    EXPECT_TRUE(IsDark(image.pixel(edgeRight + after, y))) << y;
                }
                for (const int x : {x0, x1}) {
                    EXPECT_TRUE(IsDark(image.pixel(x, edgeTop - before))) << x;
                    EXPECT_TRUE(IsDark(image.pixel(x, edgeBottom + after))) << x;
                }
                // The outermost pixels the pen may touch. This QRect constructor includes both
                // corner points, hence the - 1 on the far side.
                const QRect frame(QPoint(x0 - width / 2, y0 - width / 2), QPoint(x1 + after - 1, y1 + after - 1));
                int outside = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x)
                        outside += IsDark(image.pixel(x, y)) && !frame.contains(x, y) ? 1 : 0;
                }
                EXPECT_EQ(outside, 0);
            }
        }
    }
}

// Arcs are smooth; straight lines and boxes stay crisp (see thinFrameIsOneCrispBlackPixel).
TEST(PainterSurface, arcsAreDrawnSmoothly)
{
    const QImage image = Drawn([](DrawingSurface& s) { s.Circle(1500, 1500, 900, 0.0f, 1.57f); });
    int partly = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            // Black ink without smoothing on white would leave no pixel between these limits, so
            // the count measures partly covered ones.
            partly += grey > 40 && grey < 215 ? 1 : 0;
        }
    }
    EXPECT_GT(partly, 20);
}

// A line drawn last, such as the grid, covers what it crosses in its own colour, darker fills and text included.
TEST(PainterSurface, aLightLineCoversDarkerInkInItsOwnColour)
{
    const QRgb grid = qRgb(220, 220, 220);
    // On a scaled screen the picture has two device pixels to each of the surface's.
    for (const int ratio : {1, 2}) {
        for (const int width : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", width " << width);
            QImage image = MakePreviewImage(QSize(200, 200) * ratio, kTwipsPerPixel);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            PainterSurface s(painter, 1.0 / kTwipsPerPixel, Rgb(255, 255, 255));
            s.Cls();
            // Covers pixels 40 to 100 both ways. The lines at 900 and 2100 twips fall on pixels 60
            // and 140, the first through this box and the second through the printed square.
            s.Line(600, 600, 1500, 1500, kBlack, LineKind::FilledBox);
            s.ForeColor = kBlack;
            s.FontName = QStringLiteral("IPAGothic");
            s.FontSize = 30;
            s.CurrentX = 1800;
            s.CurrentY = 600;
            s.Print(QStringLiteral("■"));
            // Set after the fill and the text, so it widens only the light lines.
            s.DrawWidth = width;
            for (const float at : {900.0f, 2100.0f}) {
                s.Line(0, at, 3000, at, Rgb(220, 220, 220));
                s.Line(at, 0, at, 3000, Rgb(220, 220, 220));
            }
            painter.end();
            const auto at = [&image, ratio](int x, int y) { return image.pixel(x * ratio, y * ratio); };
            // Exact colours are required: a line blended with the black below it would come out
            // darker than on bare paper. The points lie in the box, in the glyph and on empty
            // ground.
            EXPECT_EQ(at(70, 60), grid);
            EXPECT_EQ(at(60, 70), grid);
            EXPECT_EQ(at(140, 60), grid);
            // Away from the lines, box and glyph must keep their ink.
            EXPECT_EQ(at(80, 80), qRgb(0, 0, 0));
            EXPECT_TRUE(IsDark(at(135, 55)));
            EXPECT_EQ(at(20, 60), grid);
            EXPECT_EQ(at(60, 150), grid);
            EXPECT_EQ(at(140, 190), grid);
            // Two rows above the line is still white: a pen two pixels wide reaches only row 59.
            EXPECT_EQ(at(20, 58), qRgb(255, 255, 255));
        }
    }
}

TEST(PainterSurface, boxWithEqualYIsOneHorizontalLine)
{
    for (const int style : {kDrawStyleSolid, kDrawStyleDot}) {
        SCOPED_TRACE(style);
        const QImage image = Drawn([style](DrawingSurface& s) {
            s.DrawStyle = style;
            s.Line(150, 300, 2850, 300, std::nullopt, LineKind::Box);
        });
        // Pixels 10 to 190; the dotted pattern leaves gaps.
        if (style == kDrawStyleSolid)
            EXPECT_EQ(DarkInRow(image, 20), 181);
        else
            EXPECT_GT(DarkInRow(image, 20), 40);
        // Drawn as a box, top and bottom edge fall together; neither may spill into the next row.
        EXPECT_EQ(DarkInRow(image, 19) + DarkInRow(image, 21), 0);
    }
}

TEST(PainterSurface, filledBoxCoversItsBorder)
{
    const QImage image =
        Drawn([](DrawingSurface& s) { s.Line(150, 150, 450, 450, Rgb(0, 0, 0), LineKind::FilledBox); });
    // Checks the first, middle and last row and column. 10 to 30 with both ends is 21 pixels, so
    // the fill takes in the border instead of stopping short of it.
    for (const int at : {10, 20, 30}) {
        EXPECT_EQ(DarkInRow(image, at), 21) << at;
        EXPECT_EQ(DarkInColumn(image, at), 21) << at;
    }
    EXPECT_EQ(DarkInRow(image, 9) + DarkInRow(image, 31), 0);
}

TEST(PainterSurface, drawWidthCountsDevicePixelsAndWidePensIgnoreThePattern)
{
    for (const double twipsPerPixel : {15.0, 7.5}) {
        SCOPED_TRACE(twipsPerPixel);
        QImage image = MakePreviewImage(QSize(200, 200), twipsPerPixel);
        QPainter painter(&image);
        PainterSurface surface(painter, 1.0 / twipsPerPixel, Rgb(255, 255, 255));
        surface.Cls();
        surface.ForeColor = kBlack;
        surface.DrawWidth = 3;
        surface.DrawStyle = kDrawStyleDash;
        // The coordinates are multiples of the scale, so the line runs along row 100 at both
        // resolutions and only the pen's width is put to the test.
        surface.Line(0, 100 * twipsPerPixel, 200 * twipsPerPixel, 100 * twipsPerPixel);
        painter.end();
        EXPECT_EQ(DarkInColumn(image, 50), 3);
        // All 200 pixels are dark although the style is dashed: a pen wider than one pixel draws
        // solid.
        EXPECT_EQ(DarkInRow(image, 100), 200);
    }
}

// Screen fonts come in whole pixels, so the fraction shows at a fine resolution (one twip a pixel here).
TEST(PainterSurface, fractionalFontSizesKeepTheirFraction)
{
    // Uses the line height, read from how far Print moves down, as a measure of the font size. The
    // glyph need not fit the small image, as no pixel is looked at.
    const auto advance = [](double points) {
        QImage image = MakePreviewImage(QSize(10, 10), 1);
        QPainter painter(&image);
        PainterSurface surface(painter, 1, Rgb(255, 255, 255));
        surface.FontName = QStringLiteral("IPAGothic");
        surface.FontSize = points;
        surface.Print(QStringLiteral("A"));
        return surface.CurrentY;
    };
    // At one twip a pixel the sizes are 400, 410 and 420 pixels. At 15 twips a pixel, 20 and 20.5
    // points would both round to 27 and could not be told apart.
    EXPECT_LT(advance(20), advance(20.5));
    EXPECT_LT(advance(20.5), advance(21));
}

TEST(PainterSurface, systemColoursComeFromThePalette)
{
    // Expected values come from the running application's palette, so the test holds under any
    // colour theme.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(ResolveColour(kSystemWindow), palette.color(QPalette::Base));
    EXPECT_EQ(ResolveColour(kSystemWindowText), palette.color(QPalette::Text));
    EXPECT_EQ(ResolveColour(kSystemButtonFace), palette.color(QPalette::Button));
    // The high byte 0x80 marks a system colour index. An index with no entry of its own falls back
    // to the window text colour.
    EXPECT_EQ(ResolveColour(OleColor(0x800000FF)), palette.color(QPalette::WindowText));
    // Three different channel values reveal a swap of red and blue.
    EXPECT_EQ(ResolveColour(Rgb(255, 128, 0)), QColor(255, 128, 0));
}

// Counts page objects by searching the raw bytes, which depends on the writer leaving them
// uncompressed and spaced just like this.
int PageCount(const QByteArray& pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        // The page tree node, "/Type /Pages", begins with the same text and must not be counted.
        if (pdf.mid(at, 12) != "/Type /Pages")
            ++pages;
    }
    return pages;
}

TEST(PainterSurface, newPageIsEndedOnlyWhenMoreIsDrawn)
{
    struct Case {
        bool drawAfterNewPage;
        int pages;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        QPainter painter(&writer);
        // 600 dots and 1440 twips to the inch give about 0.417 device pixels per twip.
        PainterSurface surface(painter, 600.0 / 1440, Rgb(255, 255, 255));
        surface.Line(100, 100, 2000, 100);
        surface.FontName = QStringLiteral("IPAGothic");
        surface.FontSize = 10.5;
        surface.Print(QStringLiteral("印刷 ABC"));
        // Only notes that a page is due. The break happens with the next drawing call, so a
        // document ending here gets no blank last page.
        surface.NewPage();
        if (c.drawAfterNewPage)
            surface.Line(100, 100, 2000, 100, std::nullopt, LineKind::Box);
        // Closes the painter, which completes the PDF; counting pages before this would read an
        // unfinished file.
        surface.EndDoc();
        EXPECT_FALSE(painter.isActive());
        EXPECT_EQ(PageCount(bytes), c.pages) << c.drawAfterNewPage;
    }
}

TEST(PainterSurface, drawingOnAClosedDeviceRaises)
{
    QImage image = MakePreviewImage(QSize(10, 10), kTwipsPerPixel);
    QPainter painter(&image);
    PainterSurface surface(painter, 1.0 / kTwipsPerPixel, kSystemWindow);
    // Ends the painter while the surface still refers to it. Drawing must then raise an error
    // instead of silently losing the output.
    painter.end();
    EXPECT_THROW(surface.Line(0, 0, 10, 10), SurfaceError);
}

} // namespace
} // namespace kestro::test
