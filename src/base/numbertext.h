#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <optional>

namespace kestro {

// Plain form, used by the label file: shortest decimal of at most 7 significant digits, "." as decimal point,
// a zero before a fraction, no trailing zeros or point ("12", "2.5", "0.5", "-0.25").
QString FormatPlain(double value);
// The plain form of a float written as ASCII at out, which has room for kMaxPlainFloatLength bytes; returns the end.
inline constexpr int kMaxPlainFloatLength = 64; // "-0.", 44 zeros and 7 digits for the smallest float
char* WritePlain(char* out, float value);

// Signed form, used by the settings store and the dialogs: a leading blank for a value that is not negative and no
// zero before a fraction (" .5", "-.25", " 7000").
QString FormatSigned(double value);

// The signed form without its leading blank, as the settings store keeps numbers (".5", "-3", "7000").
QString FormatStoreNumber(double value);

// Integers in both forms are plain decimal with "-" when negative.
QString FormatInteger(std::int64_t value);
// The same written as ASCII at out, which has room for kMaxIntegerLength bytes; returns the end.
inline constexpr int kMaxIntegerLength = 20;
char* WriteInteger(char* out, std::int64_t value);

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
// The same over single bytes. Over CP932 bytes they read what the decoded text reads: a number's characters are
// written as themselves, and a byte of any other character is never one of them.
std::optional<std::int16_t> ParseInt16Latin1(QLatin1StringView text);
std::optional<std::int32_t> ParseInt32Latin1(QLatin1StringView text);
std::optional<float> ParseFloatLatin1(QLatin1StringView text);

} // namespace kestro
