// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/cuttinglines.h"
#include "layout/itemtext.h"
#include "layout/outlines.h"
#include "layout/sheetfixture.h"
#include "stocks/userstock.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

// A B5 sheet of 3 × 4 labels 50 × 40 mm with 5 mm gaps and 3 mm corners, 12.5 mm and 20 mm in from the corner.
UserStockDefinition GappedSheet()
{
    UserStockDefinition d;
    d.name = QStringLiteral("自作 B5 50×40");
    d.paper = PaperKind::B5;
    // Lengths are in hundredths of a millimetre, so 5000 is 50 mm.
    d.labelWidth = 5000;
    d.labelHeight = 4000;
    d.cornerRadius = 300;
    d.columns = 3;
    d.rows = 4;
    d.x0 = 1250;
    d.y0 = 2000;
    // A pitch from one label's left edge to the next one's, not the gap: 50 mm of label plus 5 mm
    // of gap.
    d.dx = 5500;
    d.dy = 4500;
    return d;
}

class UserStockTest : public ::testing::Test {
protected:
    void install(const std::vector<UserStockDefinition>& stocks) { InstallUserStocks(catalogue, stocks); }

    // The label count is worked out from the style name, so a user stock must be installed before
    // this is called.
    LabelDocument SheetNamed(const QString& name) const
    {
        LabelDocument document;
        document.LabelStyleName = name;
        catalogue.updateLabelCount(document);
        return document;
    }
    // The name must be one the catalogue knows, because the result of the lookup is dereferenced
    // unchecked.
    Stock found(const QString& name) const { return *catalogue.find(name); }

    // GoogleTest builds a new fixture for each test, so stocks installed by one test do not reach
    // another.
    StockCatalogue catalogue;
};

TEST_F(UserStockTest, refusesImpossibleGeometryNamingTheField)
{
    struct Case {
        const char* what;
        void (*change)(UserStockDefinition&);
        StockField field;
        const char* named; // the field's caption in the message
    };
    // Several cases miss their limit by just 0.01 mm: half of the 40 mm side is 2000, so a radius
    // of 2001 is refused, and a pitch of 4999 is one less than the label's width. A grid that runs
    // off the paper is blamed on the pitch, not on the starting position, although the case moves
    // x0 or y0: 22.01 + 110 + 50 = 182.01 mm is reported as Dx.
    const Case cases[] = {
        {"empty name", [](UserStockDefinition& d) { d.name = QStringLiteral("  "); }, StockField::Name, "名前"},
        {"blank at the end", [](UserStockDefinition& d) { d.name += u' '; }, StockField::Name, "名前"},
        {"comma", [](UserStockDefinition& d) { d.name = QStringLiteral("A,B"); }, StockField::Name, "名前"},
        {"line break", [](UserStockDefinition& d) { d.name = QStringLiteral("A\nB"); }, StockField::Name, "名前"},
        {"not in CP932", [](UserStockDefinition& d) { d.name = QStringLiteral("ラベル😀"); }, StockField::Name, "名前"},
        {"a product's name",
         [](UserStockDefinition& d) { d.name = QStringLiteral("コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)"); },
         StockField::Name, "名前"},
        {"another stock's name", [](UserStockDefinition& d) { d.name = QStringLiteral("取られた名前"); },
         StockField::Name, "名前"},
        {"custom paper too small",
         [](UserStockDefinition& d) {
             d.paper = PaperKind::Custom;
             d.paperWidth = 900;
         },
         StockField::PaperWidth, "用紙の幅"},
        {"no label width", [](UserStockDefinition& d) { d.labelWidth = 0; }, StockField::LabelWidth, "ラベルの幅"},
        {"corner beyond half the short side", [](UserStockDefinition& d) { d.cornerRadius = 2001; },
         StockField::CornerRadius, "角の半径"},
        {"no column", [](UserStockDefinition& d) { d.columns = 0; }, StockField::Columns, "列数"},
        {"more labels than a label file holds",
         [](UserStockDefinition& d) {
             // The 31 rows of 1 mm end at 20 + 30 + 1 = 51 mm, well inside B5, so the count is the
             // only thing left to refuse. The radius has to go to 0 because 3 mm would exceed half
             // of a 1 mm side.
             d.columns = 1;
             d.rows = 31;
             d.labelHeight = 100;
             d.cornerRadius = 0;
             d.dy = 100;
         },
         StockField::Rows, "行数"},
        {"columns overlap", [](UserStockDefinition& d) { d.dx = 4999; }, StockField::Dx, "横の間隔"},
        {"rows overlap", [](UserStockDefinition& d) { d.dy = 3999; }, StockField::Dy, "縦の間隔"},
        {"negative corner", [](UserStockDefinition& d) { d.y0 = -1; }, StockField::Y0, "上端からの位置"},
        // 12.5 + 2 × 55 + 50 = 172.5 mm fits B5's 182; 10 mm more does not.
        {"right column off the paper", [](UserStockDefinition& d) { d.x0 = 1250 + 951; }, StockField::Dx, "横の間隔"},
        // 20 + 3 × 45 + 40 = 195 mm of B5's 257.
        {"bottom row off the paper", [](UserStockDefinition& d) { d.y0 = 2000 + 6201; }, StockField::Dy, "縦の間隔"},
    };
    // The unchanged sheet must pass with the same taken name, or a refusal below would say nothing
    // about the case's own change.
    ASSERT_FALSE(CheckUserStock(GappedSheet(), {QStringLiteral("取られた名前")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserStockDefinition d = GappedSheet();
        c.change(d);
        const std::optional<StockFault> fault = CheckUserStock(d, {QStringLiteral("取られた名前")});
        // Leaves the test when nothing was refused, since the next lines dereference the optional.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->field, c.field);
        EXPECT_TRUE(fault->message.contains(QString::fromUtf8(c.named))) << fault->message.toStdString();
    }
    // The edges that just fit: 30 labels, a label touching the paper's edges, abutting labels.
    UserStockDefinition full = GappedSheet();
    full.columns = 3;
    full.rows = 10;
    // Ten rows of 25.7 mm starting at 0 end at exactly 257 mm, the height of B5.
    full.labelHeight = 2570;
    full.dy = 2570;
    full.y0 = 0;
    full.cornerRadius = 0;
    EXPECT_FALSE(CheckUserStock(full, {}));
}

TEST_F(UserStockTest, isFoundByItsExactNameAfterTheProductsAndBehavesAsItsGrid)
{
    const UserStockDefinition d = GappedSheet();
    install({d});
    const QStringList names = catalogue.names();
    ASSERT_EQ(names.size(), kLabelStyleCount + 1);
    EXPECT_EQ(names.back(), d.name);
    EXPECT_FALSE(catalogue.find(d.name + u' '));
    const LabelDocument document = SheetNamed(d.name);
    EXPECT_EQ(document.LabelCount, 12);
    // B5 as in Japan, 182 × 257 mm, as the makers' B5 sheets.
    EXPECT_EQ(found(d.name).geometry.sheet, (SheetSize{10319, 14572}));

    // Label 6 is the last of the second row: corner at 12.5 + 2 × 55 mm, 20 + 45 mm.
    const StockGeometry g = found(d.name).geometry;
    // The column counts from 0 but the row from 1: label 6 is third across, column 2, and in the
    // second row, row 2. Its corner is therefore two pitches across but only one down.
    EXPECT_EQ(SlotOfLabel(g, 6).column, 2);
    EXPECT_EQ(SlotOfLabel(g, 6).row, 2);
    EXPECT_TRUE(g.corrected);
    LabelDocument texts = document;
    EnableItem(texts, 6, 0, QStringLiteral("X"), 3, 4);
    RecordingSurface surface;
    DrawItemTexts(surface, texts, g, ViewAt(3));
    ASSERT_EQ(surface.of(Op::Print).size(), 1u);
    // The item sits 3 mm and 4 mm inside its label, at 125.5 mm and 69 mm on the sheet. A
    // millimetre is 56.7 twips, and the leading 2 is the scale of ViewAt(3); the tests with
    // ViewAt(2) expect no such factor.
    EXPECT_NEAR(surface.of(Op::Print)[0].x1, 2 * (122.5 + 3) * 56.7, 0.01);
    EXPECT_NEAR(surface.of(Op::Print)[0].y1, 2 * (65 + 4) * 56.7, 0.01);
}

TEST_F(UserStockTest, aPreCutSheetShowsRoundedOutlinesAndARuledOneItsFramesAndCuttingLines)
{
    UserStockDefinition d = GappedSheet();
    install({d});
    RecordingSurface outlines;
    DrawLabelOutlines(outlines, SheetNamed(d.name), found(d.name), ViewAt(2));
    // Four straight edges and four arcs of radius 3 mm per label; label 12's right edge is at 12.5 + 2·55 + 50 mm.
    ASSERT_EQ(outlines.of(Op::Circle).size(), 12u * 4);
    EXPECT_NEAR(outlines.of(Op::Circle)[0].radius, 3 * 56.7, 0.01);
    // Relies on the drawing order: the last line recorded is the right edge of the last label. It
    // runs from 158 to 192 mm rather than 155 to 195, as the arcs take 3 mm at each end.
    const Call right = outlines.of(Op::Line).back();
    EXPECT_NEAR(right.x1, 172.5 * 56.7, 0.01);
    EXPECT_NEAR(right.y1, (20 + 3 * 45 + 3) * 56.7, 0.01);
    EXPECT_NEAR(right.y2, (20 + 3 * 45 + 40 - 3) * 56.7, 0.01);
    RecordingSurface none;
    DrawCuttingLines(none, SheetNamed(d.name), found(d.name).geometry, ViewAt(2));
    EXPECT_TRUE(none.calls.empty());

    // With a name of its own, the lookups below cannot return the sheet installed above.
    d.name = QStringLiteral("罫線あり");
    d.ruledLines = true;
    d.cuttingLines = true;
    install({d});
    EXPECT_FALSE(found(d.name).geometry.corrected);
    RecordingSurface ruled;
    DrawLabelOutlines(ruled, SheetNamed(d.name), found(d.name), ViewAt(2));
    const std::vector<Call> boxes = ruled.lines(LineKind::Box);
    // Index 4 is label 5, in the second column and second row: its corner is at 12.5 + 55 = 67.5
    // mm and 20 + 45 = 65 mm.
    ASSERT_EQ(boxes.size(), 12u);
    // The thin kind sits 50 twips inside the label.
    ExpectSegment(boxes[4], {(67.5) * 56.7 + 50, 65 * 56.7 + 50, 117.5 * 56.7 - 50, 105 * 56.7 - 50});

    RecordingSurface cutting;
    LabelDocument sheet = SheetNamed(d.name);
    sheet.Options.CuttingLineType = 2;
    DrawCuttingLines(cutting, sheet, found(d.name).geometry, ViewAt(2));
    // With gaps every label edge is a line of its own: 8 rows of edges across, 6 columns of edges down.
    const std::vector<Call> across = cutting.lines(LineKind::Box);
    const std::vector<Call> down = cutting.lines(LineKind::Plain);
    ASSERT_EQ(across.size(), 8u);
    ASSERT_EQ(down.size(), 6u);
    // Lines come from the top down at 20, 60, 65 mm and so on, so index 1 is the lower edge of the
    // first row. It crosses the gaps between columns without a break.
    ExpectSegment(across[1], {12.5 * 56.7, 60 * 56.7, 172.5 * 56.7, 60 * 56.7});
    // From the left the edges are at 12.5, 62.5, 67.5 and 117.5 mm, so index 3 is the right edge
    // of the second column.
    ExpectSegment(down[3], {117.5 * 56.7, 20 * 56.7, 117.5 * 56.7, 195 * 56.7});
}

} // namespace
} // namespace kestro::test
