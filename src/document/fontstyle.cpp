// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/fontstyle.h"

#include <array>

namespace kestro {

namespace {

// Translates between a style code, its name and its bold and italic switches. The code is both an
// index into these names and a pair of bits, so their order must match the bit values: bold 2 plus
// italic 1 gives 3, "Bold Italic".
const std::array<QString, 4> kStyleNames = {QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                                            QStringLiteral("Bold Italic")};
constexpr int kItalicBit = 1;
constexpr int kBoldBit = 2;

} // namespace

QString FontStyleName(int code)
{
    return code >= 0 && code < int(kStyleNames.size()) ? kStyleNames[code] : QString();
}

// The comparison is exact, case included: "bold" gives 0, the same as "Regular".
std::int16_t FontStyleCode(QStringView name)
{
    for (std::size_t code = 0; code < kStyleNames.size(); ++code)
        if (name == kStyleNames[code])
            return std::int16_t(code);
    return 0;
}

std::int16_t FontStyleCodeOf(bool bold, bool italic)
{
    return std::int16_t((bold ? kBoldBit : 0) | (italic ? kItalicBit : 0));
}

bool FontStyleIsBold(int code)
{
    return (code & kBoldBit) != 0;
}

bool FontStyleIsItalic(int code)
{
    return (code & kItalicBit) != 0;
}

} // namespace kestro
