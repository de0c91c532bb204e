// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace kestro {

// The twenty sheet geometries shared by the 44 products.
enum class LayoutFamily {
    A4_FD35_NoMargin,
    A4_FD35_TopMargin,
    A4_FD35_BottomMargin,
    A4_FD5_Short,
    A4_FD5_Long,
    Hisago_OP874,
    Hisago_OP875,
    Hisago_GB1974,
    Hisago_OP952,
    Hisago_OP953,
    Hisago_OP954,
    AOne_28321,
    AOne_29011,
    AOne_29151,
    Kokuyo_Tai6140W,
    Kokuyo_TaiG7142,
    Kokuyo_LBPA695W,
    Kokuyo_LBP7664,
    Kokuyo_LBP7666,
    Kokuyo_KJ8666,
};

inline constexpr int kLayoutFamilyCount = 20;
inline constexpr int kLabelStyleCount = 44;

struct FamilyInfo {
    LayoutFamily family;
    const char* name;
    int labelCount;
    int columns;
    int rows;
    int sheetWidth;  // twips
    int sheetHeight; // twips
    bool generic;    // the five A4 full-tack sheets that the user cuts apart
};

struct LabelStyle {
    QStringView displayName; // the product's identity, compared whole and exactly
    LayoutFamily family;
    std::optional<OleColor> previewColour; // none for the generic sheets, GB1974 and the Kokuyo products
};

struct SheetSize {
    int width;  // twips
    int height; // twips

    bool operator==(const SheetSize&) const = default;
};

// A sheet as every drawing and count sees it: the paper, a grid of equal labels, and what the sheet draws. Label k
// (1-based) sits in column (k − 1) mod columns and row (k − 1) div columns, its corner at (originX + column·pitchX,
// originY + row·pitchY); the item start positions are measured from that corner.
struct StockGeometry {
    SheetSize sheet;
    int columns;
    int rows;
    double originX; // twips
    double originY; // twips
    double pitchX;  // twips, 0 on one-column sheets
    double pitchY;  // twips, 0 on one-row sheets
    double labelWidth;
    double labelHeight;
    double cornerRadius; // of the outline drawn on a sheet without ruled lines
    // Margin strips of a label that a ruled frame leaves out, in twips.
    double stripTop = 0;
    double stripBottom = 0;
    bool ruledLines = false;   // honours the ruled-line kind and prints ruled frames
    bool cuttingLines = false; // draws and prints the cutting figures
    bool corrected = false;    // the printer adds the position correction

    int labelCount() const { return columns * rows; }
    bool operator==(const StockGeometry&) const = default;
};

// A stock by name: one of the 44 products, or one of the user's own sheets (StockCatalogue holds them all).
struct Stock {
    QString name;
    StockGeometry geometry;
    std::optional<LayoutFamily> family;    // the product's family, whose own bands and captions the preview draws
    std::optional<OleColor> previewColour; // the colour of those bands and captions

    bool operator==(const Stock&) const = default;
};

// The 44 products in list order (index 0 first).
const std::array<LabelStyle, kLabelStyleCount>& LabelStyles();

const FamilyInfo& Family(LayoutFamily family);

// The geometry of a family's sheet.
const StockGeometry& GeometryOf(LayoutFamily family);

// Exact, whole-string lookup among the 44 products: no trimming, no case or width folding.
const LabelStyle* FindLabelStyle(QStringView name);

// The product of that exact, whole name as a stock; none for any other name.
std::optional<Stock> ProductStock(QStringView name);

// Column (0 = left) and row (1 = top) of label k (1-based): across each row, then down.
struct LabelSlot {
    int column;
    int row;
};
LabelSlot SlotOfLabel(const StockGeometry& geometry, int label);

} // namespace kestro
