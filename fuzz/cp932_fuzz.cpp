// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp932.h"
#include "check.h"

#include <cstddef>
#include <cstdint>

using namespace kestro;

// The input is taken both as CP932 bytes and as UTF-16 text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString decoded = cp932::Decode(bytes);
    KESTRO_CHECK(decoded.size() <= bytes.size());
    KESTRO_CHECK(decoded.size() * 2 >= bytes.size());
    // Every character decoded from a file is written back, and reads back as itself.
    if (!decoded.contains(QChar::ReplacementCharacter)) {
        const auto encoded = cp932::Encode(decoded);
        KESTRO_CHECK(encoded.has_value());
        KESTRO_CHECK(cp932::Decode(*encoded) == decoded);
    }

    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const auto encoded = cp932::Encode(text);
    KESTRO_CHECK(encoded.has_value() == cp932::CanEncode(text));
    if (encoded) {
        KESTRO_CHECK(cp932::Decode(*encoded) == cp932::WindowsForm(text));
        KESTRO_CHECK(cp932::Encode(cp932::WindowsForm(text)) == encoded);
    }
    return 0;
}
