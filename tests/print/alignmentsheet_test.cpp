#include "print/alignmentsheet.h"

#include "layout/familygeometry.h"
#include "layout/sheetfixture.h"
#include "print/pdfexport.h"
#include "print/pdftools.h"
#include "print/userstocksheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

constexpr double kArm = kAlignmentCrossArm * kTwipsPerMillimetre;

struct Point {
    double x;
    double y;
};

// Where the print job starts the first item of every label: each label's item 0 at start (0, 0).
std::vector<Point> FirstTextOrigins(LabelDocument document)
{
    for (int label = 1; label <= Family(FindLabelStyle(document.LabelStyleName)->family).labelCount; ++label)
        EnableItem(document, label, 0, QStringLiteral("X"));
    document.Options.RuledLine = 1;
    document.Options.CuttingLine = 1;
    RecordingSurface printer;
    EXPECT_EQ(PrintLabelSheet(printer, document), PrintOutcome::Printed);
    std::vector<Point> origins;
    for (const Call& call : printer.of(Op::Print)) {
        if (call.text == QStringLiteral("X"))
            origins.push_back({call.x1, call.y1});
    }
    return origins;
}

// The centres of the crosses: the horizontal strokes as long as a cross is wide.
std::vector<Point> CrossCentres(const RecordingSurface& sheet)
{
    std::vector<Point> centres;
    for (const Call& call : sheet.lines(LineKind::Plain)) {
        if (call.y1 == call.y2 && std::abs(call.x2 - call.x1 - 2 * kArm) < 0.01)
            centres.push_back({(call.x1 + call.x2) / 2, call.y1});
    }
    return centres;
}

// The base lines of the scales: strokes as long as the scale's two reaches.
std::vector<Call> ScaleBaseLines(const RecordingSurface& sheet)
{
    std::vector<Call> bases;
    for (const Call& call : sheet.lines(LineKind::Plain)) {
        if (std::abs(std::hypot(call.x2 - call.x1, call.y2 - call.y1) -
                     2 * kAlignmentScaleReach * kTwipsPerMillimetre) < 0.01)
            bases.push_back(call);
    }
    return bases;
}

LabelDocument Corrected(LayoutFamily family, std::int16_t x, std::int16_t y)
{
    LabelDocument document = SheetOf(family);
    document.Options.PosCorrectX = x;
    document.Options.PosCorrectY = y;
    return document;
}

TEST(PrintAlignmentSheet, crossesSitWhereThePrintJobStartsTheTextAndOutlinesMoveWithTheCorrection)
{
    const struct {
        LayoutFamily family;
        std::int16_t x;
        std::int16_t y;
    } cases[] = {{Kokuyo_Tai6140W, 0, 0}, {Kokuyo_Tai6140W, 3, -2}, {Hisago_OP952, -1, 4}, {AOne_29011, 3, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Family(c.family).name << " " << c.x << "," << c.y);
        const LabelDocument document = Corrected(c.family, c.x, c.y);
        RecordingSurface sheet;
        ASSERT_EQ(PrintAlignmentSheet(sheet, document), PrintOutcome::Printed);

        const std::vector<Point> origins = FirstTextOrigins(document);
        const std::vector<Point> crosses = CrossCentres(sheet);
        ASSERT_EQ(crosses.size(), origins.size());
        for (std::size_t i = 0; i < origins.size(); ++i) {
            EXPECT_NEAR(crosses[i].x, origins[i].x, 0.01) << i;
            EXPECT_NEAR(crosses[i].y, origins[i].y, 0.01) << i;
        }

        const std::vector<Call> boxes = sheet.lines(LineKind::Box);
        ASSERT_EQ(int(boxes.size()), Family(c.family).labelCount);
        const TwipsRect first = LabelRect(GeometryOf(c.family), 1);
        ExpectSegment(boxes[0], {first.left + c.x * kTwipsPerMillimetre, first.top + c.y * kTwipsPerMillimetre,
                                 first.right + c.x * kTwipsPerMillimetre, first.bottom + c.y * kTwipsPerMillimetre});
        EXPECT_EQ(ScaleBaseLines(sheet).size(), 4u);
        EXPECT_EQ(sheet.calls[sheet.calls.size() - 2].op, Op::NewPage);
        EXPECT_EQ(sheet.calls.back().op, Op::EndDoc);
    }
}

// A pre-cut sheet of the user's own takes the correction: a cross at every label's corner, moved with it, and the
// outlines of its grid; it is found by its name as the stock list shows it.
TEST(PrintAlignmentSheet, aSheetOfTheUsersOwnShowsItsGridMovedByTheCorrection)
{
    UserStockSheet own;
    LabelDocument document = AlignmentDocument(QStringLiteral("  ") + own.document.LabelStyleName);
    ASSERT_EQ(document.LabelStyleName, own.document.LabelStyleName);
    ASSERT_EQ(document.LabelCount, 15);
    document.Options.PosCorrectX = 2;
    document.Options.PosCorrectY = -1;
    RecordingSurface sheet;
    ASSERT_EQ(PrintAlignmentSheet(sheet, document), PrintOutcome::Printed);
    const std::vector<Point> crosses = CrossCentres(sheet);
    ASSERT_EQ(crosses.size(), 15u);
    // Label 11: column 1, row 3 of a grid from (8.5, 13.5) mm at 65 × 55 mm, corrected by (2, −1) mm.
    EXPECT_NEAR(crosses[10].x, (8.5 + 65 + 2) * 56.7, 0.01);
    EXPECT_NEAR(crosses[10].y, (13.5 + 3 * 55 - 1) * 56.7, 0.01);
    const std::vector<Call> boxes = sheet.lines(LineKind::Box);
    ASSERT_EQ(boxes.size(), 15u);
    ExpectSegment(boxes[14], {(8.5 + 130 + 2) * 56.7, (13.5 + 220 - 1) * 56.7, (8.5 + 130 + 60 + 2) * 56.7,
                              (13.5 + 220 + 50 - 1) * 56.7});
    EXPECT_EQ(ScaleBaseLines(sheet).size(), 4u);
}

TEST(PrintAlignmentSheet, aFamilyWithoutCorrectionSaysSoAndShowsTheOutlinesOnly)
{
    const LabelDocument document = Corrected(A4_FD35_TopMargin, 3, -2);
    RecordingSurface sheet;
    ASSERT_EQ(PrintAlignmentSheet(sheet, document), PrintOutcome::Printed);
    const std::vector<Call> boxes = sheet.lines(LineKind::Box);
    ASSERT_EQ(boxes.size(), 6u);
    const TwipsRect cell = LabelRect(GeometryOf(A4_FD35_TopMargin), 6);
    ExpectSegment(boxes[5], {cell.left, cell.top, cell.right, cell.bottom});
    EXPECT_TRUE(sheet.lines(LineKind::Plain).empty());
    bool told = false;
    for (const QString& text : sheet.texts())
        told = told || text.contains(QStringLiteral("位置の補正を使いません"));
    EXPECT_TRUE(told);

    LabelDocument unknown = document;
    unknown.LabelStyleName = QStringLiteral("retired stock");
    RecordingSurface untouched;
    EXPECT_EQ(PrintAlignmentSheet(untouched, unknown), PrintOutcome::NotPrinted);
    EXPECT_TRUE(untouched.calls.empty());
}

TEST(AlignmentDocument, findsTheStockByItsListedNameWithBlanksAroundIgnored)
{
    const QString name = LabelStyles()[StyleIndexOf(Kokuyo_KJ8666)].displayName.toString();
    EXPECT_EQ(AlignmentDocument(QStringLiteral("  ") + name + QStringLiteral(" ")).LabelStyleName, name);
    EXPECT_EQ(AlignmentDocument(name).LabelCount, 10);
    EXPECT_TRUE(AlignmentDocument(QStringLiteral("KJ8666")).LabelStyleName.isEmpty());
}

// On the page of the PDF: ink at every cross where the print job starts the text, within 0.2 mm, and the scales'
// millimetre ticks one millimetre apart, ten millimetres from end to end.
TEST(AlignmentPdf, crossesAndScalesMeasureTrueOnThePage)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    constexpr int kDpi = 300;
    constexpr double kPixelsPerTwip = kDpi / 1440.0;
    constexpr double kPixelsPerMillimetre = kDpi / 25.4;
    QTemporaryDir dir;
    for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {3, -2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const LabelDocument document = Corrected(Kokuyo_Tai6140W, x, y);
        const QString pdf = dir.filePath(QStringLiteral("alignment%1.pdf").arg(x));
        ASSERT_EQ(ExportAlignmentPdf(document, pdf), QString());
        const QImage page = PdfRaster(pdf, kDpi);
        ASSERT_FALSE(page.isNull());

        for (const Point& origin : FirstTextOrigins(document)) {
            const QPointF centre(origin.x * kPixelsPerTwip, origin.y * kPixelsPerTwip);
            EXPECT_LT(InkAround(page, centre), 200) << origin.x << "," << origin.y;
            // Both arms reach out on every side, where a label's outline through its corner cannot stand in.
            for (const QPointF arm : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
                EXPECT_LT(InkAround(page, centre + arm * kPixelsPerMillimetre), 200);
        }

        RecordingSurface sheet;
        ASSERT_EQ(PrintAlignmentSheet(sheet, document), PrintOutcome::Printed);
        for (const Call& base : ScaleBaseLines(sheet)) {
            if (base.y1 != base.y2)
                continue;
            // Half a millimetre above the base line only the millimetre ticks carry ink.
            const int row = int(std::lround(base.y1 * kPixelsPerTwip - kPixelsPerMillimetre / 2));
            std::vector<double> ticks;
            for (int px = int(base.x1 * kPixelsPerTwip) - 20; px <= int(base.x2 * kPixelsPerTwip) + 20; ++px) {
                const bool ink = page.pixelColor(px, row).lightness() < 200;
                const bool before = page.pixelColor(px - 1, row).lightness() < 200;
                if (ink && !before)
                    ticks.push_back(px);
            }
            ASSERT_EQ(ticks.size(), std::size_t(2 * kAlignmentScaleReach + 1));
            EXPECT_NEAR((ticks.back() - ticks.front()) / kPixelsPerMillimetre, 10.0, 0.1);
            for (std::size_t i = 1; i < ticks.size(); ++i)
                EXPECT_NEAR((ticks[i] - ticks[i - 1]) / kPixelsPerMillimetre, 1.0, 0.1) << i;
        }
    }
}

} // namespace
} // namespace kestro
