// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace kestro {

// The unsigned little-endian number of `width` bytes (1 to 4) at `at`, as disk images keep their fields; the caller
// has checked that the bytes are there.
inline quint32 Little(QByteArrayView bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

} // namespace kestro
