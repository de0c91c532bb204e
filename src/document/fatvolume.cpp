// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/fatvolume.h"

#include "base/cp932.h"
#include "base/littleendian.h"

#include <QCoreApplication>
#include <QIODevice>

#include <unordered_set>

namespace kestro {

namespace {

// Reads FAT12, FAT16 and FAT32 volumes out of a device. InspectFatBoot turns the first sector into
// a FatBoot, with either its sizes and FAT type or the text of a damaged field. FatVolume::open
// keeps that and loads the first FAT into m_fat; chain and freeBytes walk this copy through next,
// while list also reads folder sectors and turns their records into entries. open must have
// succeeded before the other reads, and the device must outlive the volume, which keeps only a
// pointer to it.
QString BadSectorSizeText()
{
    return QCoreApplication::translate("kestro::DiskRead", "セクタのバイト数 %1");
}
QString BadClusterSizeText()
{
    return QCoreApplication::translate("kestro::DiskRead", "クラスタのセクタ数 %1");
}
QString BadReservedText()
{
    return QCoreApplication::translate("kestro::DiskRead", "予約セクタ数 %1");
}
QString BadFatCountText()
{
    return QCoreApplication::translate("kestro::DiskRead", "FAT の数 %1");
}
QString BadFatSizeText()
{
    return QCoreApplication::translate("kestro::DiskRead", "FAT のセクタ数 %1");
}
QString BadSectorCountText()
{
    return QCoreApplication::translate("kestro::DiskRead", "総セクタ数 %1");
}
QString BadMediaText()
{
    return QCoreApplication::translate("kestro::DiskRead", "メディア記述子 %1");
}
QString FatUnreadableText()
{
    return QCoreApplication::translate("kestro::DiskRead", "FAT を読めません");
}

constexpr qsizetype kEntryBytes = 32;
constexpr qsizetype kMaxFolderEntries = 65536;
constexpr qint64 kMaxFatBytes = 64 * 1024 * 1024;
constexpr quint8 kAttrHidden = 0x02;
constexpr quint8 kAttrVolume = 0x08;
constexpr quint8 kAttrFolder = 0x10;
constexpr quint8 kAttrLongName = 0x0F;

bool PowerOfTwo(quint32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Rotates the running sum right by one bit and adds the next byte, modulo 256, over the raw bytes
// of the short name. A sum of 0x03 becomes 0x81 before the next byte is added.
quint8 ShortNameSum(QByteArrayView name)
{
    quint8 sum = 0;
    for (const char c : name)
        sum = quint8(((sum & 1) << 7) + (sum >> 1) + quint8(c));
    return sum;
}

QString ShortName(QByteArrayView record)
{
    QByteArray base = record.first(8).toByteArray();
    if (quint8(base[0]) == 0x05) // a first byte of 0xE5, which would mark the entry deleted
        base[0] = char(0xE5);
    const auto trimmed = [](QByteArray bytes) {
        while (bytes.endsWith(' '))
            bytes.chop(1);
        return bytes;
    };
    const QByteArray name = trimmed(base);
    const QByteArray extension = trimmed(record.sliced(8, 3).toByteArray());
    return extension.isEmpty() ? cp932::Decode(name) : cp932::Decode(name) + u'.' + cp932::Decode(extension);
}

// The date packs the years since 1980, the month and the day into 7, 4 and 5 bits: 0x5A21 is
// 2025-01-01, and the time 0x6BC0 is 13:30. An impossible value, such as a date of 0 with its
// month 0, gives a null QDateTime.
QDateTime FatTime(quint32 date, quint32 time)
{
    const QDate day(int(date >> 9) + 1980, int(date >> 5 & 0x0F), int(date & 0x1F));
    const QTime minute(int(time >> 11), int(time >> 5 & 0x3F));
    if (!day.isValid() || !minute.isValid())
        return {};
    return QDateTime(day, minute);
}

// The long name built from the entries before a short one, in the order they stand: the last part first, each
// numbered, all with the checksum of the short name.
class LongName {
public:
    // An entry with bit 0x40 starts a new name and fixes its part count and checksum; the entries
    // after it must count down without a gap. Orders 0x43, 0x02, 0x01 take m_expected from 3 to 0.
    // A break in the order or the checksum drops the whole name, and list falls back to the short
    // one.
    void take(QByteArrayView record)
    {
        const quint8 order = quint8(record[0]);
        const int number = order & 0x1F;
        if (order & 0x40) {
            m_parts.assign(std::size_t(number), QString());
            m_expected = number;
            m_sum = quint8(record[13]);
        }
        if (number == 0 || number != m_expected || quint8(record[13]) != m_sum || m_parts.empty()) {
            clear();
            return;
        }
        QString part;
        for (const qsizetype at : {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30}) {
            const char16_t c = char16_t(Little(record, at, 2));
            if (c == 0)
                break;
            part += QChar(c);
        }
        m_parts[std::size_t(number - 1)] = part;
        --m_expected;
    }

    // The name when it is whole and belongs to this short name; forgotten either way.
    QString finish(QByteArrayView shortName)
    {
        QString name;
        if (!m_parts.empty() && m_expected == 0 && ShortNameSum(shortName) == m_sum)
            for (const QString& part : m_parts)
                name += part;
        clear();
        return name;
    }

    void clear()
    {
        m_parts.clear();
        m_expected = -1;
    }

private:
    std::vector<QString> m_parts;
    int m_expected = -1;
    quint8 m_sum = 0;
};

} // namespace

FatBoot InspectFatBoot(QByteArrayView sector)
{
    FatBoot boot;
    if (sector.size() < 512)
        return boot;
    const auto byte = [&](qsizetype at) { return quint8(sector[at]); };
    const bool jump = (byte(0) == 0xEB && byte(2) == 0x90) || byte(0) == 0xE9;
    const bool signature = byte(510) == 0x55 && byte(511) == 0xAA;
    boot.present = jump || signature;
    // Boot code can fill these bytes, so they are taken as four 16-byte partition records only
    // when there is no jump; a non-zero type byte marks one in use.
    for (qsizetype entry = 446; entry < 510 && !jump && signature; entry += 16)
        boot.partitioned = boot.partitioned || byte(entry + 4) != 0;
    boot.sectorBytes = Little(sector, 11, 2);
    boot.clusterSectors = byte(13);
    boot.reserved = Little(sector, 14, 2);
    boot.fats = byte(16);
    boot.rootEntries = Little(sector, 17, 2);
    boot.sectors = Little(sector, 19, 2) != 0 ? Little(sector, 19, 2) : Little(sector, 32, 4);
    const quint32 media = byte(21);
    // The FAT32 layout leaves the 16-bit FAT size zero and keeps the size and the top folder's
    // cluster in fields further on.
    const bool fat32 = Little(sector, 22, 2) == 0;
    boot.fatSectors = fat32 ? Little(sector, 36, 4) : Little(sector, 22, 2);
    boot.rootCluster = fat32 ? Little(sector, 44, 4) : 0;
    // Rounded up to whole sectors. With 224 entries of 32 bytes and 512-byte sectors this is 14;
    // with 1 reserved sector and two FATs of 9, the data starts at sector 33. Zero is tested here
    // because the sector size is checked only below.
    const quint32 rootSectors =
        boot.sectorBytes == 0 ? 0 : (boot.rootEntries * 32 + boot.sectorBytes - 1) / boot.sectorBytes;
    boot.firstDataSector = qint64(boot.reserved) + qint64(boot.fats) * boot.fatSectors + rootSectors;
    if (!PowerOfTwo(boot.sectorBytes) || boot.sectorBytes < 128 || boot.sectorBytes > 4096)
        boot.damage = BadSectorSizeText().arg(boot.sectorBytes);
    else if (!PowerOfTwo(boot.clusterSectors))
        boot.damage = BadClusterSizeText().arg(boot.clusterSectors);
    else if (boot.reserved == 0)
        boot.damage = BadReservedText().arg(boot.reserved);
    else if (boot.fats == 0 || boot.fats > 4)
        boot.damage = BadFatCountText().arg(boot.fats);
    else if (boot.fatSectors == 0)
        boot.damage = BadFatSizeText().arg(boot.fatSectors);
    else if (media != 0xF0 && media < 0xF8)
        boot.damage = BadMediaText().arg(QStringLiteral("0x%1").arg(media, 2, 16, QChar(u'0')).toUpper());
    else if (boot.sectors <= boot.firstDataSector)
        boot.damage = BadSectorCountText().arg(boot.sectors);
    if (!boot.damage.isEmpty())
        return boot;
    // The checks above rule out a zero divisor and a negative count. With 2880 sectors, data from
    // sector 33 and one sector a cluster, this gives 2847 clusters, below 4085 and so FAT12.
    boot.clusters = (boot.sectors - boot.firstDataSector) / boot.clusterSectors;
    boot.volumeBytes = qint64(boot.sectors) * boot.sectorBytes;
    boot.dataBytes = boot.clusters * boot.clusterSectors * boot.sectorBytes;
    boot.fatType = boot.clusters < 4085    ? QStringLiteral("FAT12")
                   : boot.clusters < 65525 ? QStringLiteral("FAT16")
                                           : QStringLiteral("FAT32");
    return boot;
}

bool FatVolume::open(QIODevice& device, qint64 offset, const FatBoot& boot, QString& error)
{
    m_device = &device;
    m_offset = offset;
    m_boot = boot;
    const qint64 fatBytes = qint64(boot.fatSectors) * boot.sectorBytes;
    // A table too small for the clusters the boot sector counts is damaged; the clusters are then bounded by the
    // table, so no walk over them outgrows what was read.
    const qint64 entries = boot.clusters + 2;
    // Clusters are numbered from 2, so the table needs two entries more than there are clusters.
    // For 2847 clusters FAT12 needs (2849 * 3 + 1) / 2 = 4274 bytes, which nine 512-byte sectors
    // hold.
    const qint64 neededBytes = boot.fatType == u"FAT12"   ? (entries * 3 + 1) / 2
                               : boot.fatType == u"FAT16" ? entries * 2
                                                          : entries * 4;
    if (!boot.damage.isEmpty() || fatBytes > kMaxFatBytes || fatBytes < neededBytes) {
        error = FatUnreadableText();
        return false;
    }
    m_fat = readSectors(boot.reserved, boot.fatSectors);
    if (m_fat.size() != fatBytes) {
        error = FatUnreadableText();
        return false;
    }
    return true;
}

QByteArray FatVolume::readSectors(qint64 first, qint64 count) const
{
    if (!m_device->seek(m_offset + first * m_boot.sectorBytes))
        return {};
    return m_device->read(count * m_boot.sectorBytes);
}

quint32 FatVolume::next(quint32 cluster) const
{
    if (m_boot.fatType == u"FAT12") {
        // FAT12 packs two entries into three bytes. Cluster 4 starts at byte 6 and takes the low
        // 12 bits of the pair; cluster 5 starts at byte 7 and takes the high 12.
        const qsizetype at = qsizetype(cluster) * 3 / 2;
        if (at + 1 >= m_fat.size())
            return 0;
        const quint32 pair = Little(m_fat, at, 2);
        return cluster & 1 ? pair >> 4 : pair & 0xFFF;
    }
    const int width = m_boot.fatType == u"FAT16" ? 2 : 4;
    const qsizetype at = qsizetype(cluster) * width;
    if (at + width > m_fat.size())
        return 0;
    return Little(m_fat, at, width) & 0x0FFFFFFF;
}

// End marks such as 0xFFF lie above the highest cluster number, and free entries give 0, so the
// range test stops the walk at both. A start of 0 gives an empty chain.
std::vector<quint32> FatVolume::chain(quint32 firstCluster) const
{
    std::vector<quint32> clusters;
    std::unordered_set<quint32> seen;
    for (quint32 cluster = firstCluster; cluster >= 2 && cluster < m_boot.clusters + 2 && seen.insert(cluster).second;
         cluster = next(cluster))
        clusters.push_back(cluster);
    return clusters;
}

// Needs a cluster of at least 2; a smaller one would wrap around in the unsigned subtraction.
qint64 FatVolume::clusterSector(quint32 cluster) const
{
    return m_boot.firstDataSector + qint64(cluster - 2) * m_boot.clusterSectors;
}

qint64 FatVolume::freeBytes() const
{
    qint64 free = 0;
    // After open the table covers every cluster counted, so a 0 from next is a free entry here and
    // not a position past the table.
    for (quint32 cluster = 2; cluster < m_boot.clusters + 2; ++cluster)
        free += next(cluster) == 0 ? 1 : 0;
    return free * m_boot.clusterSectors * m_boot.sectorBytes;
}

std::vector<FatEntry> FatVolume::list(quint32 firstCluster) const
{
    QByteArray folder;
    const quint32 top = m_boot.fatType == u"FAT32" ? m_boot.rootCluster : 0;
    if (firstCluster == 0 && top == 0) {
        // The top folder of FAT12 and FAT16 has no chain; it fills the gap between the last FAT
        // and the data, such as sectors 19 to 32 before data at 33.
        const qint64 rootSectors = m_boot.firstDataSector - m_boot.reserved - qint64(m_boot.fats) * m_boot.fatSectors;
        folder = readSectors(m_boot.firstDataSector - rootSectors, rootSectors);
    } else {
        for (const quint32 cluster : chain(firstCluster == 0 ? top : firstCluster)) {
            folder += readSectors(clusterSector(cluster), m_boot.clusterSectors);
            // The cap is 2 MiB. Clusters are powers of two of at most 512 KiB, so full reads land
            // on it exactly.
            if (folder.size() >= kMaxFolderEntries * kEntryBytes)
                break;
        }
    }
    std::vector<FatEntry> entries;
    LongName longName;
    for (qsizetype at = 0; at + kEntryBytes <= folder.size(); at += kEntryBytes) {
        const QByteArrayView record = QByteArrayView(folder).sliced(at, kEntryBytes);
        const quint8 first = quint8(record[0]);
        const quint8 attributes = quint8(record[11]);
        if (first == 0x00)
            break;
        if (first == 0xE5) {
            longName.clear();
            continue;
        }
        // Tested before the hidden and volume bits below, because a long name record carries both
        // and would be skipped there.
        if ((attributes & 0x3F) == kAttrLongName) {
            longName.take(record);
            continue;
        }
        // Called before the record can be skipped, so that a hidden file or the volume label does
        // not leave its long name parts to the next record.
        const QString name = longName.finish(record.first(11));
        if (attributes & (kAttrVolume | kAttrHidden) || record.startsWith(".          ") ||
            record.startsWith("..         "))
            continue;
        FatEntry entry;
        entry.name = name.isEmpty() ? ShortName(record) : name;
        entry.folder = attributes & kAttrFolder;
        entry.modified = FatTime(Little(record, 24, 2), Little(record, 22, 2));
        entry.size = Little(record, 28, 4);
        entry.firstCluster = Little(record, 26, 2) | (m_boot.fatType == u"FAT32" ? Little(record, 20, 2) << 16 : 0);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace kestro
