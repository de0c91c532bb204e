#pragma once

#include "base/colour.h"
#include "document/labeldocument.h"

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
};

// The 44 products in list order (index 0 first).
const std::array<LabelStyle, kLabelStyleCount>& LabelStyles();

const FamilyInfo& Family(LayoutFamily family);

// Exact, whole-string lookup: no trimming, no case or width folding.
const LabelStyle* FindLabelStyle(QStringView name);

std::optional<int> LabelCountForStyle(QStringView name);

// LabelCount from the catalogue; a stock name without an entry keeps the count.
void UpdateLabelCount(LabelDocument& document);
std::optional<SheetSize> SheetSizeForStyle(QStringView name);

// Column (0 = left) and row (1 = top) of label k (1-based): across each row, then down.
struct LabelSlot {
    int column;
    int row;
};
LabelSlot SlotOfLabel(LayoutFamily family, int label);

} // namespace kestro
