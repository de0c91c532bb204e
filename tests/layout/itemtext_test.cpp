// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/itemtext.h"
#include "sheetfixture.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// Checks where and how DrawItemTexts prints the enabled items of a label document, on a surface
// that records calls instead of painting. Most tests build a sheet, enable items on it and hand it
// to Texts, which returns the Print calls in drawing order. Whenever something was printed, Texts
// also expects the surface to end black and regular, so those tests cover the reset too. Positions
// are twips: the label's origin plus the item's offset in mm × 56.7, times the zoom.
std::vector<Call> Texts(const LabelDocument& document, const PreviewView& view = ViewAt(2))
{
    RecordingSurface surface;
    DrawItemTexts(surface, document, ProductOf(document).geometry, view);
    const std::vector<Call> texts = surface.of(Op::Print);
    if (!texts.empty()) {
        EXPECT_EQ(surface.ForeColor, kBlack);
        EXPECT_FALSE(surface.FontBold);
        EXPECT_FALSE(surface.FontItalic);
    }
    return texts;
}

// The label's origin is 4125, 3048. 5 mm × 56.7 gives 283.5 and so x 4408.5; 10 mm gives 567 and
// so y 3615. Zoom type 2 is full size, so nothing is scaled.
TEST(ItemTexts, workedExampleOnTheRightOfTheSecondRow)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    EnableItem(document, 4, 0, QStringLiteral("ABC"), 5, 10);
    const std::vector<Call> texts = Texts(document);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, 4408.5);
    EXPECT_EQ(texts[0].y1, 3615);
}

// A text that runs past its label's right edge (x 8150 for label 4 of this sheet, its text origin at x 4125) is marked
// by a red bar 45 twips wide inside that edge and as high as its line; the recording surface makes each of these
// 12-point characters 120 twips wide.
TEST(ItemTexts, aTextPastItsLabelsRightEdgeIsMarkedInsideTheEdge)
{
    // The cases lie on both sides of the limit: 34 × 120 = 4080 passes 4025, and from 20 mm 25 ×
    // 120 = 3000 passes 2891.
    const struct {
        int characters;
        float left; // mm
        int zoomType;
        bool marked;
    } cases[] = {
        {33, 0, 2, false},                                       // 3960 of 4025 twips
        {34, 0, 2, true},  {34, 0, 0, true}, {24, 20, 2, false}, // 2880 of 4025 - 1134
        {25, 20, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characters << " characters from " << c.left << " mm, zoom " << c.zoomType);
        LabelDocument document = SheetOf(A4_FD35_NoMargin);
        EnableItem(document, 4, 0, QString(c.characters, u'W'), c.left, 10);
        // This item fits, so it must add no mark of its own. Printed texts are padded to 60
        // characters, which at 120 twips each would be 7200, so the padding must not count towards
        // the width.
        EnableItem(document, 4, 1, QStringLiteral("short"), c.left, 20);
        const PreviewView view = ViewAt(c.zoomType);
        RecordingSurface surface;
        DrawItemTexts(surface, document, ProductOf(document).geometry, view);
        const std::vector<Call> marks = surface.lines(LineKind::FilledBox);
        ASSERT_EQ(marks.size(), c.marked ? 1u : 0u);
        if (!c.marked)
            continue;
        const double zoom = view.ZoomFactor;
        const std::vector<Call> texts = surface.of(Op::Print);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(marks[0].colour, Rgb(255, 0, 0));
        EXPECT_FLOAT_EQ(marks[0].x1, (8150 - 45) * zoom);
        EXPECT_FLOAT_EQ(marks[0].x2, 8150 * zoom);
        EXPECT_FLOAT_EQ(marks[0].y1, texts[0].y1);
        // The line height is the font size at 20 twips a point, 240 twips at full size.
        EXPECT_FLOAT_EQ(marks[0].y2, texts[0].y1 + 12 * zoom * 20);
    }
}

TEST(ItemTexts, onlyEnabledItemsInLabelThenItemOrder)
{
    // Items are enabled out of order, so the expected order can't come from the order of these
    // calls. EnableItem counts labels from 1 and items from 0, while the arrays take label - 1.
    LabelDocument document = SheetOf(A4_FD5_Short);
    EnableItem(document, 2, 9, QStringLiteral("two/10"));
    EnableItem(document, 2, 0, QStringLiteral("two/1"));
    EnableItem(document, 1, 4, QStringLiteral("one/5"));
    EnableItem(document, 1, 3, QStringLiteral("off"));
    document.ItemSettings[0].ItemEnabled[3] = 0;
    EnableItem(document, 3, 1, QStringLiteral("other"));
    // A value of 2 does not count as enabled either.
    document.ItemSettings[2].ItemEnabled[1] = 2;
    document.Texts[4].setItem(0, u"text without an enabled item");

    std::vector<QString> drawn;
    for (const Call& call : Texts(document))
        drawn.push_back(call.text.trimmed());
    EXPECT_EQ(drawn, (std::vector<QString>{"one/5", "two/1", "two/10"}));
}

// Five characters plus 55 blanks make 60, with the leading blanks kept. An enabled item with an
// empty text still prints, as 60 blanks.
TEST(ItemTexts, printsAllSixtyCharactersUntrimmed)
{
    LabelDocument document = SheetOf(AOne_28321);
    EnableItem(document, 1, 0, QStringLiteral("  ABC"));
    EnableItem(document, 1, 1, QString());
    const std::vector<Call> texts = Texts(document);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("  ABC") + QString(55, u' '));
    EXPECT_EQ(texts[1].text, QString(60, u' '));
}

// x is (1009 + 141.75) × 0.5 = 575.375, y is (5403 + 226.8) × 0.5 = 2814.9, and 12 points become
// 6.
TEST(ItemTexts, halfZoomHalvesSizeAndPosition)
{
    LabelDocument document = SheetOf(Hisago_OP874);
    EnableItem(document, 3, 2, QStringLiteral("half"), 2.5f, 4);
    const std::vector<Call> texts = Texts(document, ViewAt(0));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].fontSize, 6);
    EXPECT_FLOAT_EQ(texts[0].x1, static_cast<float>((1009 + 2.5 * 56.7) * 0.5));
    EXPECT_FLOAT_EQ(texts[0].y1, static_cast<float>((1440 + 3963 + 4 * 56.7) * 0.5));
}

TEST(ItemTexts, fontColourAndStyleApplyToOneItemOnly)
{
    LabelDocument document = SheetOf(Kokuyo_LBP7666);
    EnableItem(document, 1, 0, QStringLiteral("bold italic"));
    LabelItemSettings& settings = document.ItemSettings[0];
    settings.FontStyle[0] = 3;
    settings.FontColor[0] = Rgb(0, 0, 255);
    settings.FontName[0] = QStringLiteral("ＭＳ 明朝");
    // Follows the coloured item on the same label, so a colour or style carried over would show
    // here.
    EnableItem(document, 1, 1, QStringLiteral("regular"));
    EnableItem(document, 1, 2, QStringLiteral("odd style"));
    settings.FontStyle[2] = 9;

    const std::vector<Call> texts = Texts(document);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0].bold && texts[0].italic);
    EXPECT_EQ(texts[0].colour, Rgb(0, 0, 255));
    EXPECT_EQ(texts[0].fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_FALSE(texts[1].bold || texts[1].italic);
    EXPECT_EQ(texts[1].colour, kBlack);
    // An unknown code keeps the switches as the previous item left them: off.
    EXPECT_FALSE(texts[2].bold || texts[2].italic);
}

TEST(ItemTexts, applyFontStyleCodes)
{
    struct Case {
        std::int16_t style;
        bool bold;
        bool italic;
    };
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        RecordingSurface surface;
        // Starting from the opposite of both expected switches shows that a known code sets and
        // clears them, rather than finding them right already.
        surface.FontBold = !c.bold;
        surface.FontItalic = !c.italic;
        ApplyFontStyle(surface, c.style);
        EXPECT_EQ(surface.FontBold, c.bold) << c.style;
        EXPECT_EQ(surface.FontItalic, c.italic) << c.style;
    }
    // These codes lie just outside the known range 0 to 3; both switches must stay as they were.
    for (const std::int16_t unknown : {std::int16_t(-1), std::int16_t(4)}) {
        RecordingSurface surface;
        surface.FontBold = true;
        ApplyFontStyle(surface, unknown);
        EXPECT_TRUE(surface.FontBold);
        EXPECT_FALSE(surface.FontItalic);
    }
}

// Items are enabled on eight labels, but only the sheet's six may print. Lowering LabelCount to 2
// cuts the output again while the items stay enabled, so the limit is the document's count.
TEST(ItemTexts, onlyLabelsUpToTheLabelCount)
{
    LabelDocument document = SheetOf(A4_FD35_TopMargin);
    for (int label = 1; label <= 8; ++label)
        EnableItem(document, label, 0, QString::number(label));
    EXPECT_EQ(Texts(document).size(), 6u);
    document.LabelCount = 2;
    EXPECT_EQ(Texts(document).size(), 2u);
}

} // namespace
} // namespace kestro::test
