// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

class QIODevice;

namespace kestro {

// Enough of a boot sector to tell a damaged one from a file that is no FAT volume at all, to find the volume's
// areas, and to see that the image holds the whole volume.
struct FatBoot {
    bool present = false;     // starts with a jump or ends with the boot signature
    bool partitioned = false; // a partition table without a jump: a hard disk's first sector
    QString damage;           // the first field that cannot be right; empty when all are plausible
    quint32 sectorBytes = 0;
    quint32 clusterSectors = 0;
    quint32 reserved = 0;
    quint32 fats = 0;
    quint32 rootEntries = 0;
    quint32 fatSectors = 0;
    quint32 sectors = 0;
    quint32 rootCluster = 0; // FAT32 only
    qint64 firstDataSector = 0;
    qint64 clusters = 0;
    qint64 volumeBytes = 0;
    qint64 dataBytes = 0;
    QString fatType;
};

FatBoot InspectFatBoot(QByteArrayView sector);

// One entry of a folder as it stands on the disk: the long name where there is a valid one, else the short name's
// CP932 bytes decoded; hidden entries, the volume label, "." and ".." are not entries.
struct FatEntry {
    QString name;
    bool folder = false;
    QDateTime modified; // to the minute, local wall-clock time as FAT keeps it
    quint32 size = 0;
    quint32 firstCluster = 0;
};

// The folders and cluster chains of a FAT volume at an offset of a device, read with a bound on every count: a
// chain ends at the first cluster out of range or seen before, a folder after 65536 entries.
class FatVolume {
public:
    // Reads the first FAT; false with the reason when the device cannot give it.
    bool open(QIODevice& device, qint64 offset, const FatBoot& boot, QString& error);

    // A folder by its first cluster (0: the top folder), in the disk's order.
    std::vector<FatEntry> list(quint32 firstCluster) const;
    std::vector<quint32> chain(quint32 firstCluster) const;
    qint64 freeBytes() const;
    // Where a cluster's sectors start, in sectors from the start of the volume.
    qint64 clusterSector(quint32 cluster) const;
    const FatBoot& boot() const { return m_boot; }

private:
    quint32 next(quint32 cluster) const;
    QByteArray readSectors(qint64 first, qint64 count) const;

    QIODevice* m_device = nullptr;
    qint64 m_offset = 0;
    FatBoot m_boot;
    QByteArray m_fat;
};

} // namespace kestro
