// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// Model coordinates are twips. Label measures go 56.7 twips to the millimetre; device resolutions and paper sizes go
// 1440 twips to the inch (so 56.69 to the millimetre).
inline constexpr double kTwipsPerMillimetre = 56.7;
inline constexpr double kTwipsPerInch = 1440;

} // namespace kestro
