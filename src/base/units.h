// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// Model coordinates are twips. Label measures go 56.7 twips to the millimetre, and so do their tenths (the printer
// calibration's offsets) and hundredths (the user's stocks); device resolutions, paper sizes, printer borders and
// points go 1440 twips to the inch (so 56.69 to the millimetre of paper).
inline constexpr double kTwipsPerMillimetre = 56.7;
inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kTwipsPerPoint = kTwipsPerInch / kPointsPerInch;

constexpr double TwipsFromTenthMillimetres(double tenths)
{
    return tenths * kTwipsPerMillimetre / 10.0;
}

constexpr double TwipsFromHundredthMillimetres(double hundredths)
{
    return hundredths * kTwipsPerMillimetre / 100.0;
}

constexpr double HundredthMillimetresFromTwips(double twips)
{
    return twips * 100.0 / kTwipsPerMillimetre;
}

// Millimetres of paper, 25.4 to the inch.
constexpr double TwipsFromPaperMillimetres(double millimetres)
{
    return millimetres * kTwipsPerInch / kMillimetresPerInch;
}

constexpr double PaperMillimetresFromTwips(double twips)
{
    return twips * kMillimetresPerInch / kTwipsPerInch;
}

constexpr double PointsFromMillimetres(double millimetres)
{
    return millimetres * kPointsPerInch / kMillimetresPerInch;
}

constexpr double MillimetresFromPoints(double points)
{
    return points * kMillimetresPerInch / kPointsPerInch;
}

constexpr double PointsFromTwips(double twips)
{
    return twips / kTwipsPerPoint;
}

// A device's dots (a screen's pixels, a printer's dots) and twips, from its resolution in dots per inch.
constexpr double TwipsPerDot(double dotsPerInch)
{
    return kTwipsPerInch / dotsPerInch;
}

constexpr double DotsPerTwip(double dotsPerInch)
{
    return dotsPerInch / kTwipsPerInch;
}

constexpr double DotsPerInch(double twipsPerDot)
{
    return kTwipsPerInch / twipsPerDot;
}

// The resolution as images keep it.
constexpr double DotsPerMetre(double dotsPerInch)
{
    return dotsPerInch * 1000.0 / kMillimetresPerInch;
}

} // namespace kestro
