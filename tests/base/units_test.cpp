// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/units.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Every value worked out by hand: 1 inch = 1440 twips = 25.4 mm = 72 pt; a label millimetre is 56.7 twips.
TEST(Units, convertBetweenTwipsPointsMillimetresInchesAndDots)
{
    // Two different factors are at work: paper lengths use 1440 / 25.4 twips per millimetre, so
    // 210 mm gives 11905.51, while label tenths and hundredths use 56.7, so 12250 hundredths give
    // 122.5 * 56.7 = 6945.75. An inch taken through the label factor would be 1440.18 twips
    // instead of 1440, so mixing up the two families makes rows fail.
    const struct {
        const char* what;
        double converted;
        double expected;
    } cases[] = {
        {"an inch of paper in twips", TwipsFromPaperMillimetres(25.4), 1440},
        {"an inch in millimetres", PaperMillimetresFromTwips(1440), 25.4},
        {"A4's width in twips", TwipsFromPaperMillimetres(210), 11905.511811023622},
        {"A4's height in millimetres", PaperMillimetresFromTwips(16837.795275590552), 297},
        {"an inch in points", PointsFromMillimetres(25.4), 72},
        {"a point in millimetres", MillimetresFromPoints(1), 0.35277777777777777},
        {"A4's width in points", PointsFromMillimetres(210), 595.2755905511812},
        {"an inch of twips in points", PointsFromTwips(1440), 72},
        {"a point in twips", kTwipsPerPoint, 20},
        {"a tenth of a millimetre in twips", TwipsFromTenthMillimetres(1), 5.67},
        {"ten tenths", TwipsFromTenthMillimetres(10), 56.7},
        {"-2.5 mm in tenths", TwipsFromTenthMillimetres(-25), -141.75},
        {"a hundredth of a millimetre in twips", TwipsFromHundredthMillimetres(1), 0.567},
        {"a hundred hundredths", TwipsFromHundredthMillimetres(100), 56.7},
        {"122.5 mm in hundredths", TwipsFromHundredthMillimetres(12250), 6945.75},
        {"6945.75 twips in hundredths", HundredthMillimetresFromTwips(6945.75), 12250},
        {"a pixel at 96 dpi in twips", TwipsPerDot(96), 15},
        {"a pixel at 120 dpi in twips", TwipsPerDot(120), 12},
        {"dots of a 600 dpi printer per twip", DotsPerTwip(600), 0.4166666666666667},
        {"15 twips a pixel in dots per inch", DotsPerInch(15), 96},
        {"96 dpi in dots per metre", DotsPerMetre(96), 3779.5275590551178},
        {"1440 dpi in dots per metre", DotsPerMetre(1440), 56692.913385826771},
    };
    for (const auto& c : cases) {
        // Adds the row's description to a failure, which would otherwise name just c.converted and
        // c.expected.
        SCOPED_TRACE(c.what);
        // Values such as 25.4 have no exact binary form, so the last bits may differ from the
        // constants. The tolerance is absolute and still far above the spacing of doubles near the
        // largest value, 56692.9.
        EXPECT_NEAR(c.converted, c.expected, 1e-9);
    }
}

} // namespace
} // namespace kestro
