// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paperchoice.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using enum LayoutFamily;

constexpr double kMillimetresPerPoint = 25.4 / 72;

// The paper lines of two printer descriptions: a PDF printer with margins that takes custom sizes, and a laser
// printer with a few sizes and no custom ones.
constexpr auto kPdfPrinter = R"(*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize JISB5/B5 (JIS): "<</PageSize[516 729]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Ledger/Ledger: "<</PageSize[1224 792]>>setpagedevice"
*ImageableArea A4/A4: "8.504 11.906 586.496 830.094"
*ImageableArea A5/A5: "8.504 11.906 411.496 583.094"
*ImageableArea JISB5/B5 (JIS): "8.504 11.906 507.496 717.094"
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea Ledger/Ledger: "18 18 1206 774"
*ParamCustomPageSize Width: 1 points 72 1224
*ParamCustomPageSize Height: 2 points 72 1224
*HWMargins: 14.17 14.17 14.17 14.17
)";
// Without ParamCustomPageSize and HWMargins lines, PapersOf leaves the custom size fields and the
// custom border as a new PrinterPapers has them.
constexpr auto kLaserPrinter = R"(*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*ImageableArea A4/A4: "12 12 583 830"
*ImageableArea A5/A5: "12 12 408 583"
*ImageableArea Letter/US Letter: "12 12 600 780"
)";

// The papers as a printer's description gives them, read here the way the description's format defines them.
PrinterPapers PapersOf(const char* description)
{
    const QString text = QString::fromLatin1(description);
    PrinterPapers papers;
    // The captures are key, display name, width and height in points. The name may hold spaces and
    // brackets, as in "B5 (JIS)", but no colon, since the colon ends it.
    static const QRegularExpression size(QStringLiteral(R"re(\*PageSize (\w+)/([^:]*):.*\[([\d.]+) ([\d.]+)\])re"));
    for (auto m = size.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        const double width = match.captured(3).toDouble();
        const double height = match.captured(4).toDouble();
        // Papers wider than high are left out, so Ledger at 1224 by 792 never reaches the sizes
        // and cannot be looked up by key later.
        if (width > height)
            continue;
        // The key ties a size to its printable area, so the pattern is built anew for each paper.
        // Keys match \w+ and therefore need no escaping.
        const QRegularExpression area(
            QStringLiteral(R"re(\*ImageableArea %1/[^:]*: "([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re")
                .arg(match.captured(1)));
        const auto a = area.match(text);
        // The area gives left, bottom, right and top measured from the bottom-left corner, while
        // QMarginsF takes left, top, right and bottom as distances from the edges. For A4 the top
        // margin is 842 - 830.094 = 11.906 and the right one 595 - 586.496 = 8.504. Sizes are
        // turned into millimetres but margins stay in points. A size needs an area line with its
        // key: empty captures read as 0 and would give margins as large as the paper.
        papers.sizes.append({match.captured(1), match.captured(2), width * kMillimetresPerPoint,
                             height * kMillimetresPerPoint,
                             QMarginsF(a.captured(1).toDouble(), height - a.captured(4).toDouble(),
                                       width - a.captured(3).toDouble(), a.captured(2).toDouble())});
    }
    // Width and height limits stand on lines of their own, so each match fills one half of the
    // range. 72 to 1224 points become 25.4 to 431.8 mm.
    static const QRegularExpression range(
        QStringLiteral(R"re(\*ParamCustomPageSize (Width|Height): \d points ([\d.]+) ([\d.]+))re"));
    for (auto m = range.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        papers.customSizes = true;
        const double least = match.captured(2).toDouble() * kMillimetresPerPoint;
        const double most = match.captured(3).toDouble() * kMillimetresPerPoint;
        (match.captured(1) == u"Width" ? papers.minWidth : papers.minHeight) = least;
        (match.captured(1) == u"Width" ? papers.maxWidth : papers.maxHeight) = most;
    }
    // The four values are read as left, bottom, right and top, hence the capture order 1, 4, 3, 2
    // below. This data has four equal margins, so a mix-up here would not show in the tests.
    static const QRegularExpression hardware(QStringLiteral(R"re(\*HWMargins: ([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+))re"));
    if (const auto m = hardware.match(text); m.hasMatch())
        papers.customBorder = QMarginsF(m.captured(1).toDouble(), m.captured(4).toDouble(), m.captured(3).toDouble(),
                                        m.captured(2).toDouble());
    return papers;
}

// The papers of the stocks in millimetres, as the catalogue's tables give them.
struct Sheet {
    const char* what;
    SheetSize size;
    // In millimetres and written out by hand, so that the expected size does not come from the
    // geometry under test.
    double width, height;
};
const Sheet kB5{"Hisago OP874 (JIS B5)", GeometryOf(Hisago_OP874).sheet, 182, 257};
const Sheet k90x151{"A-One 29011 (90 x 151)", GeometryOf(AOne_29011).sheet, 90, 151};
const Sheet kPostcard{"Hisago OP952 (postcard)", GeometryOf(Hisago_OP952).sheet, 100, 148};
// The printers' A4 is 595 points or 209.9 mm wide, a little under these 210 mm, yet the test
// expects it to count as the stock's own paper. The match must therefore allow a small difference.
const Sheet kA4{"Kokuyo Tai-6140W (A4)", GeometryOf(Kokuyo_Tai6140W).sheet, 210, 297};
// At 1440 units to the inch, 12240 by 15840 is 8.5 by 11 inches, which is 215.9 by 279.4 mm.
const Sheet kLetter{"a user stock on Letter", SheetSize{12240, 15840}, 215.9, 279.4};

TEST(PaperChoice, everyStockAsksForItsOwnPaperByTheDriversNameElseACustomSizeElseTheSmallestThatHoldsIt)
{
    const PrinterPapers pdf = PapersOf(kPdfPrinter);
    const PrinterPapers laser = PapersOf(kLaserPrinter);
    struct Case {
        const Sheet& sheet;
        const PrinterPapers& printer;
        const char* key; // empty for a custom size
        PaperFit fit;
        // In points, as PapersOf keeps the margins.
        QMarginsF border;
    } cases[] = {
        {kB5, pdf, "JISB5", PaperFit::Own, {8.504, 11.906, 8.504, 11.906}},
        {k90x151, pdf, "", PaperFit::Own, {14.17, 14.17, 14.17, 14.17}},
        {kPostcard, pdf, "", PaperFit::Own, {14.17, 14.17, 14.17, 14.17}},
        {kA4, pdf, "A4", PaperFit::Own, {8.504, 11.906, 8.504, 11.906}},
        {kLetter, pdf, "Letter", PaperFit::Own, {18, 18, 18, 18}},
        // No JIS B5 and no custom sizes: Letter, smaller than A4, holds B5; A5 holds the two small sheets.
        {kB5, laser, "Letter", PaperFit::Larger, {12, 12, 12, 12}},
        {k90x151, laser, "A5", PaperFit::Larger, {12, 12, 12, 12}},
        {kPostcard, laser, "A5", PaperFit::Larger, {12, 12, 12, 12}},
        {kA4, laser, "A4", PaperFit::Own, {12, 12, 12, 12}},
        {kLetter, laser, "Letter", PaperFit::Own, {12, 12, 12, 12}},
    };
    for (const Case& c : cases) {
        // The case holds references, so comparing addresses is enough to tell which printer it
        // uses.
        SCOPED_TRACE(std::string(c.sheet.what) + " on " + (&c.printer == &pdf ? "the PDF printer" : "the laser"));
        // No paper was chosen in the setup, so the function has to pick one itself.
        const PaperChoice choice = ChoosePaper(c.sheet.size, c.printer, std::nullopt);
        EXPECT_EQ(choice.paper.key, QLatin1String(c.key));
        EXPECT_EQ(choice.fit, c.fit);
        // The margins come from subtractions such as 842 - 830.094; QMarginsF compares with a
        // small tolerance, which absorbs their rounding.
        EXPECT_EQ(choice.paper.border, c.border);
        if (choice.paper.custom()) {
            EXPECT_NEAR(choice.paper.width, c.sheet.width, 0.05);
            EXPECT_NEAR(choice.paper.height, c.sheet.height, 0.05);
        }
        const QString warning = PaperWarning(c.sheet.size, choice);
        // A warning is due exactly when the sheet does not get its own paper; a custom size counts
        // as its own.
        EXPECT_EQ(warning.isEmpty(), c.fit == PaperFit::Own) << warning.toStdString();
        if (c.fit == PaperFit::Larger) {
            // The driver's name for Letter is "US Letter", which also contains the key, so this
            // check passes with either of them in the text.
            EXPECT_TRUE(warning.contains(QStringLiteral("%1 の用紙としてセット").arg(QLatin1String(c.key))))
                << warning.toStdString();
        }
    }
}

TEST(PaperChoice, thePaperChosenInTheSetupHoldsAndOneTooSmallForTheSheetIsToldWithBothSizes)
{
    const PrinterPapers pdf = PapersOf(kPdfPrinter);
    // The result of the search is dereferenced unchecked, so the key must be one that PapersOf
    // kept.
    const auto paper = [&](const char* key) {
        return *std::find_if(pdf.sizes.begin(), pdf.sizes.end(),
                             [&](const PrinterPaper& p) { return p.key == QLatin1String(key); });
    };
    // The printer has JIS B5, but the paper from the setup wins. A4 is larger than the sheet and
    // still counts as Own, without a warning, because the user picked it.
    const PaperChoice b5OnA4 = ChoosePaper(kB5.size, pdf, paper("A4"));
    EXPECT_EQ(b5OnA4.paper.key, QStringLiteral("A4"));
    EXPECT_EQ(b5OnA4.fit, PaperFit::Own);
    EXPECT_TRUE(PaperWarning(kB5.size, b5OnA4).isEmpty());

    // Letter is wider than A4, 215.9 against 210 mm, but only 279.4 mm high against 297. One short
    // side is enough for TooSmall.
    const PaperChoice a4OnLetter = ChoosePaper(kA4.size, pdf, paper("Letter"));
    EXPECT_EQ(a4OnLetter.paper.key, QStringLiteral("Letter"));
    EXPECT_EQ(a4OnLetter.fit, PaperFit::TooSmall);
    const QString warning = PaperWarning(kA4.size, a4OnLetter);
    EXPECT_TRUE(warning.contains(QStringLiteral("210 × 297 mm"))) << warning.toStdString();
    // The paper is told by its display name, not its key, with tenths of a millimetre where the
    // size has them.
    EXPECT_TRUE(warning.contains(QStringLiteral("US Letter (215.9 × 279.4 mm)"))) << warning.toStdString();
}

} // namespace
} // namespace kestro
