#include "base/numbertext.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace kestro {

namespace {

// Digits of |value| rounded to 7 significant digits, written without exponent and without trailing zeros. The
// digits are placed from the rounded scientific form itself: printing the rounded value again in fixed notation
// would show the binary expansion of a large number ("340282299999999994960115009090224128000").
QString SevenDigitMagnitude(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return QStringLiteral("0");
    // Qt formats independently of the C locale, which the application sets from the environment.
    const QString scientific = QString::number(magnitude, 'e', 6); // "d.dddddde+XX"
    QString digits = scientific.first(1) + scientific.sliced(2, 6);
    const int exponent = scientific.sliced(scientific.indexOf(u'e') + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    const qsizetype wholeDigits = exponent + 1;
    if (digits.size() <= wholeDigits)
        return digits + QString(wholeDigits - digits.size(), u'0');
    return digits.first(wholeDigits) + u'.' + digits.sliced(wholeDigits);
}

bool IsNegativeNonZero(double value, const QString& magnitude)
{
    return value < 0 && magnitude != QLatin1String("0");
}

// Validates "[+-]digits[.digits][e[+-]digits]" with at least one mantissa digit and converts it.
std::optional<double> ParseDecimal(QStringView raw)
{
    const QStringView text = TrimBlanks(raw);
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <typename Int> std::optional<Int> ParseInteger(QStringView text)
{
    const auto value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode sends halves to the even neighbour
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

QString FormatPlain(double value)
{
    const QString magnitude = SevenDigitMagnitude(value);
    return IsNegativeNonZero(value, magnitude) ? u'-' + magnitude : magnitude;
}

QString FormatSigned(double value)
{
    QString magnitude = SevenDigitMagnitude(value);
    if (magnitude.startsWith(QLatin1String("0.")))
        magnitude.remove(0, 1);
    return (IsNegativeNonZero(value, magnitude) ? u'-' : u' ') + magnitude;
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

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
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
