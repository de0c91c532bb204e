// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check.h"
#include "document/diskcontainer.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace kestro {

// Reads the bytes (after `prefix`, which makes the reader take them as its own format) as the container file
// `fileName`, each disk of a file holding several, and checks that what comes back stays within its bounds: sectors
// put together stay under the limit, a raw offset and the unreadable ranges lie within the sectors.
inline void CheckContainer(const std::uint8_t* data, std::size_t size, const char* fileName, QByteArrayView prefix = {})
{
    QByteArray bytes = prefix.toByteArray() + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    KESTRO_CHECK(file.open(QIODevice::ReadOnly));
    for (int disk = 0; disk < 3; ++disk) {
        const DiskContainer container = ReadDiskContainer(file, QLatin1String(fileName), disk);
        if (!container.ok()) {
            KESTRO_CHECK(!container.sectors);
            break;
        }
        KESTRO_CHECK(container.offset >= 0 && container.offset <= bytes.size());
        const qint64 extent = container.sectors ? container.sectors->size() : bytes.size() - container.offset;
        KESTRO_CHECK(extent <= 16 * 1024 * 1024);
        for (const auto& [at, length] : container.bad)
            KESTRO_CHECK(at >= 0 && length > 0 && at + length <= extent);
        if (container.disks.size() <= disk + 1)
            break;
    }
}

} // namespace kestro
