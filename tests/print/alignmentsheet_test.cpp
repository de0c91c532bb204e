// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/alignmentsheet.h"

#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "print/gui/pdfexport.h"
#include "print/pdftools.h"
#include "print/userstocksheet.h"
#include "stocks/familygeometry.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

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
    EXPECT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);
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

// The base lines of the scales: the plain strokes longer than any tick or cross arm.
std::vector<Call> ScaleBaseLines(const RecordingSurface& sheet)
{
    std::vector<Call> bases;
    for (const Call& call : sheet.lines(LineKind::Plain)) {
        if (std::hypot(call.x2 - call.x1, call.y2 - call.y1) > 4 * kTwipsPerMillimetre)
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
        ASSERT_EQ(PrintAlignmentSheet(sheet, document, ProductOf(document)), PrintOutcome::Printed);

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
// outlines of its grid.
TEST(PrintAlignmentSheet, aSheetOfTheUsersOwnShowsItsGridMovedByTheCorrection)
{
    UserStockSheet own;
    LabelDocument document = AlignmentDocument(own.stock);
    ASSERT_EQ(document.LabelStyleName, own.document.LabelStyleName);
    ASSERT_EQ(document.LabelCount, 15);
    document.Options.PosCorrectX = 2;
    document.Options.PosCorrectY = -1;
    RecordingSurface sheet;
    ASSERT_EQ(PrintAlignmentSheet(sheet, document, own.stock), PrintOutcome::Printed);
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

// The crosses are red and ringed, their arms shorter than a label's edges, so a cross on a label's corner is not
// taken for the corner; a sheet without correction carries them too, for the printer's calibration, and says the
// correction does not apply.
TEST(PrintAlignmentSheet, theCrossesStandOutFromTheCornersAndEverySheetCarriesThem)
{
    for (const LayoutFamily family : {A4_FD35_TopMargin, Kokuyo_Tai6140W}) {
        SCOPED_TRACE(Family(family).name);
        const LabelDocument document = Corrected(family, 3, -2);
        RecordingSurface sheet;
        ASSERT_EQ(PrintAlignmentSheet(sheet, document, ProductOf(document)), PrintOutcome::Printed);
        const std::vector<Point> origins = FirstTextOrigins(document);
        const std::vector<Point> crosses = CrossCentres(sheet);
        ASSERT_EQ(crosses.size(), origins.size());
        const std::vector<Call> arcs = sheet.of(Op::Circle);
        for (const Point& cross : crosses) {
            int ring = 0;
            for (const Call& arc : arcs) {
                if (std::abs(arc.x1 - cross.x) < 0.01 && std::abs(arc.y1 - cross.y) < 0.01 &&
                    std::abs(arc.radius - kAlignmentRingRadius * kTwipsPerMillimetre) < 0.01) {
                    ++ring;
                    EXPECT_EQ(arc.colour, Rgb(255, 0, 0));
                }
            }
            EXPECT_EQ(ring, 4) << cross.x << "," << cross.y;
        }
        for (const Call& line : sheet.lines(LineKind::Plain)) {
            if (std::abs(std::hypot(line.x2 - line.x1, line.y2 - line.y1) - 2 * kArm) < 0.01) {
                EXPECT_EQ(line.colour, Rgb(255, 0, 0));
            }
        }
        for (const Call& box : sheet.lines(LineKind::Box))
            EXPECT_EQ(box.colour, kBlack);
        EXPECT_EQ(ScaleBaseLines(sheet).size(), 4u);
    }

    const LabelDocument generic = Corrected(A4_FD35_TopMargin, 3, -2);
    RecordingSurface sheet;
    ASSERT_EQ(PrintAlignmentSheet(sheet, generic, ProductOf(generic)), PrintOutcome::Printed);
    const std::vector<Call> boxes = sheet.lines(LineKind::Box);
    ASSERT_EQ(boxes.size(), 6u);
    const TwipsRect cell = LabelRect(GeometryOf(A4_FD35_TopMargin), 6);
    ExpectSegment(boxes[5], {cell.left, cell.top, cell.right, cell.bottom});
    bool told = false;
    for (const QString& text : sheet.texts())
        told = told || text.contains(QStringLiteral("位置の補正：この用紙には使いません"));
    EXPECT_TRUE(told);
}

// The sheet names what it was printed with: the stock, the printer or the PDF file, the correction, the printer's
// calibration and the border the printer cannot print on, which it draws dotted round the printable area; and which
// reading goes into which setting.
TEST(PrintAlignmentSheet, namesTheStockPrinterCorrectionAndCalibration)
{
    const LabelDocument document = Corrected(Hisago_OP874, 2, -1);
    const QString stock = document.LabelStyleName.simplified();
    constexpr double kTwipsPerMm = 1440 / 25.4; // a printer's page is measured in true twips
    const struct {
        AlignmentDetails details;
        std::vector<const char16_t*> told;
    } cases[] = {
        {{QStringLiteral("Office Laser"), {13, -7, 1005, 996}, std::nullopt},
         {u"プリンタ：Office Laser", u"位置の補正：X +2 mm, Y -1 mm",
          u"プリンタの調整：ずれ X +1.3 mm, Y -0.7 mm / 倍率 X 100.5 %, Y 99.6 %",
          u"読んだ値を mm 単位に丸めて [その他]→[位置の補正] に加えます",
          u"0.1 mm 単位で [印刷]→[プリンタの調整] の「ずれ」に加えます"}},
        {{}, {u"出力：PDF ファイル (プリンタの調整なし)", u"位置の補正：X +2 mm, Y -1 mm"}},
        // B5 with a driverless printer's margins: 3.00 mm at the sides, 4.20 mm at top and bottom.
        {{QStringLiteral("Driverless"),
          {},
          PrintedPage{182 * kTwipsPerMm,
                      257 * kTwipsPerMm,
                      {3 * kTwipsPerMm, 4.2 * kTwipsPerMm, 179 * kTwipsPerMm, 252.8 * kTwipsPerMm}}},
         {u"印刷できない余白 (点線の外)：左 3.00 mm, 上 4.20 mm, 右 3.00 mm, 下 4.20 mm"}},
    };
    for (const auto& c : cases) {
        RecordingSurface sheet;
        ASSERT_EQ(PrintAlignmentSheet(sheet, document, ProductOf(document), c.details), PrintOutcome::Printed);
        // Read as one text, the blanks where lines were broken left out.
        const auto unbroken = [](QString text) { return text.remove(u' '); };
        const std::vector<QString> texts = sheet.texts();
        const QString all = unbroken(QStringList(texts.begin(), texts.end()).join(QString()));
        EXPECT_TRUE(all.contains(unbroken(stock))) << all.toStdString();
        for (const char16_t* text : c.told)
            EXPECT_TRUE(all.contains(unbroken(QString::fromUtf16(text)))) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(all.contains(u"プリンタの調整："), !c.details.printer.isEmpty());
        std::vector<Call> dotted;
        for (const Call& box : sheet.lines(LineKind::Box)) {
            if (box.drawStyle == kDrawStyleDot)
                dotted.push_back(box);
        }
        if (!c.details.page) {
            EXPECT_TRUE(dotted.empty());
            continue;
        }
        // From the printable area's corner, where the job's coordinates start, to its far corner.
        ASSERT_EQ(dotted.size(), 1u);
        ExpectSegment(dotted[0], {0, 0, 176 * kTwipsPerMm, 248.6 * kTwipsPerMm});
    }
}

TEST(AlignmentDocument, isOfTheStockWithItsLabels)
{
    const QString name = LabelStyles()[StyleIndexOf(Kokuyo_KJ8666)].displayName.toString();
    const LabelDocument document = AlignmentDocument(*StockCatalogue().find(name));
    EXPECT_EQ(document.LabelStyleName, name);
    EXPECT_EQ(document.LabelCount, 10);
    UserStockSheet own;
    EXPECT_EQ(AlignmentDocument(own.stock).LabelStyleName, QStringLiteral("わたしの A4 ラベル 15面"));
    EXPECT_EQ(AlignmentDocument(own.stock).LabelCount, 15);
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
        ASSERT_EQ(ExportAlignmentPdf(document, ProductOf(document), pdf), QString());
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
        ASSERT_EQ(PrintAlignmentSheet(sheet, document, ProductOf(document)), PrintOutcome::Printed);
        for (const Call& base : ScaleBaseLines(sheet)) {
            if (base.y1 != base.y2)
                continue;
            // 0.6 mm above the base line every half-millimetre tick carries ink, 1.2 mm above only the millimetre
            // ticks; below it the vernier's ten divisions span nine millimetres.
            const auto ticksAt = [&](double millimetres) {
                const int row = int(std::lround(base.y1 * kPixelsPerTwip - millimetres * kPixelsPerMillimetre));
                std::vector<double> ticks;
                for (int px = int(base.x1 * kPixelsPerTwip) - 20; px <= int(base.x2 * kPixelsPerTwip) + 20; ++px) {
                    const bool ink = page.pixelColor(px, row).lightness() < 200;
                    const bool before = page.pixelColor(px - 1, row).lightness() < 200;
                    if (ink && !before)
                        ticks.push_back(px);
                }
                return ticks;
            };
            for (const auto& [height, count, pitch] :
                 {std::tuple{0.6, 4 * kAlignmentScaleReach + 1, 0.5},
                  std::tuple{1.2, 2 * kAlignmentScaleReach + 1, 1.0}, std::tuple{-1.2, 11, 0.9}}) {
                SCOPED_TRACE(height);
                const std::vector<double> ticks = ticksAt(height);
                ASSERT_EQ(ticks.size(), std::size_t(count));
                for (std::size_t i = 1; i < ticks.size(); ++i)
                    EXPECT_NEAR((ticks[i] - ticks[i - 1]) / kPixelsPerMillimetre, pitch, 0.08) << i;
            }
        }
    }
}

// Every scale reads the calibration's whole range, ten millimetres either side of its zero, with signed numbers
// standing where they count (+ right and down) and the vernier's zero named; where a label lies too near the page's
// edge for that, as the generic sheets' first one does, its scales measure its other edges, inward.
TEST(AlignmentPdf, everyScaleReadsTenMillimetresEitherSideWithSignedNumbersAtTheirPlaces)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    constexpr double kMm = kTwipsPerMillimetre;
    constexpr double kPointsPerTwip = 1.0 / 20;
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    InstallJapaneseFontSubstitutions();
    QTemporaryDir dir;
    const struct {
        LayoutFamily family;
        bool firstInward; // the first label's scales measure its right and bottom edges
    } cases[] = {{Kokuyo_Tai6140W, false}, {Hisago_OP874, false}, {A4_FD35_NoMargin, true}, {A4_FD5_Short, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Family(c.family).name);
        const LabelDocument document = SheetOf(c.family);
        const StockGeometry& geometry = GeometryOf(c.family);
        RecordingSurface sheet;
        ASSERT_EQ(PrintAlignmentSheet(sheet, document, ProductOf(document)), PrintOutcome::Printed);
        const std::vector<Call> bases = ScaleBaseLines(sheet);
        ASSERT_EQ(bases.size(), 4u);
        const TwipsRect first = LabelRect(geometry, 1);
        const TwipsRect last = LabelRect(geometry, geometry.labelCount());
        // Across the first label's vertical and horizontal edge, then the last one's, each at its zero.
        const double zeros[] = {c.firstInward ? first.right : first.left, c.firstInward ? first.bottom : first.top,
                                last.right, last.bottom};
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(int(c.family)));
        ASSERT_EQ(ExportAlignmentPdf(document, ProductOf(document), pdf), QString());
        const QList<PdfWord> words = PdfPageWords(pdf).value(0);
        for (std::size_t i = 0; i < bases.size(); ++i) {
            SCOPED_TRACE(i);
            const Call& base = bases[i];
            const bool measuresX = base.y1 == base.y2;
            const double from = measuresX ? base.x1 : base.y1;
            const double to = measuresX ? base.x2 : base.y2;
            EXPECT_NEAR(from, zeros[i] - 10 * kMm, 0.01);
            EXPECT_NEAR(to, zeros[i] + 10 * kMm, 0.01);
            const double zero = zeros[i] * kPointsPerTwip;
            const double line = (measuresX ? base.y1 : base.x1) * kPointsPerTwip;
            QStringList numbers;
            bool vernierZero = false;
            for (const PdfWord& word : words) {
                const double along = measuresX ? (word.xMin + word.xMax) / 2 : (word.yMin + word.yMax) / 2;
                const double across =
                    measuresX ? (word.yMin + word.yMax) / 2 - line : (word.xMin + word.xMax) / 2 - line;
                if (std::abs(along - zero) > 11 * kPointsPerMillimetre || std::abs(across) > 12 * kPointsPerMillimetre)
                    continue;
                if (word.text == QStringLiteral("0") && across > 0 &&
                    std::abs(along - zero) < 1.5 * kPointsPerMillimetre)
                    vernierZero = true;
                if (!QRegularExpression(QStringLiteral("^[-+]\\d+$")).match(word.text).hasMatch() || across > 0)
                    continue;
                numbers << word.text;
                EXPECT_NEAR(word.text.toInt() * kPointsPerMillimetre, along - zero, 0.3 * kPointsPerMillimetre)
                    << word.text.toStdString();
            }
            EXPECT_TRUE(vernierZero);
            if (c.family == Kokuyo_Tai6140W) {
                EXPECT_TRUE(numbers.contains(QStringLiteral("+10")) && numbers.contains(QStringLiteral("-10")))
                    << numbers.join(u' ').toStdString();
            }
        }
    }
}

// Over every stock's sheet, as the PDF puts it: no text runs off the page or across a label's outline, the
// instructions stay off the labels altogether (on a page of their own where the sheet has no room), and nothing is
// smaller than the least size.
TEST(AlignmentPdf, noTextCrossesALabelOutlineOrThePageEdgeOnAnyStock)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    constexpr double kPointsPerTwip = 1.0 / 20;
    constexpr double kSlack = 0.01;     // points
    InstallJapaneseFontSubstitutions(); // the fixed-pitch font the sheet is laid out for, as the program has it
    QTemporaryDir dir;
    for (int f = 0; f < kLayoutFamilyCount; ++f) {
        const LayoutFamily family = LayoutFamily(f);
        const StockGeometry& geometry = GeometryOf(family);
        for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {3, -2}}) {
            SCOPED_TRACE(testing::Message() << Family(family).name << " " << x << "," << y);
            const LabelDocument document = Corrected(family, x, y);
            const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(f));
            ASSERT_EQ(ExportAlignmentPdf(document, ProductOf(document), pdf), QString());
            const double dx = geometry.corrected ? x * kTwipsPerMillimetre : 0;
            const double dy = geometry.corrected ? y * kTwipsPerMillimetre : 0;
            std::vector<QRectF> outlines;
            for (int label = 1; label <= geometry.labelCount(); ++label) {
                const TwipsRect r = LabelRect(geometry, label);
                outlines.push_back(QRectF(QPointF(r.left + dx, r.top + dy) * kPointsPerTwip,
                                          QPointF(r.right + dx, r.bottom + dy) * kPointsPerTwip));
            }
            const QRectF page(0, 0, geometry.sheet.width * kPointsPerTwip, geometry.sheet.height * kPointsPerTwip);
            const QList<PdfWord> words = PdfWords(pdf);
            bool instructions = false;
            for (const PdfWord& word : words) {
                SCOPED_TRACE(word.text.toStdString());
                const QRectF box(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
                EXPECT_TRUE(page.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(box)) << word.page;
                EXPECT_GE(box.height(), kAlignmentNumberSize - kSlack);
                const bool number = QRegularExpression(QStringLiteral("^[-+]?\\d+$")).match(word.text).hasMatch();
                instructions = instructions || !number;
                if (word.page > 0)
                    continue;
                for (const QRectF& outline : outlines) {
                    const QRectF inside = outline.adjusted(-kSlack, -kSlack, kSlack, kSlack);
                    const QRectF clear = outline.adjusted(kSlack, kSlack, -kSlack, -kSlack);
                    if (number)
                        EXPECT_TRUE(!clear.intersects(box) || inside.contains(box))
                            << outline.x() << "," << outline.y();
                    else
                        EXPECT_FALSE(clear.intersects(box)) << outline.x() << "," << outline.y();
                }
            }
            EXPECT_TRUE(instructions);
        }
    }
}

} // namespace
} // namespace kestro
