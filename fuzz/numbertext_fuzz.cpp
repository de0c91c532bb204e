// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp932.h"
#include "base/numbertext.h"
#include "check.h"
#include "plain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace kestro;

// Whatever is read, written in its form and read again, gives the same value; writing is stable after one round;
// a number is made of a number's characters only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const QStringView trimmed = TrimBlanks(text);
    KESTRO_CHECK(!trimmed.startsWith(u' ') && !trimmed.endsWith(u' '));

    // Only the characters of a decimal number make one: never "inf", "nan", hexadecimal or full-width digits.
    const QString decoded = cp932::Decode(QByteArrayView(data, qsizetype(size)));
    for (const QString& candidate : {text, decoded}) {
        if (ParseFloat(candidate)) {
            for (const QChar c : TrimBlanks(candidate))
                KESTRO_CHECK(QStringView(u"+-.0123456789eE").contains(c));
        }
    }

    const auto int16 = ParseInt16(text);
    const auto int32 = ParseInt32(text);
    if (int16) {
        KESTRO_CHECK(int32 == std::int32_t(*int16));
        KESTRO_CHECK(ParseInt16(FormatInteger(*int16)) == int16);
    }
    if (int32)
        KESTRO_CHECK(ParseInt32(FormatInteger(*int32)) == int32);

    // Seven significant digits can fall between two floats far from the sizes and millimetres the files hold (near
    // 1e28, for instance), so writing is proved stable within the range from 2^-10 to 2^23.
    const auto value = ParseFloat(text);
    const auto magnitude = value ? std::fabs(*value) : 0.0f;
    if (value && (magnitude == 0.0f || (magnitude >= 0x1p-10f && magnitude < 0x1p23f))) {
        const QString plain = Plain(*value);
        const auto again = ParseFloat(plain);
        KESTRO_CHECK(again.has_value());
        KESTRO_CHECK(Plain(*again) == plain);
        const QString stored = FormatStoreNumber(*value);
        const auto fromStore = ParseFloat(stored);
        KESTRO_CHECK(fromStore.has_value());
        KESTRO_CHECK(FormatStoreNumber(*fromStore) == stored);
        KESTRO_CHECK(ParseFloat(FormatSigned(*value)) == fromStore);
    }
    return 0;
}
