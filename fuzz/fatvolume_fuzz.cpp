// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the FAT reader as a volume: its boot sector, the top folder and the first folders in it,
// their cluster chains and the free space, each of which must stay within the volume.
#include "check.h"
#include "document/fatvolume.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer volume(&bytes);
    KESTRO_CHECK(volume.open(QIODevice::ReadOnly));
    const FatBoot boot = InspectFatBoot(bytes.first(std::min<qsizetype>(512, bytes.size())));
    FatVolume fat;
    QString error;
    if (!boot.damage.isEmpty() || boot.sectorBytes == 0 || !fat.open(volume, 0, boot, error))
        return 0;
    KESTRO_CHECK(fat.freeBytes() >= 0 && fat.freeBytes() <= boot.dataBytes);
    int folders = 0;
    for (const FatEntry& entry : fat.list(0)) {
        const std::vector<quint32> chain = fat.chain(entry.firstCluster);
        KESTRO_CHECK(qint64(chain.size()) <= boot.clusters);
        for (const quint32 cluster : chain)
            KESTRO_CHECK(cluster >= 2 && qint64(cluster) < boot.clusters + 2);
        if (entry.folder && ++folders <= 4)
            fat.list(entry.firstCluster);
    }
    return 0;
}
