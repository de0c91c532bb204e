// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "layout/preview.h"
#include "stocks/stockcatalogue.h"
#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestro::test {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

// The catalogue index of the first product of a family.
inline int StyleIndexOf(LayoutFamily family)
{
    for (int i = 0; i < kLabelStyleCount; ++i) {
        if (LabelStyles()[i].family == family)
            return i;
    }
    return -1;
}

// A blank sheet of the product at a catalogue index: every line option on, thin frames, crosses.
inline LabelDocument SheetOf(int styleIndex)
{
    LabelDocument document;
    document.LabelStyleName = LabelStyles()[styleIndex].displayName.toString();
    StockCatalogue().updateLabelCount(document);
    return document;
}

// The stock of a product's sheet, as a catalogue finds it for the program.
inline Stock ProductOf(const LabelDocument& document)
{
    return *StockCatalogue().find(document.LabelStyleName);
}

inline LabelDocument SheetOf(LayoutFamily family)
{
    return SheetOf(StyleIndexOf(family));
}

inline PreviewView ViewAt(int zoomType)
{
    static constexpr double kFactors[] = {0.5, 0.75, 1.0, 2.0};
    PreviewView view;
    view.ZoomType = zoomType;
    view.ZoomFactor = kFactors[zoomType];
    view.Grid.MainGridLine = 0;
    return view;
}

// Enables an item with a font, size and position; the text is padded to 60 characters.
inline void EnableItem(LabelDocument& document, int label, int item, const QString& text, float left = 0,
                       float upper = 0)
{
    LabelItemSettings& settings = document.ItemSettings[label - 1];
    settings.ItemEnabled[item] = 1;
    settings.FontName[item] = QStringLiteral("IPAGothic");
    settings.FontSize[item] = 12;
    settings.FontStyle[item] = 0;
    settings.FontColor[item] = kBlack;
    settings.LeftLineStartPoi[item] = left;
    settings.UpperLineStartPoi[item] = upper;
    document.Texts[label - 1].setItem(item, text);
}

struct Segment {
    double x1;
    double y1;
    double x2;
    double y2;
};

// Coordinates reach the surface in single precision.
inline void ExpectSegment(const Call& call, const Segment& expected)
{
    EXPECT_FLOAT_EQ(call.x1, static_cast<float>(expected.x1));
    EXPECT_FLOAT_EQ(call.y1, static_cast<float>(expected.y1));
    EXPECT_FLOAT_EQ(call.x2, static_cast<float>(expected.x2));
    EXPECT_FLOAT_EQ(call.y2, static_cast<float>(expected.y2));
}

} // namespace kestro::test
