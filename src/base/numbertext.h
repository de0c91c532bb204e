// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kestro {

// Plain form, used by the label file and appended to the text being built: shortest decimal of at most 7 significant
// digits, "." as decimal point, a zero before a fraction, no trailing zeros or point ("12", "2.5", "0.5", "-0.25").
void AppendPlain(QString& out, double value);

// Signed form, used by the settings store and the dialogs: a leading blank for a value that is not negative and no
// zero before a fraction (" .5", "-.25", " 7000").
QString FormatSigned(double value);

// The signed form without its leading blank, as the settings store keeps numbers (".5", "-3", "7000").
QString FormatStoreNumber(double value);

// Integers in both forms are plain decimal with "-" when negative.
QString FormatInteger(std::int64_t value);
void AppendInteger(QString& out, std::int64_t value);

// Removes trailing U+0020 blanks (only those, as the file formats expect); trailing ones draw nothing either.
inline QStringView TrimTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

// Removes leading and trailing U+0020 blanks.
inline QStringView TrimBlanks(QStringView text)
{
    text = TrimTrailingBlanks(text);
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.sliced(first);
}

// Number reading shared by the label file, the settings store and the legacy file: blanks trimmed, a decimal
// number with "." as decimal point. Accepted: an optional sign, digits with an optional "." where one side may be
// empty ("5.", ".5", "+5"), and an optional exponent ("1e3", "2.5E-1"), as a decimal conversion reads them.
// Refused: anything else, such as hexadecimal, a blank inside, full-width digits or trailing letters ("12abc").
// Integers are rounded to the nearest whole number, a half to the even neighbour, and must fit their width.
// Returns nothing for text that is not a number or does not fit.
std::optional<std::int16_t> ParseInt16(QStringView text);
std::optional<std::int32_t> ParseInt32(QStringView text);
std::optional<float> ParseFloat(QStringView text);

} // namespace kestro
