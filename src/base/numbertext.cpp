#include "base/numbertext.h"

#include <QByteArray>
#include <QLocale>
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

// Numbers are read from UTF-16 and from single bytes alike; these give a unit of either as UTF-16.
char16_t UnitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t UnitAt(QLatin1StringView text, qsizetype i)
{
    return text[i].unicode();
}

QStringView Trimmed(QStringView text)
{
    return TrimBlanks(text);
}

QLatin1StringView Trimmed(QLatin1StringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

double CDecimal(QStringView text, bool* ok)
{
    return QLocale::c().toDouble(text, ok);
}

double CDecimal(QLatin1StringView text, bool* ok)
{
    return QLocale::c().toDouble(QString(text), ok);
}

// The common form "[+-]digits[.digits]" (either side of the point may be empty) with 1 to 15 digits converts exactly
// by one division of two exact doubles, the digits as a whole number by a power of ten; nothing for any other text.
template <typename Text> std::optional<double> ConvertedQuickly(Text text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kExactDigits = 15;
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = UnitAt(text, 0) == u'-';
    if (UnitAt(text, 0) == u'+' || negative)
        ++i;
    std::int64_t digits = 0;
    int count = 0;
    int fractionDigits = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = UnitAt(text, i);
        if (c == u'.') {
            if (fractionDigits >= 0)
                return std::nullopt;
            fractionDigits = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++count > kExactDigits)
            return std::nullopt;
        digits = digits * 10 + (c - u'0');
        if (fractionDigits >= 0)
            ++fractionDigits;
    }
    if (count == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowersOfTen[std::max(fractionDigits, 0)];
    return negative ? -value : value;
}

// Validates "[+-]digits[.digits][e[+-]digits]" with at least one mantissa digit and converts it.
template <typename Text> std::optional<double> ParseDecimal(Text raw)
{
    const Text text = Trimmed(raw);
    if (const auto quick = ConvertedQuickly(text))
        return *quick;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isDigit = [&text](qsizetype at) { return UnitAt(text, at) >= u'0' && UnitAt(text, at) <= u'9'; };
    const auto isSign = [&text](qsizetype at) { return UnitAt(text, at) == u'+' || UnitAt(text, at) == u'-'; };
    if (i < n && isSign(i))
        ++i;
    int digits = 0;
    while (i < n && isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && UnitAt(text, i) == u'.') {
        ++i;
        while (i < n && isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (UnitAt(text, i) == u'e' || UnitAt(text, i) == u'E')) {
        ++i;
        if (i < n && isSign(i))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(i)) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = CDecimal(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "[-]digits" with one to nine digits, the form of nearly every integer in the files, read without a conversion
// through floating point.
template <typename Text> std::optional<std::int32_t> ShortInteger(Text text)
{
    const bool negative = !text.isEmpty() && UnitAt(text, 0) == u'-';
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    if (digits < 1 || digits > 9)
        return std::nullopt;
    std::int32_t value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = UnitAt(text, i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

template <typename Int> bool Fits(double value)
{
    return value >= double(std::numeric_limits<Int>::min()) && value <= double(std::numeric_limits<Int>::max());
}

template <typename Int, typename Text> std::optional<Int> ParseInteger(Text raw)
{
    const Text text = Trimmed(raw);
    if (const auto exact = ShortInteger(text))
        return Fits<Int>(*exact) ? std::optional(static_cast<Int>(*exact)) : std::nullopt;
    const auto value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode sends halves to the even neighbour
    if (!Fits<Int>(rounded))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

template <typename Text> std::optional<float> ParseFloatOf(Text raw)
{
    // Values up to half a unit beyond the largest float still round to it; from the tie on they overflow.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    const Text text = Trimmed(raw);
    if (const auto exact = ShortInteger(text))
        return static_cast<float>(*exact);
    const auto value = ParseDecimal(text);
    if (!value || std::fabs(*value) >= kFloatOverflow)
        return std::nullopt;
    return static_cast<float>(*value);
}

} // namespace

QString FormatPlain(double value)
{
    const MagnitudeText text = PlainText(value);
    return QString::fromLatin1(text.constData(), text.size());
}

char* WritePlain(char* out, float value)
{
    if (const auto whole = SmallWholeNumber(value))
        return std::to_chars(out, out + kMaxPlainFloatLength, *whole).ptr;
    const MagnitudeText text = PlainText(value);
    return std::copy(text.begin(), text.end(), out);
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
    return QString::number(static_cast<qlonglong>(value));
}

char* WriteInteger(char* out, std::int64_t value)
{
    return std::to_chars(out, out + kMaxIntegerLength, value).ptr;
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
    return ParseFloatOf(text);
}

std::optional<std::int16_t> ParseInt16Latin1(QLatin1StringView text)
{
    return ParseInteger<std::int16_t>(text);
}

std::optional<std::int32_t> ParseInt32Latin1(QLatin1StringView text)
{
    return ParseInteger<std::int32_t>(text);
}

std::optional<float> ParseFloatLatin1(QLatin1StringView text)
{
    return ParseFloatOf(text);
}

} // namespace kestro
