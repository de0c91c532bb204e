// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/gui/sheetview.h"

#include "layout/gui/paintersurface.h"
#include "layout/sheetfixture.h"
#include "support/fakes.h"
#include "support/redrawprobe.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using enum LayoutFamily;

// A view of 400 × 300 pixels on a screen of 15 twips a pixel: 381 × 281 show the sheet beside 19-pixel bars.
class SheetViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QWidget* backdrop() { return view.findChild<QWidget*>(QStringLiteral("picForm")); }
    QScrollBar* bar(const char* name) { return view.findChild<QScrollBar*>(QLatin1String(name)); }
    QPoint inView(const QWidget* widget) { return widget->mapTo(view.viewport(), QPoint(0, 0)); }
    // The sheet with its stock as the window looks it up.
    void show(const LabelDocument& document, const PreviewView& shown)
    {
        view.showSheet(document, StockCatalogue().find(document.LabelStyleName), shown);
    }

    test::FixedScreen screen;
    SheetView view{screen, {7739, 10929}};
};

// AOne_28321 is 10319 × 14572 twips; at 200 % the sheet is 1376 × 1943 pixels and the backdrop 42 pixels wider on
// every side, 1460 × 2027.
TEST_F(SheetViewTest, theBarsInTwipsReachEveryCornerOfTheBackdropAndMoveSheetAndBackdropTogether)
{
    show(test::SheetOf(AOne_28321), test::ViewAt(3));
    EXPECT_EQ(view.paper()->size(), QSize(1376, 1943));
    EXPECT_EQ(backdrop()->size(), QSize(1460, 2027));
    EXPECT_EQ(view.viewport()->size(), QSize(381, 281));
    QScrollBar* vertical = bar("vscView");
    QScrollBar* horizontal = bar("hscView");
    EXPECT_EQ(vertical->width(), 19);
    EXPECT_EQ(horizontal->height(), 19);
    EXPECT_EQ(horizontal->maximum(), (1460 - 381) * 15);
    EXPECT_EQ(vertical->maximum(), (2027 - 281) * 15);
    EXPECT_EQ(vertical->singleStep(), 100);
    EXPECT_EQ(vertical->pageStep(), 1000);

    const struct {
        int x, y;          // twips
        QPoint backdropAt; // pixels in the viewport
    } steps[] = {
        {0, 0, {0, 0}},
        {300, 600, {-20, -40}},
        {horizontal->maximum(), vertical->maximum(), {381 - 1460, 281 - 2027}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << "," << step.y);
        horizontal->setValue(step.x);
        vertical->setValue(step.y);
        EXPECT_EQ(inView(backdrop()), step.backdropAt);
        EXPECT_EQ(inView(view.paper()), step.backdropAt + QPoint(42, 42));
    }

    // A larger view needs less scrolling, and a view larger than the backdrop none.
    view.resize(1000, 3000);
    EXPECT_EQ(horizontal->maximum(), (1460 - 981) * 15);
    EXPECT_EQ(vertical->maximum(), 0);
    EXPECT_EQ(inView(backdrop()).y(), 0);
}

// The sheet is left blank, as cleared, with no outline, text or grid of the sheet shown before.
TEST_F(SheetViewTest, aStockWithoutACatalogueEntryKeepsTheSizeShownAndLeavesTheSheetBlank)
{
    EXPECT_EQ(view.paper()->size(), QSize(516, 729));
    LabelDocument unknown = test::SheetOf(AOne_28321);
    test::EnableItem(unknown, 1, 0, QStringLiteral("lost"));
    unknown.LabelStyleName = QStringLiteral("no such stock");
    show(unknown, test::ViewAt(3));
    EXPECT_EQ(view.paper()->size(), QSize(516, 729));
    show(test::SheetOf(AOne_28321), test::ViewAt(0));
    const test::RedrawProbe probe(view.paper());
    PreviewView gridded = test::ViewAt(3);
    gridded.Grid = {1, 5, kBlack};
    show(unknown, gridded);
    EXPECT_EQ(view.paper()->size(), QSize(344, 486));
    EXPECT_TRUE(probe.redrawn());

    const QImage& drawn = view.paper()->image;
    QImage blank = MakePreviewImage(drawn.size(), 15);
    QPainter painter(&blank);
    PainterSurface(painter, 1.0 / 15, kSystemWindow).Cls();
    painter.end();
    const QRect part = view.paper()->drawn.boundingRect();
    ASSERT_FALSE(part.isEmpty());
    EXPECT_TRUE(drawn.copy(part) == blank.copy(part));
}

// A redraw draws only the part in view; what is scrolled into view later is the sheet of that redraw, not the
// document as it is by then, and the whole picture ends up as one drawing of the sheet would make it.
TEST_F(SheetViewTest, theSheetScrolledIntoViewIsTheSheetOfTheLastRedraw)
{
    LabelDocument document = test::SheetOf(A4_FD5_Short);
    document.Options.CuttingLineType = 2;
    for (int label = 0; label < document.LabelCount; ++label)
        document.Texts[label].setItem(0, QStringLiteral("ラベル%1 Backup").arg(label + 1));
    PreviewView shown = test::ViewAt(3);
    shown.Grid = {1, 5, kBlack};
    show(document, shown);
    const LabelDocument redrawn = document;
    document.Texts[15].setItem(0, QStringLiteral("typed after the redraw"));

    PaperPicture* paper = view.paper();
    const auto undrawn = [paper] { return QRegion(paper->rect()) - paper->drawn; };
    EXPECT_EQ(paper->drawn.boundingRect(), QRect(QPoint(0, 0), view.viewport()->size() - QSize(42, 42)));
    QScrollBar* vertical = bar("vscView");
    QScrollBar* horizontal = bar("hscView");
    for (int y = 0; y < vertical->maximum() + 4000; y += 4000) {
        for (int x = 0; x < horizontal->maximum() + 4000; x += 4000) {
            vertical->setValue(std::min(y, vertical->maximum()));
            horizontal->setValue(std::min(x, horizontal->maximum()));
            paper->repaint();
        }
    }
    EXPECT_TRUE(undrawn().isEmpty());

    QImage whole = MakePreviewImage(paper->image.size(), 15);
    QPainter painter(&whole);
    PainterSurface surface(painter, 1.0 / 15, kSystemWindow);
    surface.ForeColor = kSystemWindowText;
    DrawPreviewSheet(surface, redrawn, test::ProductOf(redrawn), shown);
    painter.end();
    EXPECT_TRUE(paper->image == whole);
}

TEST_F(SheetViewTest, theWheelScrolls300TwipsANotchAndAddsUpFractionsAndShiftScrollsAcross)
{
    show(test::SheetOf(AOne_28321), test::ViewAt(3));
    const auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // Where the pictures pass a real turn on to; a synthesised event goes to its receiver only.
        QCoreApplication::sendEvent(view.viewport(), &wheel);
    };
    turn({0, -120});
    EXPECT_EQ(bar("vscView")->value(), 300);
    for (int i = 0; i < 4; ++i)
        turn({0, -1}); // 2.5 twips each
    EXPECT_EQ(bar("vscView")->value(), 310);
    turn({0, -240}, Qt::ShiftModifier);
    EXPECT_EQ(bar("hscView")->value(), 600);
    EXPECT_EQ(bar("vscView")->value(), 310);
    turn({0, 120});
    EXPECT_EQ(bar("vscView")->value(), 10);
}

TEST_F(SheetViewTest, theArrowAndPageKeysScrollAndShiftTurnsThePageKeysSideways)
{
    show(test::SheetOf(AOne_28321), test::ViewAt(3));
    view.paper()->setFocus();
    QTest::keyClick(view.paper(), Qt::Key_Down);
    QTest::keyClick(view.paper(), Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(view.paper(), Qt::Key_Right);
    EXPECT_EQ(bar("vscView")->value(), 100);
    EXPECT_EQ(bar("hscView")->value(), 1100);
}

TEST_F(SheetViewTest, sheetAndBackdropReportTheDoubleClickAndTheRightButton)
{
    QSignalSpy doubleClicks(&view, &SheetView::doubleClicked);
    QSignalSpy rightButton(&view, &SheetView::rightButtonReleased);
    for (QWidget* picture : {static_cast<QWidget*>(view.paper()), backdrop()}) {
        QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(picture, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(5, 5));
    }
    EXPECT_EQ(doubleClicks.count(), 2);
    ASSERT_EQ(rightButton.count(), 2);
    EXPECT_EQ(rightButton[0][0].toPoint(), view.paper()->mapToGlobal(QPoint(5, 5)));
}

} // namespace
} // namespace kestro
