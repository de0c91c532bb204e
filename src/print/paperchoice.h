// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer.h"
#include "stocks/catalogue.h"

#include <QString>

#include <optional>

namespace kestro {

// How a job's paper relates to the sheet it carries.
enum class PaperFit {
    Own,     // the printer's size of the sheet's paper, a custom size of it, or the setup's paper holding it
    Larger,  // the printer has neither: the smallest of its papers that holds the whole sheet
    TooSmall // the paper chosen in the printer setup, or the largest the printer has, cuts the sheet off
};

struct PaperChoice {
    PrinterPaper paper;
    PaperFit fit = PaperFit::Own;
};

// Two sizes are one paper within this much on each side; the printers' lists round their sizes.
inline constexpr double kPaperToleranceMm = 1.0;

// The sheet's paper in millimetres, portrait.
PrinterPaper SheetPaper(const SheetSize& sheet);

// The paper a job of `sheet` asks for: the paper chosen in the setup when there is one; else the printer's size of the
// sheet's paper, else a custom size of it where the printer takes one, else the smallest size that holds the sheet.
PaperChoice ChoosePaper(const SheetSize& sheet, const PrinterPapers& printer,
                        const std::optional<PrinterPaper>& setupPaper);

// What the user is told before a job on a paper that is not the sheet's own; empty for the sheet's own.
QString PaperWarning(const SheetSize& sheet, const PaperChoice& choice);

// "182 × 257 mm".
QString PaperSizeText(const PrinterPaper& paper);

} // namespace kestro
