// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/fatvolume.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace kestro {
namespace {

void Put(QByteArray& bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A boot sector written by hand: 512-byte sectors, one sector a cluster, one reserved sector, one table of
// `fatSectors` sectors, 16 root entries, `sectors` in all, media 0xF8.
QByteArray BootSector(quint32 sectors, quint32 fatSectors)
{
    QByteArray sector(512, '\0');
    sector[0] = char(0xEB);
    sector[2] = char(0x90);
    Put(sector, 11, 512, 2);
    sector[13] = 1;
    Put(sector, 14, 1, 2);
    sector[16] = 1;
    Put(sector, 17, 16, 2);
    Put(sector, 32, sectors, 4);
    sector[21] = char(0xF8);
    Put(sector, 22, fatSectors, 2);
    sector[510] = char(0x55);
    sector[511] = char(0xAA);
    return sector;
}

// The table must hold an entry for every cluster the boot sector counts: a boot sector that claims two thousand
// million clusters over a one-sector table is damaged, and reading it never walks them.
TEST(FatVolume, opensOnlyATableThatHoldsEveryClusterItsBootSectorCounts)
{
    const struct {
        quint32 sectors;
        quint32 fatSectors;
        bool opens;
    } cases[] = {
        {2880, 9, true},        // 2,869 FAT12 clusters take 4,307 bytes: 9 sectors hold them
        {2880, 8, false},       // with 8, 2,870 clusters: 4,308 bytes do not fit 4,096
        {0x7FFFFFFF, 1, false}, // a table of 512 bytes for 2,147,483,644 clusters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sectors);
        QByteArray bytes = BootSector(c.sectors, c.fatSectors);
        bytes.append(QByteArray(qsizetype(c.fatSectors + 1) * 512, '\0'));
        const FatBoot boot = InspectFatBoot(bytes.first(512));
        ASSERT_TRUE(boot.damage.isEmpty()) << boot.damage.toStdString();
        QBuffer volume(&bytes);
        ASSERT_TRUE(volume.open(QIODevice::ReadOnly));
        FatVolume fat;
        QString error;
        EXPECT_EQ(fat.open(volume, 0, boot, error), c.opens) << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.opens);
    }
}

} // namespace
} // namespace kestro
