// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace kestro {

// Style codes as label files carry them: 0 "Regular", 1 "Italic", 2 "Bold", 3 "Bold Italic".
// The name of a code, or an empty text for any other code.
QString FontStyleName(int code);
// The code of a name, or 0 for any other text.
std::int16_t FontStyleCode(QStringView name);

// The code whose bold and italic switches these are.
std::int16_t FontStyleCodeOf(bool bold, bool italic);
bool FontStyleIsBold(int code);
bool FontStyleIsItalic(int code);

} // namespace kestro
