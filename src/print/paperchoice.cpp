// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paperchoice.h"

#include "base/units.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Picks the paper for a label sheet and words the warning about it, comparing sizes in
// millimetres. ChoosePaper goes from the setup's paper to a listed size, a custom one and at last
// the nearest substitute, and records in the fit how well the result holds the sheet. PaperWarning
// later needs only that fit and the paper's name and size.
bool SameSize(const PrinterPaper& a, const PrinterPaper& b)
{
    return std::abs(a.width - b.width) <= kPaperToleranceMm && std::abs(a.height - b.height) <= kPaperToleranceMm;
}

bool Holds(const PrinterPaper& paper, const PrinterPaper& sheet)
{
    // The tolerance favours the paper: a sheet 210 mm wide still counts as held by a paper of 209
    // mm.
    return paper.width >= sheet.width - kPaperToleranceMm && paper.height >= sheet.height - kPaperToleranceMm;
}

QString Millimetres(double value)
{
    // Rounds to a tenth and drops the decimal within 0.05 of a whole number: 182.03 gives "182",
    // 215.9 gives "215.9".
    return QString::number(std::round(value * 10) / 10, 'f', std::abs(value - std::round(value)) < 0.05 ? 0 : 1);
}

} // namespace

PrinterPaper SheetPaper(const SheetSize& sheet)
{
    return {QString(), QString(), PaperMillimetresFromTwips(sheet.width), PaperMillimetresFromTwips(sheet.height), {}};
}

PaperChoice ChoosePaper(const SheetSize& sheet, const PrinterPapers& printer,
                        const std::optional<PrinterPaper>& setupPaper)
{
    const PrinterPaper own = SheetPaper(sheet);
    if (setupPaper)
        return {*setupPaper, Holds(*setupPaper, own) ? PaperFit::Own : PaperFit::TooSmall};
    const auto named = std::find_if(printer.sizes.begin(), printer.sizes.end(),
                                    [&](const PrinterPaper& paper) { return SameSize(paper, own); });
    if (named != printer.sizes.end())
        return {*named, PaperFit::Own};
    // The custom limits are compared exactly, without the tolerance that listed sizes get.
    if (printer.customSizes && own.width >= printer.minWidth && own.height >= printer.minHeight &&
        own.width <= printer.maxWidth && own.height <= printer.maxHeight) {
        PrinterPaper custom = own;
        // SheetPaper leaves the name empty, so the size text stands in for it.
        custom.name = PaperSizeText(own);
        custom.border = printer.customBorder;
        return {custom, PaperFit::Own};
    }
    const auto area = [](const PrinterPaper& paper) { return paper.width * paper.height; };
    const PrinterPaper* smallest = nullptr;
    const PrinterPaper* largest = nullptr;
    for (const PrinterPaper& paper : printer.sizes) {
        // The strict comparison keeps the first listed of two papers with equal area.
        if (Holds(paper, own) && (!smallest || area(paper) < area(*smallest)))
            smallest = &paper;
        if (!largest || area(paper) > area(*largest))
            largest = &paper;
    }
    if (smallest)
        return {*smallest, PaperFit::Larger};
    if (largest)
        return {*largest, PaperFit::TooSmall};
    // Reached when the printer lists no sizes and no custom size was possible; the sheet's own
    // paper is asked for, with no warning.
    return {own, PaperFit::Own};
}

QString PaperSizeText(const PrinterPaper& paper)
{
    return QCoreApplication::translate("kestro::PaperChoice", "%1 × %2 mm")
        .arg(Millimetres(paper.width), Millimetres(paper.height));
}

QString PaperWarning(const SheetSize& sheet, const PaperChoice& choice)
{
    const QString own = PaperSizeText(SheetPaper(sheet));
    // Both go into one arg() call, so a "%2" inside a paper's name is not taken for a placeholder.
    const QString chosen = QStringLiteral("%1 (%2)").arg(choice.paper.name, PaperSizeText(choice.paper));
    switch (choice.fit) {
    case PaperFit::Own:
        break;
    case PaperFit::Larger:
        return QCoreApplication::translate("kestro::PaperChoice",
                                           "このプリンタにはラベル用紙の大きさ (%1) の用紙がないため、%2 "
                                           "の用紙として印刷します. ラベル用紙を %3 の用紙としてセットしてください.")
            .arg(own, chosen, choice.paper.name);
    case PaperFit::TooSmall:
        return QCoreApplication::translate(
                   "kestro::PaperChoice", "ラベル用紙 (%1) は用紙 %2 に収まりません. はみ出したラベルは印刷されません.")
            .arg(own, chosen);
    }
    return QString();
}

} // namespace kestro
