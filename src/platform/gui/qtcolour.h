// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"

#include <QColor>

namespace kestro {

// A colour value as Qt sees it; system colours (high bit set) come from the application palette, an index beyond
// the system's colours as the window text.
QColor ResolveColour(OleColor colour);

// A colour Qt chose (a chooser's answer) as an RGB colour value.
inline OleColor ToOleColour(const QColor& colour)
{
    return Rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace kestro
