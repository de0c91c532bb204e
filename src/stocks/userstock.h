// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/stockcatalogue.h"

#include <QString>

#include <optional>
#include <vector>

namespace kestro {

enum class PaperKind { A4, B5, Letter, Custom };

// A sheet of the user's own: a grid of equal rectangular labels, every length in hundredths of a millimetre.
struct UserStockDefinition {
    QString name;
    PaperKind paper = PaperKind::A4;
    int paperWidth = 21000; // the size of a Custom paper; the named papers have their own
    int paperHeight = 29700;
    int labelWidth = 7000;
    int labelHeight = 7200;
    int cornerRadius = 0;
    int columns = 2;
    int rows = 3;
    int x0 = 3500; // the first label's corner from the paper's corner
    int y0 = 4050;
    int dx = 7000; // pitch: one label's corner to the next one's
    int dy = 7200;
    bool ruledLines = false;
    bool cuttingLines = false;

    bool operator==(const UserStockDefinition&) const = default;
};

// A label file holds this many positions.
inline constexpr int kMaxUserStockLabels = kLabelPositions;
// The named papers and the custom one stay within what a printer position can address.
inline constexpr int kMinPaperSide = 1000;
inline constexpr int kMaxPaperSide = 50000;
inline constexpr int kMaxUserStockNameLength = 100;
// The user's stocks are at most this many, in the list and in their file.
inline constexpr int kMaxUserStocks = 500;

// The size in hundredths of a millimetre of the paper the definition names.
struct PaperSize {
    int width;
    int height;
};
PaperSize PaperSizeOf(const UserStockDefinition& definition);

// The fields of the form, so that a refusal names and focuses the one at fault.
enum class StockField {
    Name,
    PaperWidth,
    PaperHeight,
    LabelWidth,
    LabelHeight,
    CornerRadius,
    Columns,
    Rows,
    X0,
    Y0,
    Dx,
    Dy
};

struct StockFault {
    StockField field;
    QString message;
};

// Why the definition cannot be a stock; nullopt when it can. `takenNames` are the user's other stocks' names; the
// 44 products' names are always taken. Refused: a name that is empty, has blanks at either end, a comma, a control
// character or a character CP932 cannot hold, or is taken; a paper outside 10 to 500 mm; a label without width or
// height or with a corner radius beyond half its shorter side; no label, more than a label file holds; labels that
// overlap; a label off the paper.
std::optional<StockFault> CheckUserStock(const UserStockDefinition& definition, const std::vector<QString>& takenNames);

// The stock the definition describes: lengths in twips, labels numbered across each row, then down; a sheet that
// draws neither ruled nor cutting lines is a pre-cut one and takes the position correction, as the makers' do.
Stock StockOf(const UserStockDefinition& definition);

// Makes the definitions the catalogue's user stocks, in their order.
void InstallUserStocks(StockCatalogue& catalogue, const std::vector<UserStockDefinition>& definitions);

} // namespace kestro
