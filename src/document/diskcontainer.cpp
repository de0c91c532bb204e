// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/diskcontainer.h"

#include "base/cp932.h"
#include "base/littleendian.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <map>

namespace kestro {

namespace {

// Recognises a floppy image by signature, extension or plausible header fields and makes its
// sectors available as a raw image would. ReadDiskContainer picks the format and passes the whole
// file to one reader. The FDI and DIP readers report the offset where the sectors start; the D88,
// NFD and DIM readers rebuild them in memory, D88 and NFD through PlaceSectors, which also lists
// bad ranges. A reader leaves a bare reason in the error, and ReadDiskContainer wraps it with file
// name and format. Flux images are turned away early with a hint on converting them.
QString DamagedText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "%1 は %2 のイメージとして読めません: %3.");
}
QString TruncatedTableText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "トラック表が途中で切れています (%1 バイトのうち %2 バイト)");
}
QString TruncatedHeaderText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "見出しが途中で切れています (%1 バイトのうち %2 バイト)");
}
QString HeaderBeyondText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "見出しの大きさ %1 がファイルの大きさ %2 を超えています");
}
QString SectorSizeText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "セクタの大きさ N = %1 (C %2, H %3, R %4)");
}
QString SectorBytesText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "セクタのバイト数 %1");
}
QString DiskSizeText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "ディスク %1 の大きさ %2 (ファイルの残りは %3 バイト)");
}
QString TrackOffsetText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "トラック %1 の位置 %2 (ディスクの大きさ %3)");
}
QString PastEndText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "トラック %1 のデータがファイルの終わりを越えています");
}
QString GeometryText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "ジオメトリ (%1 バイト × %2 セクタ × %3 面 × %4 シリンダ, データ %5 バイト)");
}
QString MediaTypeText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "メディアの種類 0x%1");
}
QString HeadsText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "面の数 %1");
}
QString SectorCountText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "トラック %1 のセクタ数 %2");
}
QString NoSuchDiskText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "ディスク %1 はありません (このファイルのディスクは %2 枚)");
}
QString DipSizeText()
{
    return QCoreApplication::translate("kestro::DiskContainer", "ファイルの大きさ %1 (DIP は %2 バイト)");
}
QString TooLargeText()
{
    return QCoreApplication::translate("kestro::DiskContainer",
                                       "ファイルの大きさ %1 (この形式のフロッピーディスクは %2 バイトまで)");
}
QString FluxText()
{
    return QCoreApplication::translate(
        "kestro::DiskContainer",
        "%1 は %2 のイメージで、セクタではなく磁気の記録のままです. ラベルにするには、先にセクタのイメージに変換して"
        "ください (例: %3).");
}

constexpr qint64 kMaxContainerBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxSectorsBytes = 8 * 1024 * 1024;
constexpr int kMaxSizeCode = 6; // 8192 bytes, the largest sector a floppy controller writes
constexpr int kMaxSectorsPerTrack = 64;
constexpr int kMaxCylinders = 100;
constexpr int kMaxDisksPerFile = 64;

QString Hex(quint32 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper();
}

// The field need not hold a terminator: without a NUL, all of it is the text. Padding spaces are
// trimmed.
QString CString(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return cp932::Decode(end < 0 ? bytes : bytes.first(end)).trimmed();
}

// Judges by capacity alone: 1261568 bytes are more than 800 KB (819200) and give 2HD, 737280 give
// 2DD and 327680 give 2D.
QString MediaOfSize(qint64 bytes)
{
    return bytes > 800 * 1024   ? QStringLiteral("2HD")
           : bytes > 400 * 1024 ? QStringLiteral("2DD")
                                : QStringLiteral("2D");
}

// A sector as a container holds it, by its address on the disk.
struct Sector {
    int cylinder = 0;
    int head = 0;
    int record = 0;
    QByteArrayView data;
    bool bad = false;
};

// Lays the sectors out as a raw image does: cylinder by cylinder, head by head, each track's sectors by their
// number from 1, all of the size most of them have. A sector missing from that layout is a bad one of zeros.
bool PlaceSectors(const std::vector<Sector>& sectors, int heads, DiskContainer& out, QString& error)
{
    // Counts the sectors of each size; the most frequent size becomes that of the image. On a tie
    // max_element returns the first maximum, which is the smallest size because the map is ordered
    // by it.
    std::map<qsizetype, int> sizes;
    for (const Sector& sector : sectors)
        ++sizes[sector.data.size()];
    if (sizes.empty()) {
        out.sectors = QByteArray();
        return true;
    }
    const qsizetype size =
        std::max_element(sizes.begin(), sizes.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    int perTrack = 0;
    int tracks = 0;
    // The image is measured by the sectors that can go into it, so that one with an odd size or an
    // address off the disk does not stretch it.
    for (const Sector& sector : sectors)
        if (sector.data.size() == size && sector.cylinder < kMaxCylinders && sector.head < heads) {
            perTrack = std::max(perTrack, sector.record);
            tracks = std::max(tracks, sector.cylinder * heads + sector.head + 1);
        }
    perTrack = std::min(perTrack, kMaxSectorsPerTrack);
    const qint64 total = qint64(tracks) * perTrack * size;
    // Tested before the allocation below. A common 2HD disk stays well under the limit: 154 tracks
    // of 8 sectors of 1024 bytes make 1261568 bytes.
    if (total > kMaxSectorsBytes) {
        error = TooLargeText().arg(total).arg(kMaxSectorsBytes);
        return false;
    }
    QByteArray raw(total, '\0');
    std::vector<bool> filled(std::size_t(tracks) * std::size_t(perTrack), false);
    for (const Sector& sector : sectors) {
        if (sector.data.size() != size || sector.cylinder >= kMaxCylinders || sector.head >= heads ||
            sector.record < 1 || sector.record > perTrack)
            continue;
        // With two heads and 8 sectors per track, cylinder 1, head 1, record 3 gives (1 * 2 + 1) *
        // 8 + 2 = slot 26, which for 1024-byte sectors starts at byte 26624.
        const std::size_t slot =
            std::size_t(sector.cylinder * heads + sector.head) * std::size_t(perTrack) + std::size_t(sector.record - 1);
        // When an address occurs twice, the first sector wins, with its data and its bad mark.
        if (filled[slot])
            continue;
        filled[slot] = true;
        std::copy(sector.data.begin(), sector.data.end(), raw.begin() + qsizetype(slot) * size);
        if (sector.bad)
            out.bad.emplace_back(qint64(slot) * size, size);
    }
    // These ranges are added after those of unreadable sectors, so out.bad is not sorted by
    // offset.
    for (std::size_t slot = 0; slot < filled.size(); ++slot)
        if (!filled[slot])
            out.bad.emplace_back(qint64(slot) * size, size);
    out.sectors = std::move(raw);
    return true;
}

// ---- D88 ----

constexpr qsizetype kD88Header = 0x2B0;
constexpr qsizetype kD88OldHeader = 0x2A0; // 160 tracks, as older tools write it
// The track table starts at 0x20 with four bytes per entry: 0x20 + 164 * 4 = 0x2B0 and 0x20 + 160
// * 4 = 0x2A0, the two header sizes.
constexpr qsizetype kD88Tracks = 164;

bool D88Media(quint8 media, QString& name)
{
    switch (media) {
    case 0x00:
        name = QStringLiteral("2D");
        return true;
    case 0x10:
        name = QStringLiteral("2DD");
        return true;
    case 0x20:
        name = QStringLiteral("2HD");
        return true;
    case 0x30:
        name = QStringLiteral("1DD");
        return true;
    case 0x40:
        name = QStringLiteral("1D");
        return true;
    }
    return false;
}

// Recognises a D88 file whose extension does not tell. The format has no signature, so several
// fields have to agree: a disk size within the file, a first track directly behind a header of
// either size, and a known media code.
bool LooksLikeD88(QByteArrayView start, qint64 fileSize)
{
    if (start.size() < kD88Header)
        return false;
    const quint32 size = Little(start, 0x1C, 4);
    const quint32 first = Little(start, 0x20, 4);
    QString media;
    return size >= kD88OldHeader && size <= fileSize && (first == kD88Header || first == kD88OldHeader) &&
           D88Media(quint8(start[0x1B]), media);
}

void ReadD88(QByteArrayView file, int disk, DiskContainer& out)
{
    const QString format = QStringLiteral("D88");
    QString error;
    qint64 start = 0;
    QByteArrayView chosen;
    // Disks follow one another, each with its own size at 0x1C. The walk goes on after the wanted
    // disk is found, to collect the names of the others, so damage in a later disk fails the whole
    // read.
    while (start < file.size() && out.disks.size() < kMaxDisksPerFile) {
        const QByteArrayView rest = file.sliced(start);
        if (rest.size() < kD88OldHeader) {
            error = TruncatedTableText().arg(kD88Header).arg(rest.size());
            break;
        }
        const qint64 size = Little(rest, 0x1C, 4);
        if (size < kD88OldHeader || size > rest.size()) {
            error = DiskSizeText().arg(out.disks.size() + 1).arg(size).arg(rest.size());
            break;
        }
        if (out.disks.size() == disk)
            chosen = rest.first(size);
        out.disks << CString(rest.first(17));
        start += size;
    }
    if (!error.isEmpty() || chosen.isEmpty()) {
        out.error = error.isEmpty() ? NoSuchDiskText().arg(disk + 1).arg(out.disks.size()) : error;
        return;
    }
    // The list is kept just for files with several disks; diskName is set either way.
    if (out.disks.size() == 1)
        out.disks.clear();
    out.diskName = CString(chosen.first(17));
    out.protect = chosen[0x1A] != 0;
    if (!D88Media(quint8(chosen[0x1B]), out.media)) {
        out.error = MediaTypeText().arg(Hex(quint8(chosen[0x1B])));
        return;
    }
    // PlaceSectors numbers tracks as cylinder * heads + head, so the one-sided media, 1D and 1DD,
    // need 1 here.
    const int heads = out.media.startsWith(u'1') ? 1 : 2;
    // The table ends where the first track begins: 164 entries, or 160 in the older header.
    qsizetype tableEnd = kD88Header;
    // The limit shrinks while the table is read: a first entry of 0x2A0 lowers tableEnd to 0x2A0,
    // so the loop stops after 160 entries and does not take sector data for offsets. Smaller
    // offsets cannot lower it further; the loop over the tracks refuses them.
    for (qsizetype track = 0; track < kD88Tracks && 0x20 + track * 4 + 4 <= tableEnd; ++track)
        if (const quint32 at = Little(chosen, 0x20 + track * 4, 4); at != 0)
            tableEnd = std::min<qsizetype>(tableEnd, std::max<qsizetype>(at, kD88OldHeader));
    if (chosen.size() < tableEnd) {
        out.error = TruncatedTableText().arg(tableEnd).arg(chosen.size());
        return;
    }
    std::vector<Sector> sectors;
    for (qsizetype track = 0; 0x20 + track * 4 + 4 <= tableEnd; ++track) {
        const qint64 at = Little(chosen, 0x20 + track * 4, 4);
        if (at == 0)
            continue;
        if (at < tableEnd || at >= chosen.size()) {
            out.error = TrackOffsetText().arg(track).arg(at).arg(chosen.size());
            return;
        }
        qint64 pos = at;
        // Starts at 1 so that the first sector header gets read; that header then supplies the
        // count for the track.
        int count = 1;
        for (int index = 0; index < count; ++index) {
            if (pos + 16 > chosen.size()) {
                out.error = PastEndText().arg(track);
                return;
            }
            const QByteArrayView head = chosen.sliced(pos, 16);
            if (index == 0)
                count = int(Little(head, 4, 2));
            if (count > kMaxSectorsPerTrack) {
                out.error = SectorCountText().arg(track).arg(count);
                return;
            }
            // The sector header opens with cylinder, head, record and size code. The size is 128
            // << code, so code 3 means 1024 bytes.
            const int code = quint8(head[3]);
            if (code > kMaxSizeCode) {
                out.error = SectorSizeText().arg(code).arg(quint8(head[0])).arg(quint8(head[1])).arg(quint8(head[2]));
                return;
            }
            const qint64 length = Little(head, 14, 2);
            if (pos + 16 + length > chosen.size()) {
                out.error = PastEndText().arg(track);
                return;
            }
            // Deleted data (0x10) is data as read; any other status is the controller's error. A sector shorter
            // than its size is left out, and so counts as missing.
            const quint8 status = quint8(head[8]);
            const qsizetype size = qsizetype(128) << code;
            if (length >= size)
                sectors.push_back({quint8(head[0]), quint8(head[1]), quint8(head[2]), chosen.sliced(pos + 16, size),
                                   status != 0x00 && status != 0x10});
            // Steps by the stored length, not the nominal size; otherwise the next header would be
            // missed wherever the two differ.
            pos += 16 + length;
        }
    }
    if (!PlaceSectors(sectors, heads, out, error))
        out.error = error;
}

// ---- FDI ----

// The eight fields of an FDI header (at least 32 bytes) against the size of its file.
bool FdiGeometry(QByteArrayView file, qint64 fileSize, QString& error)
{
    // `file` may be just the first 4096 bytes when ReadDiskContainer probes for the format, hence
    // the separate fileSize. The 64-bit types keep the sums below from wrapping.
    const qint64 header = Little(file, 8, 4);
    const qint64 data = Little(file, 12, 4);
    const quint32 sectorBytes = Little(file, 16, 4);
    const quint32 sectors = Little(file, 20, 4);
    const quint32 heads = Little(file, 24, 4);
    const quint32 cylinders = Little(file, 28, 4);
    if (header < 32 || header > fileSize) {
        error = HeaderBeyondText().arg(header).arg(fileSize);
        return false;
    }
    // Accepts powers of two from 128 to 8192; for those, n & (n - 1) is 0.
    if (sectorBytes < 128 || sectorBytes > (128u << kMaxSizeCode) || (sectorBytes & (sectorBytes - 1)) != 0) {
        error = SectorBytesText().arg(sectorBytes);
        return false;
    }
    // The ranges come first in the chain, so the product is formed from small numbers. It has to
    // equal the stated data size, as 1024 * 8 * 2 * 77 = 1261568 does.
    if (sectors == 0 || sectors > kMaxSectorsPerTrack || heads == 0 || heads > 2 || cylinders == 0 ||
        cylinders > kMaxCylinders || qint64(sectorBytes) * sectors * heads * cylinders != data ||
        header + data > fileSize) {
        error = GeometryText().arg(sectorBytes).arg(sectors).arg(heads).arg(cylinders).arg(data);
        return false;
    }
    return true;
}

void ReadFdi(QByteArrayView file, DiskContainer& out)
{
    if (file.size() < 32) {
        out.error = TruncatedHeaderText().arg(32).arg(file.size());
        return;
    }
    QString error;
    if (!FdiGeometry(file, file.size(), error)) {
        out.error = error;
        return;
    }
    // The data behind the header is taken as a raw image already, so an offset is enough and
    // nothing is copied.
    out.offset = Little(file, 8, 4);
    out.media = MediaOfSize(Little(file, 12, 4));
}

// ---- NFD ----

constexpr qsizetype kNfdR0Tracks = 163;
constexpr qsizetype kNfdR0PerTrack = 26;
// 163 tracks of 26 places at 16 bytes each, after the first 0x120 bytes: 288 + 67808 = 68096
// bytes.
constexpr qsizetype kNfdR0Header = 0x120 + kNfdR0Tracks * kNfdR0PerTrack * 16;
constexpr qsizetype kNfdR1Header = 0x3C0;
constexpr qsizetype kNfdR1Tracks = 164;

// Checks and reads what both revisions share. Once it returns true, the fixed header is known to
// lie within the file and heads is 1 or 2, so the callers can read their tables without further
// length checks.
bool NfdCommon(QByteArrayView file, qsizetype fixedHeader, DiskContainer& out, int& heads)
{
    if (file.size() < fixedHeader) {
        out.error = TruncatedTableText().arg(fixedHeader).arg(file.size());
        return false;
    }
    const qint64 header = Little(file, 0x110, 4);
    if (header < fixedHeader || header > file.size()) {
        out.error = HeaderBeyondText().arg(header).arg(file.size());
        return false;
    }
    out.protect = file[0x114] != 0;
    heads = quint8(file[0x115]);
    if (heads < 1 || heads > 2) {
        out.error = HeadsText().arg(heads);
        return false;
    }
    return true;
}

// Takes one sector's data at pos and moves pos past it and its repeats. The entries are used
// without an offset of their own, so pos is right only while the sectors are visited in file order
// with none left out.
bool NfdSector(QByteArrayView id, QByteArrayView file, qint64& pos, int track, int copies, std::vector<Sector>& sectors,
               QString& error)
{
    const int code = quint8(id[3]);
    if (code > kMaxSizeCode) {
        error = SectorSizeText().arg(code).arg(quint8(id[0])).arg(quint8(id[1])).arg(quint8(id[2]));
        return false;
    }
    const qint64 size = qint64(128) << code;
    if (pos + size * copies > file.size()) {
        error = PastEndText().arg(track);
        return false;
    }
    sectors.push_back({quint8(id[0]), quint8(id[1]), quint8(id[2]), file.sliced(pos, size), id[6] != 0});
    // Of several copies the first was kept. An id[10] of 2 in an r1 file means three copies, so
    // pos advances by 3072 for 1024-byte sectors.
    pos += size * copies;
    return true;
}

void ReadNfdR0(QByteArrayView file, DiskContainer& out)
{
    int heads = 0;
    if (!NfdCommon(file, kNfdR0Header, out, heads))
        return;
    std::vector<Sector> sectors;
    // The data starts where the header ends and runs on from track to track, so one position
    // serves the whole loop.
    qint64 pos = Little(file, 0x110, 4);
    for (qsizetype index = 0; index < kNfdR0Tracks * kNfdR0PerTrack; ++index) {
        const QByteArrayView id = file.sliced(0x120 + index * 16, 16);
        // pos is left as it is, because an unused place has no data in the file.
        if (quint8(id[0]) == 0xFF) // no sector in this place
            continue;
        if (!NfdSector(id, file, pos, int(index / kNfdR0PerTrack), 1, sectors, out.error))
            return;
    }
    if (QString error; !PlaceSectors(sectors, heads, out, error))
        out.error = error;
}

void ReadNfdR1(QByteArrayView file, DiskContainer& out)
{
    int heads = 0;
    if (!NfdCommon(file, kNfdR1Header, out, heads))
        return;
    std::vector<Sector> sectors;
    for (qsizetype track = 0; track < kNfdR1Tracks; ++track) {
        // Unlike in r0, a track has a block of its own, found through this table, so pos starts
        // afresh for each one.
        const qint64 at = Little(file, 0x120 + track * 4, 4);
        if (at == 0)
            continue;
        if (at < kNfdR1Header || at + 16 > file.size()) {
            out.error = TrackOffsetText().arg(track).arg(at).arg(file.size());
            return;
        }
        const int count = int(Little(file, at, 2));
        const int specials = int(Little(file, at + 2, 2));
        if (count > kMaxSectorsPerTrack || specials > kMaxSectorsPerTrack) {
            out.error = SectorCountText().arg(track).arg(std::max(count, specials));
            return;
        }
        const qint64 ids = at + 16;
        // A block is a 16-byte head, the sector entries, the special entries and then the data.
        // With 8 sectors and 1 special, the data starts 16 + 9 * 16 = 160 bytes after `at`. The
        // special entries are stepped over unread.
        qint64 pos = ids + qint64(count + specials) * 16;
        if (pos > file.size()) {
            out.error = PastEndText().arg(track);
            return;
        }
        for (int index = 0; index < count; ++index) {
            const QByteArrayView id = file.sliced(ids + index * 16, 16);
            // The data of each retry the imaging tool kept follows the sector's own.
            if (!NfdSector(id, file, pos, int(track), 1 + quint8(id[10]), sectors, out.error))
                return;
        }
    }
    if (QString error; !PlaceSectors(sectors, heads, out, error))
        out.error = error;
}

// ---- DIM and DIP ----

constexpr qsizetype kDimHeader = 0x100;
constexpr qsizetype kDimTracks = 0xAA;
constexpr qsizetype kDipHeader = 0x100;
// 1261568 is 77 cylinders * 2 heads * 8 sectors * 1024 bytes; with its header a DIP file has
// exactly 1261824 bytes.
constexpr qint64 kDipBytes = kDipHeader + 1261568;

void ReadDim(QByteArrayView file, DiskContainer& out)
{
    if (file.size() < kDimHeader) {
        out.error = TruncatedHeaderText().arg(kDimHeader).arg(file.size());
        return;
    }
    struct Layout {
        qsizetype sectorBytes;
        int sectors;
        int cylinders;
    };
    Layout layout{};
    switch (quint8(file[0])) {
    case 0x00: // 2HD
        layout = {1024, 8, 77};
        break;
    case 0x01: // 2HS
        layout = {1024, 9, 80};
        break;
    case 0x02: // 2HC
        layout = {512, 15, 80};
        break;
    case 0x09: // 2HQ
        layout = {512, 18, 80};
        break;
    default:
        out.error = MediaTypeText().arg(Hex(quint8(file[0])));
        return;
    }
    out.media = QStringLiteral("2HD");
    const qsizetype trackBytes = layout.sectorBytes * layout.sectors;
    const int tracks = layout.cylinders * 2;
    // Zeroed at full size, so that tracks the file leaves out read as zeros and those after them
    // keep their place.
    QByteArray raw(trackBytes * tracks, '\0');
    qint64 pos = kDimHeader;
    for (int track = 0; track < tracks && track < kDimTracks; ++track) {
        // pos does not move for a missing track. In the layout of 8 sectors of 1024 bytes, if
        // track 3 is absent, the bytes behind track 2 belong to track 4 and go to 4 * 8192 = 32768
        // in the raw image.
        if (file[1 + track] == 0) // a track the imaging left out, unformatted
            continue;
        if (pos + trackBytes > file.size()) {
            out.error = PastEndText().arg(track);
            return;
        }
        std::copy_n(file.begin() + pos, trackBytes, raw.begin() + track * trackBytes);
        pos += trackBytes;
    }
    out.sectors = std::move(raw);
}

void ReadDip(QByteArrayView file, DiskContainer& out)
{
    if (file.size() != kDipBytes) {
        out.error = DipSizeText().arg(file.size()).arg(kDipBytes);
        return;
    }
    out.offset = kDipHeader;
    out.media = QStringLiteral("2HD");
}

// ---- Flux and track images ----

struct Flux {
    const char* name;
    // A command line with %1 where ReadDiskContainer puts the file's name.
    const char* conversion;
};

std::optional<Flux> FluxFormat(QByteArrayView start)
{
    if (start.startsWith("SCP"))
        return Flux{"SCP", "gw convert %1 disk.img"};
    if (start.startsWith("HXCPICFE") || start.startsWith("HXCHFEV3"))
        return Flux{"HFE", "gw convert %1 disk.img"};
    if (start.startsWith("CAPS"))
        return Flux{"IPF", "gw convert %1 disk.img"};
    // A KryoFlux stream opens with an out-of-band block of the device's information.
    if (start.size() >= 4 && quint8(start[0]) == 0x0D && quint8(start[1]) == 0x04 &&
        (start.indexOf("host_date=") >= 0 || start.indexOf("name=KryoFlux") >= 0))
        return Flux{"KryoFlux stream", "gw convert %1 disk.img"};
    return std::nullopt;
}

} // namespace

DiskContainer ReadDiskContainer(QIODevice& file, const QString& fileName, int disk)
{
    DiskContainer out;
    const QString name = QFileInfo(fileName).fileName();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!file.seek(0))
        return out;
    // Enough for the signatures and header fields probed below; the whole file is read once a
    // format is known.
    const QByteArray start = file.read(4096);
    if (const std::optional<Flux> flux = FluxFormat(start)) {
        out.error = FluxText().arg(name, QLatin1String(flux->name), QString::fromLatin1(flux->conversion).arg(name));
        return out;
    }
    const auto is = [&](std::initializer_list<const char*> extensions) {
        return std::any_of(extensions.begin(), extensions.end(),
                           [&](const char* candidate) { return extension == QLatin1String(candidate); });
    };
    // The order has to match kNames below, which is indexed by this value.
    enum class Kind { Raw, D88, Fdi, NfdR0, NfdR1, Dim, Dip } kind = Kind::Raw;
    // Signatures go before extensions, so a misnamed file is still recognised. The length of 15 is
    // given so that the closing zero byte is compared too.
    if (start.startsWith(QByteArrayView("T98FDDIMAGE.R0\0", 15)))
        kind = Kind::NfdR0;
    else if (start.startsWith(QByteArrayView("T98FDDIMAGE.R1\0", 15)))
        kind = Kind::NfdR1;
    else if (start.size() >= 0xB6 && QByteArrayView(start).sliced(0xAB, 11) == "DIFC HEADER")
        kind = Kind::Dim;
    else if (is({"d88", "d77", "d68", "d98", "88d"}) || LooksLikeD88(start, file.size()))
        kind = Kind::D88;
    else if (QString unused; is({"fdi"}) || (start.size() >= 32 && Little(start, 0, 4) == 0 &&
                                             Little(start, 8, 4) == 4096 && FdiGeometry(start, file.size(), unused)))
        kind = Kind::Fdi;
    else if (is({"dip"}))
        kind = Kind::Dip;
    if (kind == Kind::Raw)
        return out;

    static const char* const kNames[] = {"", "D88", "FDI", "NFD r0", "NFD r1", "DIM", "DIP"};
    out.format = QLatin1String(kNames[int(kind)]);
    if (file.size() > kMaxContainerBytes) {
        out.error = DamagedText().arg(name, out.format, TooLargeText().arg(file.size()).arg(kMaxContainerBytes));
        return out;
    }
    file.seek(0);
    // The readers work with views into this array. What they leave in `out` is copied or decoded,
    // so the array may go away when this function returns.
    const QByteArray whole = file.readAll();
    switch (kind) {
    case Kind::D88:
        ReadD88(whole, disk, out);
        break;
    case Kind::Fdi:
        ReadFdi(whole, out);
        break;
    case Kind::NfdR0:
        ReadNfdR0(whole, out);
        break;
    case Kind::NfdR1:
        ReadNfdR1(whole, out);
        break;
    case Kind::Dim:
        ReadDim(whole, out);
        break;
    case Kind::Dip:
        ReadDip(whole, out);
        break;
    case Kind::Raw:
        break;
    }
    if (!out.error.isEmpty())
        out.error = DamagedText().arg(name, out.format, out.error);
    // This serves the NFD readers, which set no media name: the size of the rebuilt image decides.
    if (out.media.isEmpty() && out.sectors)
        out.media = MediaOfSize(out.sectors->size());
    return out;
}

} // namespace kestro
