// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/numbertext.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

namespace kestro {

namespace {

// |value| rounded to 7 significant digits, and the power of ten of the first.
struct SignificantDigits {
    std::array<char, 7> digits;
    int exponent = 0;
};

// Exact for every value, from the rounded scientific form as Qt writes it.
SignificantDigits RoundedExactly(double magnitude)
{
    // Qt formats independently of the C locale, which the application sets from the environment.
    const QByteArray scientific = QByteArray::number(magnitude, 'e', 6); // "d.dddddde+XX"
    SignificantDigits rounded;
    rounded.digits[0] = scientific.at(0);
    for (int i = 1; i < 7; ++i)
        rounded.digits[i] = scientific.at(i + 1);
    rounded.exponent = scientific.sliced(scientific.indexOf('e') + 1).toInt();
    return rounded;
}

// The same digits without the exact decimal expansion, for all but a few values: scaled by an exact power of ten
// (one rounding), a value that lies well away from a half has the nearest integer as its rounded digits. Nothing
// for a value near a tie or beyond the exact powers.
std::optional<SignificantDigits> RoundedQuickly(double magnitude)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kLargestPower = 22;
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int shift = 6 - exponent;
    if (shift < -kLargestPower || shift > kLargestPower)
        return std::nullopt;
    const double scaled = shift >= 0 ? magnitude * kPowersOfTen[shift] : magnitude / kPowersOfTen[-shift];
    if (scaled < 1e6 || scaled >= 1e7)
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The scaled value is off by less than 2e-9; nearer a half than this, only the exact digits can tell.
    constexpr double kTieMargin = 1e-6;
    if (std::fabs(fraction - 0.5) < kTieMargin)
        return std::nullopt;
    auto mantissa = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (mantissa == 10'000'000) {
        mantissa = 1'000'000;
        ++exponent;
    }
    SignificantDigits rounded;
    for (auto digit = rounded.digits.rbegin(); digit != rounded.digits.rend(); ++digit, mantissa /= 10)
        *digit = static_cast<char>('0' + mantissa % 10);
    rounded.exponent = exponent;
    return rounded;
}

// A whole number of at most seven digits, which the rounding to seven significant digits keeps as it is.
std::optional<std::int32_t> SmallWholeNumber(double value)
{
    if (!(std::fabs(value) < 1e7))
        return std::nullopt;
    const auto whole = static_cast<std::int32_t>(value);
    return static_cast<double>(whole) == value ? std::optional(whole) : std::nullopt;
}

// Digits of |value| rounded to 7 significant digits, written without exponent and without trailing zeros. The
// digits are placed from the rounded scientific form itself: printing the rounded value again in fixed notation
// would show the binary expansion of a large number ("340282299999999994960115009090224128000").
using MagnitudeText = QVarLengthArray<char, 64>;

MagnitudeText SevenDigitMagnitude(double value)
{
    MagnitudeText text;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude)) {
        text.append('0');
        return text;
    }
    if (const auto whole = SmallWholeNumber(magnitude)) {
        char digits[8];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), *whole).ptr;
        text.append(digits, end - digits);
        return text;
    }
    const std::optional<SignificantDigits> quick = RoundedQuickly(magnitude);
    const auto [digits, exponent] = quick ? *quick : RoundedExactly(magnitude);
    qsizetype count = qsizetype(digits.size());
    while (count > 1 && digits[count - 1] == '0')
        --count;
    if (exponent < 0) {
        text.append("0.", 2);
        text.insert(text.end(), -exponent - 1, '0');
        text.append(digits.data(), count);
    } else if (count <= exponent + 1) {
        text.append(digits.data(), count);
        text.insert(text.end(), exponent + 1 - count, '0');
    } else {
        text.append(digits.data(), exponent + 1);
        text.append('.');
        text.append(digits.data() + exponent + 1, count - exponent - 1);
    }
    return text;
}

bool IsNegativeNonZero(double value, const MagnitudeText& magnitude)
{
    return value < 0 && !(magnitude.size() == 1 && magnitude[0] == '0');
}

MagnitudeText PlainText(double value)
{
    MagnitudeText magnitude = SevenDigitMagnitude(value);
    if (IsNegativeNonZero(value, magnitude))
        magnitude.insert(magnitude.begin(), '-');
    return magnitude;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "[+-]digits[.digits][e[+-]digits]" with at least one mantissa digit, converted as std::from_chars converts it,
// which takes ASCII only and no "+", and would also read "inf" and "nan".
std::optional<double> ParseDecimal(QStringView raw)
{
    const QStringView text = TrimBlanks(raw);
    QVarLengthArray<char, 64> ascii(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 0x7F)
            return std::nullopt;
        ascii[i] = char(text[i].unicode());
    }
    const char* first = ascii.data();
    const char* const last = first + ascii.size();
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    const char* const mantissa = !plus && first != last && *first == '-' ? first + 1 : first;
    if (mantissa == last || !(IsDigit(*mantissa) || *mantissa == '.'))
        return std::nullopt;
    // Nearly every number of the files is a whole one, which reads exactly as an integer.
    std::int64_t whole = 0;
    if (const auto [end, error] = std::from_chars(first, last, whole); error == std::errc() && end == last)
        return double(whole);
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <typename Int> std::optional<Int> ParseInteger(QStringView text)
{
    const auto value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode sends halves to the even neighbour
    if (!(rounded >= double(std::numeric_limits<Int>::min()) && rounded <= double(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

void AppendPlain(QString& out, double value)
{
    const MagnitudeText text = PlainText(value);
    out.append(QLatin1StringView(text.constData(), text.size()));
}

QString FormatSigned(double value)
{
    MagnitudeText magnitude = SevenDigitMagnitude(value);
    const bool negative = IsNegativeNonZero(value, magnitude);
    if (magnitude.size() > 1 && magnitude[0] == '0' && magnitude[1] == '.')
        magnitude.remove(0);
    return (negative ? u'-' : u' ') + QString::fromLatin1(magnitude.constData(), magnitude.size());
}

QString FormatStoreNumber(double value)
{
    QString text = FormatSigned(value);
    if (text.startsWith(u' '))
        text.remove(0, 1);
    return text;
}

QString FormatInteger(std::int64_t value)
{
    QString text;
    AppendInteger(text, value);
    return text;
}

void AppendInteger(QString& out, std::int64_t value)
{
    char digits[20];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(QLatin1StringView(digits, end - digits));
}

std::optional<std::int16_t> ParseInt16(QStringView text)
{
    return ParseInteger<std::int16_t>(text);
}

std::optional<std::int32_t> ParseInt32(QStringView text)
{
    return ParseInteger<std::int32_t>(text);
}

std::optional<float> ParseFloat(QStringView text)
{
    // Values up to half a unit beyond the largest float still round to it; from the tie on they overflow.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    const auto value = ParseDecimal(text);
    if (!value || std::fabs(*value) >= kFloatOverflow)
        return std::nullopt;
    return static_cast<float>(*value);
}

} // namespace kestro
