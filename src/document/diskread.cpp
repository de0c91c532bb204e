// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/diskread.h"

#include "base/cp932.h"
#include "document/diskcontainer.h"
#include "document/fatvolume.h"
#include "platform/regularfile.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace kestro {

namespace {

// ---- Messages ----

QString ToolMissingText()
{
    return QCoreApplication::translate(
        "kestro::DiskRead", "ディスクイメージを読むプログラム %1 が見つかりません. mtools をインストールしてください "
                            "(Debian では apt-get install mtools).");
}
QString ToolNotStartedText()
{
    return QCoreApplication::translate("kestro::DiskRead", "ディスクイメージを読むプログラム %1 を起動できません: %2");
}
QString ToolTimedOutText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "ディスクイメージの読み込みが %1 秒で終わらないため、中止しました.");
}
QString ToolTooMuchText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "ディスクイメージの読み込みで出力が多すぎるため、中止しました.");
}
QString ContainerNotFatText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "%1 は %2 のイメージですが、中のディスク (%3) は FAT ではありません "
                                       "(N88-BASIC などのディスクは読み込めません).");
}
QString NotFatText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 は FAT のディスクイメージではありません.");
}
QString DamagedBootSectorText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 のブートセクタが壊れています (%2).");
}
QString ReadErrorText()
{
    // Callers fill both places with a single arg(name, detail) call, so a "%1" or "%2" inside a
    // file name is not taken for a placeholder.
    return QCoreApplication::translate("kestro::DiskRead", "%1 を読み込めませんでした: %2");
}
// This goes into ReadErrorText as its detail, which is why it has no full stop; the two messages
// about a failed tool further down are built the same way.
QString ImageShortText()
{
    return QCoreApplication::translate(
        "kestro::DiskRead", "イメージがボリュームの途中で切れています (%1 バイトのうち %2 バイトしかありません)");
}
QString ImageTooLargeText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "%1 は %2 GB を超えるため、フロッピーディスクや MO のイメージではありません.");
}
QString VolumeGoneText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "%1 のボリュームが見つかりません. 取り出されたか、マウントが外れました.");
}
QString ToolFailedWithoutMessageText()
{
    return QCoreApplication::translate("kestro::DiskRead", "読み込みのプログラムが終了コード %1 で終わりました");
}
QString ToolCrashedText()
{
    return QCoreApplication::translate("kestro::DiskRead", "読み込みのプログラムが異常終了しました");
}
QString NoImageChosenText()
{
    return QCoreApplication::translate("kestro::DiskRead", "イメージファイルが選ばれていません.");
}
QString ReadStoppedText()
{
    return QCoreApplication::translate("kestro::DiskRead", "ディスクの読み込みを中止しました.");
}
QString ControlNameText()
{
    return QCoreApplication::translate("kestro::DiskRead", "名前「%1」には制御文字があるため、載せません.");
}
QString NoFatPartitionText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 には FAT の区画がありません (区画の種類: %2).");
}
QString PartitionText()
{
    return QCoreApplication::translate("kestro::DiskRead", "区画 %1 (%2, 種類 %3)");
}
QString ControlLabelText()
{
    return QCoreApplication::translate("kestro::DiskRead", "ボリュームラベル「%1」には制御文字があるため、載せません.");
}

// ---- Running the tools ----

// The tools print names through the locale and their code page. With code page 819 (ISO 8859-1) every byte of a
// short name becomes the character of the same number, which UTF-8 output carries unchanged, so the bytes on the
// disk come back whole for the CP932 codec. Everything the tools would otherwise take from the user's own
// configuration files is set here, and a private home keeps ~/.mtoolsrc out.
QProcessEnvironment ToolEnvironment(const QString& home)
{
    // A default-constructed environment holds nothing of this process's own, so the variables
    // inserted below are its whole content. The PATH here does not decide which mlabel is run;
    // findTool does that with its own search.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("MTOOLSRC"), home + QStringLiteral("/mtoolsrc"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("DEFAULT_CODEPAGE"), QStringLiteral("819"));
    environment.insert(QStringLiteral("MTOOLS_LOWER_CASE"), QStringLiteral("0"));
    environment.insert(QStringLiteral("MTOOLS_NO_VFAT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("MTOOLS_DOTTED_DIR"), QStringLiteral("0"));
    environment.insert(QStringLiteral("MTOOLS_TWENTY_FOUR_HOUR_CLOCK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MTOOLS_DATE_STRING"), QStringLiteral("yyyy-mm-dd"));
    environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MTOOLS_FAT_COMPATIBILITY"), QStringLiteral("0"));
    return environment;
}

// A name as a message can show it: each control character as its visible picture.
QString Visible(const QString& name)
{
    // The length stays the same, one character for one: a newline (0x0A) becomes U+240A and delete
    // becomes U+2421. The controls from 0x80 to 0x9F have no picture and become the replacement
    // character.
    QString shown = name;
    for (QChar& c : shown)
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
        else if (c.category() == QChar::Other_Control)
            c = QChar(char16_t(0xFFFD));
    return shown;
}

bool HasControl(const QString& name)
{
    // The category takes in 0x00 to 0x1F and 0x7F to 0x9F. Invisible formatting characters belong
    // to another category and pass.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// ---- Reading the tools' output ----

// A short name or label as printed under code page 819: one character per byte on the disk.
QString DecodeRaw(QStringView printed)
{
    // Turns the printed characters back into bytes before decoding: U+0083 followed by "A" becomes
    // 83 41, which CP932 reads as one katakana. A character above 0xFF cannot stand for a single
    // byte and becomes "?".
    QByteArray bytes;
    bytes.reserve(printed.size());
    for (const QChar c : printed)
        bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return cp932::Decode(bytes);
}

QStringView TrimEnd(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString ParseVolumeLabel(const QByteArray& out)
{
    // The name is matched lazily so that a trailing "(abbr=...)" is split off instead of being
    // swallowed. "Volume label is My Disk (abbr=MYDISK)" yields "My Disk" and marks it as a long
    // name; without the suffix the text is the short name, still one character per byte.
    static const QRegularExpression labelLine(QStringLiteral("^ ?Volume label is (.*?)(?: \\(abbr=(.*)\\))?$"));
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        const QRegularExpressionMatch match = labelLine.match(line);
        if (!match.hasMatch())
            continue;
        // A long name given to the label is Unicode already; the short one is the disk's bytes.
        if (match.hasCaptured(2))
            return TrimEnd(match.capturedView(1)).toString();
        return DecodeRaw(TrimEnd(match.capturedView(1)));
    }
    // The caller has checked that the tool succeeded, so output without such a line means a disk
    // with no label, not an error.
    return {};
}

void TakeNewest(const std::vector<DiskEntry>& entries, QDateTime& newest)
{
    // The newest time is carried in and out, so calls for several folders build up one result. The
    // times of folders themselves do not count, and it stays invalid when no file has a valid
    // time.
    for (const DiskEntry& entry : entries)
        if (!entry.folder && entry.modified.isValid() && (!newest.isValid() || entry.modified > newest))
            newest = entry.modified;
}

QString FirstLine(const QByteArray& bytes)
{
    // Trimming before the split skips leading blank lines, so the result is empty only when the
    // whole output is blank.
    const QString text = QString::fromUtf8(bytes).trimmed();
    return text.section(u'\n', 0, 0).trimmed();
}

// ---- What lies around the volume ----

constexpr qint64 kX68000Bytes = 1261568; // 77 cylinders, 2 heads, 8 sectors of 1024 bytes

// An X68000 disk opens with a 68000 branch where a PC disk has its jump, and keeps no FAT fields; its FAT, one
// sector further on, starts with the media byte of the 1.25 MB format.
bool IsX68000Disk(QByteArrayView copied, QFile& image, qint64 offset, qint64 bytes)
{
    // The exact size is required first, which also guarantees that a copied image is long enough
    // for the 1027 bytes taken below.
    if (bytes != kX68000Bytes)
        return false;
    QByteArray start;
    // An empty view means the sectors still lie in the file, and they are read from there at the
    // offset. 1027 bytes are the first 1024-byte sector and the three bytes that open the FAT.
    if (copied.isEmpty()) {
        image.seek(offset);
        start = image.read(1027);
    } else {
        start = copied.first(1027).toByteArray();
    }
    // The size is tested before the bytes are looked at, since a read from the file may come back
    // short.
    return start.size() == 1027 && quint8(start[0]) == 0x60 && start.sliced(1024, 3) == "\xFE\xFF\xFF";
}

// The FAT fields of the X68000's 1.25 MB format, written into the private copy so that mtools and the FAT reader
// take the volume as the X68000 does.
void WriteX68000Fields(QByteArray& sectors)
{
    const unsigned char fields[] = {0xEB, 0x3C, 0x90, 'X',  '6',  '8',  '0',  '0',  '0',  ' ',  ' ',  0x00, 0x04, 0x01,
                                    0x01, 0x00, 0x02, 0xC0, 0x00, 0xD0, 0x04, 0xFE, 0x02, 0x00, 0x08, 0x00, 0x02, 0x00};
    std::copy(std::begin(fields), std::end(fields), sectors.begin());
    // The 28 bytes above overwrite the start of the sector, and bytes 28 to 61 are cleared so that
    // the disk's own boot code there is not read as further fields. The sector must hold at least
    // 62 bytes, which the size test in IsX68000Disk ensures.
    std::fill(sectors.begin() + sizeof(fields), sectors.begin() + 62, '\0');
}

// The table holds 32-bit counts, but they are kept in 64 bits so that multiplying by 512 cannot
// overflow.
struct Partition {
    int number = 0; // 1 to 4, as the table has it
    quint8 type = 0;
    qint64 start = 0; // in 512-byte sectors
    qint64 sectors = 0;
};

bool IsFatPartition(quint8 type)
{
    // FAT12, FAT16 small and large, FAT32 (CHS and LBA), FAT16 LBA, and each of them hidden.
    for (const quint8 fat : {0x01, 0x04, 0x06, 0x0B, 0x0C, 0x0E})
        if (type == fat || type == (fat | 0x10))
            return true;
    // Extended partitions (0x05 and 0x0F) end up here too, so the volumes inside them are not
    // offered.
    return false;
}

std::vector<Partition> Partitions(QByteArrayView table)
{
    std::vector<Partition> partitions;
    for (int number = 1; number <= 4 && table.size() >= 512; ++number) {
        // The four entries of 16 bytes start at byte 446; number 2 is at 462. A table shorter than
        // 512 bytes yields no partitions, as the loop condition tests its size.
        const qsizetype at = 446 + (number - 1) * 16;
        const quint8 type = quint8(table[at + 4]);
        // The numbers are little-endian: 3F 00 00 00 is sector 63. Going through quint8 matters,
        // because a plain char of 0x80 or more could be negative and would set the higher bits.
        const quint32 start = quint32(quint8(table[at + 8])) | quint32(quint8(table[at + 9])) << 8 |
                              quint32(quint8(table[at + 10])) << 16 | quint32(quint8(table[at + 11])) << 24;
        const quint32 count = quint32(quint8(table[at + 12])) | quint32(quint8(table[at + 13])) << 8 |
                              quint32(quint8(table[at + 14])) << 16 | quint32(quint8(table[at + 15])) << 24;
        // An entry starting at 0 would point back at the partition table itself, and one of length
        // 0 holds nothing. The number is kept because skipped entries make it differ from the
        // position in the list.
        if (IsFatPartition(type) && start > 0 && count > 0)
            partitions.push_back({number, type, start, count});
    }
    return partitions;
}

QString Hex(quint8 value)
{
    // Upper case is applied to the digits alone, so the prefix stays lower case: 14 gives "0x0E".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper();
}

QString PartitionTypes(QByteArrayView table)
{
    // Unlike Partitions, this takes in the entries that are not FAT, since it serves the message
    // that tells what was found instead, such as "0x82, 0x83".
    QStringList types;
    for (qsizetype at = 446; at < 510 && table.size() >= 512; at += 16)
        if (table[at + 4] != 0)
            types << Hex(quint8(table[at + 4]));
    return types.join(QStringLiteral(", "));
}

QString InUnits(qint64 bytes)
{
    // Decimal units with one decimal: 33554432 bytes shows as "33.6 MB". The fixed English locale
    // keeps the decimal point whatever the user's locale is.
    return QLocale(QLocale::English).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Greaseweazle writes this into every sector it could not read.
const QByteArray kBadSectorFiller = QByteArrayLiteral("-=[BAD SECTOR]=-");

bool IsFiller(QByteArrayView sector)
{
    // Without this test an empty sector would pass, as the loop below would find nothing to object
    // to.
    if (sector.isEmpty())
        return false;
    // The mark is 16 bytes long, so a 512-byte sector must hold it 32 times from its first byte
    // on. If the size is not a multiple of 16, the last piece is compared with the beginning of
    // the mark.
    for (qsizetype at = 0; at < sector.size(); at += kBadSectorFiller.size())
        if (sector.sliced(at, std::min(kBadSectorFiller.size(), sector.size() - at)) !=
            QByteArrayView(kBadSectorFiller).first(std::min(kBadSectorFiller.size(), sector.size() - at)))
            return false;
    return true;
}

// The volume's sectors filled with the imaging tool's mark, read a megabyte at a time until a stop is asked for.
std::set<qint64> FillerSectors(QIODevice& device, qint64 start, const FatBoot& boot,
                               const std::function<bool()>& stopRequested)
{
    // Sector numbers count from the start of the volume, as FilesHolding needs them. After a stop,
    // a failed seek or a short read the set holds what was found so far; read() checks for a stop
    // afterwards and then drops the result.
    std::set<qint64> bad;
    // With 512-byte sectors this is 2048 sectors. The lower bound of 1 keeps the loop advancing if
    // a sector were larger than a megabyte.
    const qint64 perChunk = std::max<qint64>(1, (1024 * 1024) / boot.sectorBytes);
    for (qint64 sector = 0; sector < boot.sectors && !(stopRequested && stopRequested()); sector += perChunk) {
        if (!device.seek(start + sector * boot.sectorBytes))
            break;
        const QByteArray chunk = device.read(std::min<qint64>(perChunk, boot.sectors - sector) * boot.sectorBytes);
        // A partial sector at the end of a short read is not judged.
        for (qsizetype at = 0; at + qsizetype(boot.sectorBytes) <= chunk.size(); at += boot.sectorBytes)
            if (IsFiller(QByteArrayView(chunk).sliced(at, boot.sectorBytes)))
                bad.insert(sector + at / boot.sectorBytes);
        if (chunk.size() < perChunk * qint64(boot.sectorBytes))
            break;
    }
    return bad;
}

// The files, in every folder, whose clusters hold one of the sectors; each folder is read once.
QStringList FilesHolding(const FatVolume& fat, const std::set<qint64>& bad)
{
    constexpr int kMaxFoldersWalked = 4096;
    QStringList files;
    // The root is cluster 0 and counts as seen from the start. A damaged disk can have folders
    // that contain each other, and without this set the walk would go round until the folder
    // limit.
    std::set<quint32> seen{0};
    // This is a queue worked through by index, so folders are visited level by level while new
    // ones are added at its end.
    std::vector<std::pair<quint32, QString>> folders{{0, QString()}};
    for (std::size_t next = 0; next < folders.size() && next < std::size_t(kMaxFoldersWalked); ++next) {
        // The pair is copied on purpose: adding to folders below can move its storage, and a
        // reference into it would then dangle.
        const auto [cluster, prefix] = folders[next];
        for (const FatEntry& entry : fat.list(cluster)) {
            const QString path = prefix + entry.name;
            if (entry.folder) {
                if (seen.insert(entry.firstCluster).second)
                    folders.emplace_back(entry.firstCluster, path + u'\\');
                continue;
            }
            for (const quint32 held : fat.chain(entry.firstCluster)) {
                const qint64 first = fat.clusterSector(held);
                // This finds the first bad sector at or after the cluster's start, which counts if
                // it lies before the cluster's end. A cluster of 4 sectors from 40 on covers 40 to
                // 43: a bad sector 42 is a hit, while 39 and 44 are not.
                const auto hit = bad.lower_bound(first);
                if (hit != bad.end() && *hit < first + fat.boot().clusterSectors) {
                    files << path;
                    // One hit is enough, so a file is listed once however many of its sectors are
                    // bad.
                    break;
                }
            }
        }
    }
    return files;
}

quint32 Crc32(quint32 crc, QByteArrayView bytes)
{
    // The table has the effect of eight single-bit steps for each byte value. It is built at the
    // first call and kept.
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // The inversion here undoes the one at the end of the previous call, so the checksum can be
    // carried from chunk to chunk, starting with 0. The text "123456789" gives cbf43926 in one
    // call or several.
    crc = ~crc;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The checksums of the whole file, as it is kept; false when it could not be read or the read was asked to stop.
bool Checksums(QFile& image, DiskContents& contents, const std::function<bool()>& stopRequested)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    quint32 crc = 0;
    // Earlier steps have moved the file's position, so it goes back to the start.
    if (!image.seek(0))
        return false;
    while (!image.atEnd()) {
        if (stopRequested && stopRequested())
            return false;
        const QByteArray chunk = image.read(1024 * 1024);
        // Nothing read before the end is an error; without this return the loop would not end.
        if (chunk.isEmpty())
            return false;
        md5.addData(chunk);
        sha1.addData(chunk);
        crc = Crc32(crc, chunk);
    }
    // Padded to eight digits, so a value of 0x1A is written as "0000001a". The results are stored
    // after the whole file has been read, so a failed run leaves none of them half filled.
    contents.crc32 = QStringLiteral("%1").arg(crc, 8, 16, QChar(u'0'));
    contents.md5 = QString::fromLatin1(md5.result().toHex());
    contents.sha1 = QString::fromLatin1(sha1.result().toHex());
    return true;
}

// Carries one read from opening the file to the finished contents. The members hold what the error
// messages and the tool run need, and the private folder that lives as long as the object.
// ReadDiskImage makes a new one for each call.
class ImageReader {
public:
    // The time limit starts to run here, not when the tool is started, so the time spent on the
    // container counts against it.
    ImageReader(const QString& path, const DiskToolOptions& options)
        : m_path(path)
        , m_name(QFileInfo(path).fileName())
        , m_options(options)
        , m_limits{QDeadlineTimer(options.timeLimitMs), options.outputLimit, options.stopRequested}
    {
    }

    // The steps build on one another: container, X68000 fields, partition, size check, mlabel,
    // folders, bad sectors, checksums. A failure at one of them gives up the whole result. The
    // volume number picks a disk of the container or, in a partitioned image, a partition.
    DiskReadResult read(int volume)
    {
        if (m_path.isEmpty())
            return failure(NoImageChosenText());
        QFile image(m_path);
        QString error;
        if (!OpenRegularFile(image, error))
            return failure(ReadErrorText().arg(m_name, error));
        const qint64 size = image.size();
        // The limit applies to the whole file, before anything of its content is read.
        if (size > kMaxDiskImageBytes)
            return failure(ImageTooLargeText().arg(m_name).arg(kMaxDiskImageBytes / (1024 * 1024 * 1024)));
        if (!m_home.isValid())
            return failure(ReadErrorText().arg(m_name, m_home.errorString()));

        DiskReadResult result;
        DiskContents& contents = result.contents;
        DiskContainer container = ReadDiskContainer(image, m_path, volume);
        if (!container.ok())
            return failure(container.error);
        contents.format = container.format;
        m_container = container.format;
        m_media = container.media;
        contents.diskName = container.diskName;
        contents.writeProtected = container.protect;
        contents.media = container.media;
        contents.volumes = container.disks;
        contents.volume = container.disks.isEmpty() ? 0 : volume;

        // The sectors the volume stands on: the file itself from an offset, or a private copy of what a container
        // held, which is also what mtools is given.
        QByteArray sectors = container.sectors.value_or(QByteArray());
        bool copied = container.sectors.has_value();
        // The place of the volume, counted in the same terms as container.offset. Where the
        // sectors were copied, container.offset has to be subtracted to get a position in the
        // copy.
        qint64 offset = container.offset;
        // The choice is made at each call, as copied can still change below. With a copy this must
        // not be used before writeCopy has opened m_copy.
        const auto device = [&]() -> QIODevice& { return copied ? static_cast<QIODevice&>(m_copy) : image; };
        const auto sectorsSize = [&] { return copied ? qint64(sectors.size()) : size - container.offset; };
        // Reads at the current offset, so the same call gives the partition table first and the
        // chosen partition's boot sector once the offset has moved.
        const auto firstSector = [&] {
            return copied ? sectors.mid(offset - container.offset, 512) : (image.seek(offset), image.read(512));
        };
        m_boot = InspectFatBoot(firstSector());
        if (IsX68000Disk(copied ? QByteArrayView(sectors) : QByteArrayView(), image, offset, sectorsSize())) {
            if (!copied) {
                // The fields have to be written into the sectors, so an image that stands plainly
                // in the file is taken into memory; the user's file is left as it is. Positions
                // then count from the start of the copy, hence both offsets go to 0.
                image.seek(offset);
                sectors = image.read(sectorsSize());
                copied = true;
                container.offset = offset = 0;
            }
            WriteX68000Fields(sectors);
            contents.format = contents.format.isEmpty() ? QStringLiteral("X68000") : contents.format;
            // The boot sector was inspected before the fields were in place, so it has to be
            // inspected again.
            m_boot = InspectFatBoot(sectors.first(512));
        }
        if (m_boot.partitioned) {
            // Kept in a variable because the table is still needed after the partitions are
            // listed, for the message when none is FAT.
            const QByteArray table = firstSector();
            const std::vector<Partition> partitions = Partitions(table);
            if (partitions.empty())
                return failure(NoFatPartitionText().arg(m_name, PartitionTypes(table)));
            // A single FAT partition is taken whatever volume was asked for, and no choice is
            // offered. With several, a number past the end selects the last one.
            if (partitions.size() > 1) {
                for (const Partition& partition : partitions)
                    contents.volumes << PartitionText()
                                            .arg(partition.number)
                                            .arg(InUnits(partition.sectors * 512))
                                            .arg(Hex(partition.type));
                contents.volume = std::clamp(volume, 0, int(partitions.size()) - 1);
            }
            const Partition& chosen = partitions[std::size_t(partitions.size() > 1 ? contents.volume : 0)];
            // A partition at sector 63 moves the offset by 32256 bytes.
            offset += chosen.start * 512;
            contents.format = QStringLiteral("MBR");
            m_boot = InspectFatBoot(firstSector());
            // The table's type is a claim about the content; the boot sector found there decides.
            if (!m_boot.present)
                return failure(NotFatText().arg(m_name));
        }
        // A missing boot sector does not fail yet: mlabel still gets to try, and explain() words
        // the message if it fails as well.
        if (m_boot.present && !m_boot.damage.isEmpty())
            return failure(DamagedBootSectorText().arg(m_name, m_boot.damage));
        // What is left from the volume's start to the end of the sectors. A volume that claims
        // 1474560 bytes with 1000000 left is refused here, with both numbers in the message.
        const qint64 available = sectorsSize() - (offset - container.offset);
        if (m_boot.damage.isEmpty() && m_boot.volumeBytes > 0 && available < m_boot.volumeBytes)
            return failure(ReadErrorText().arg(m_name, ImageShortText().arg(m_boot.volumeBytes).arg(available)));

        const QString mlabel = findTool(QStringLiteral("mlabel"));
        if (mlabel.isEmpty())
            return failure(ToolMissingText().arg(QStringLiteral("mlabel")));
        m_environment = ToolEnvironment(m_home.path());
        // mtools reads "@@" in a file name as an offset, so it is given a name of the program's own: a private
        // copy, or a link to the image.
        QString toolImage = QDir(m_home.path()).filePath(QStringLiteral("image"));
        qint64 toolOffset = offset;
        // A copy is written out for the tool; an image read in place is linked instead. The link
        // needs the absolute path, since a relative one would be looked up from the private
        // folder.
        if (copied) {
            if (!writeCopy(sectors, error))
                return failure(ReadErrorText().arg(m_name, error));
            toolImage = m_copy.fileName();
            // The copy begins where container.offset stood, so that much is taken off.
            toolOffset = offset - container.offset;
        } else if (!QFile::link(QFileInfo(m_path).absoluteFilePath(), toolImage)) {
            return failure(ReadErrorText().arg(m_name, QFile(toolImage).errorString()));
        }
        // A volume at byte 32256 is passed as the name followed by "@@32256"; at 0 the name stands
        // as it is.
        if (toolOffset > 0)
            toolImage += QStringLiteral("@@%1").arg(toolOffset);

        // mtools is the judge of whether the volume can be read at all.
        const ToolRun label =
            RunTool(mlabel, {QStringLiteral("-s"), QStringLiteral("-i"), toolImage, QStringLiteral("::")},
                    m_environment, m_limits);
        if (!label.ok())
            return failure(explain(label));
        contents.volumeLabel = ParseVolumeLabel(label.out);
        // A label with control characters is dropped and mentioned in the notes, and the read goes
        // on without it.
        if (HasControl(contents.volumeLabel)) {
            contents.notes << ControlLabelText().arg(Visible(contents.volumeLabel));
            contents.volumeLabel.clear();
        }

        // The folders are read from the image itself, record by record, so that no name can pass for another entry
        // the way a newline in a tool's listing would.
        FatVolume fat;
        // Where the volume starts in the device that device() gives, which for a copy is m_copy,
        // opened by writeCopy above.
        const qint64 volumeStart = copied ? offset - container.offset : offset;
        if (!fat.open(device(), volumeStart, m_boot, error))
            return failure(ReadErrorText().arg(m_name, error));
        for (const FatEntry& entry : entries(fat, 0, contents.notes)) {
            // Cluster 0 is the top folder. Past kDiskFoldersRead a folder is still listed in top,
            // but its content is not read.
            if (entry.folder && contents.folders.size() < std::size_t(kDiskFoldersRead)) {
                DiskFolder folder{entry.name, {}};
                for (const FatEntry& inner : entries(fat, entry.firstCluster, contents.notes))
                    folder.entries.push_back({inner.name, inner.folder, inner.modified});
                TakeNewest(folder.entries, contents.newest);
                contents.folders.push_back(std::move(folder));
            }
            contents.top.push_back({entry.name, entry.folder, entry.modified});
        }
        TakeNewest(contents.top, contents.newest);
        contents.fileSystem = m_boot.fatType;
        contents.totalBytes = m_boot.dataBytes;
        // Used space is what the FAT does not count as free; the bound keeps a damaged FAT from
        // producing a negative size.
        contents.usedBytes = std::max<qint64>(0, contents.totalBytes - fat.freeBytes());

        // Two sources meet in one set, the imaging tool's mark and the container's own list, so a
        // sector found by both counts once.
        std::set<qint64> bad = FillerSectors(device(), volumeStart, m_boot, m_limits.stopRequested);
        for (const auto& [at, length] : container.bad) {
            // A sector touched in part counts as bad: with 512-byte sectors, 600 bytes from 1500
            // on mark sectors 2, 3 and 4. What lies before the volume is cut off at sector 0, and
            // what lies behind it at the last sector.
            const qint64 from = at - volumeStart;
            for (qint64 sector = std::max<qint64>(0, from / m_boot.sectorBytes);
                 sector * m_boot.sectorBytes < from + length && sector < m_boot.sectors; ++sector)
                bad.insert(sector);
        }
        contents.badSectors = int(bad.size());
        if (!bad.empty())
            contents.badFiles = FilesHolding(fat, bad);
        // A stop may have cut the search for bad sectors short, so the result must not be passed
        // on as complete.
        if (stopRequested())
            return failure(ReadStoppedText());
        // The checksums are taken from the file the user chose, not from the copy, so they match
        // what other programs compute for that file.
        if (!Checksums(image, contents, m_limits.stopRequested))
            return failure(stopRequested() ? ReadStoppedText() : ReadErrorText().arg(m_name, image.errorString()));
        return result;
    }

private:
    // The contents are returned empty, so nothing read before the failure reaches the caller.
    static DiskReadResult failure(const QString& error) { return {{}, error}; }

    // A folder's entries up to the number kept, those whose names hold control characters left out and named.
    static std::vector<FatEntry> entries(const FatVolume& volume, quint32 cluster, QStringList& notes)
    {
        std::vector<FatEntry> kept;
        for (FatEntry& entry : volume.list(cluster)) {
            // Names are tested before the limit, so a refused one is noted even when the folder is
            // already full, and it does not use up a place.
            if (HasControl(entry.name))
                notes << ControlNameText().arg(Visible(entry.name));
            else if (kept.size() < std::size_t(kDiskEntriesKept))
                kept.push_back(std::move(entry));
        }
        return kept;
    }

    // An empty function has to be tested first, as calling it would throw.
    bool stopRequested() const { return m_limits.stopRequested && m_limits.stopRequested(); }

    bool writeCopy(const QByteArray& sectors, QString& error)
    {
        m_copy.setFileName(QDir(m_home.path()).filePath(QStringLiteral("sectors.img")));
        // The flush is needed because mlabel opens the file by its path while it is still open
        // here, and would miss bytes left in the buffer. The file stays open for the FAT reader.
        if (!m_copy.open(QIODevice::ReadWrite | QIODevice::Truncate) || m_copy.write(sectors) != sectors.size() ||
            !m_copy.flush()) {
            error = m_copy.errorString();
            return false;
        }
        return true;
    }

    QString findTool(const QString& name) const
    {
        // When folders are given, the search is confined to them; without any it follows the PATH
        // of this process.
        return m_options.toolFolders.isEmpty() ? QStandardPaths::findExecutable(name)
                                               : QStandardPaths::findExecutable(name, m_options.toolFolders);
    }

    // Why a tool failed, in the terms of the file: the boot sector decides between no FAT volume, a damaged one and
    // a volume that could not be read.
    QString explain(const ToolRun& run) const
    {
        // The order matters: how the run ended comes first, since a tool that was not started or
        // was cut off says nothing about the disk. Then the boot sector is asked, and the tool's
        // own words come last.
        if (!run.startError.isEmpty())
            return ToolNotStartedText().arg(run.program, run.startError);
        if (run.stopped)
            return ReadStoppedText();
        if (run.timedOut)
            return ToolTimedOutText().arg(m_options.timeLimitMs / 1000.0);
        if (run.tooMuch)
            return ToolTooMuchText();
        if (!m_boot.present && !m_container.isEmpty())
            return ContainerNotFatText().arg(m_name, m_container, m_media);
        if (!m_boot.present)
            return NotFatText().arg(m_name);
        if (!m_boot.damage.isEmpty())
            return DamagedBootSectorText().arg(m_name, m_boot.damage);
        QString detail = FirstLine(run.err);
        // A tool that failed silently is described by its crash or its exit code, so the message
        // does not end in nothing.
        if (detail.isEmpty())
            detail = run.crashed ? ToolCrashedText() : ToolFailedWithoutMessageText().arg(run.exitCode);
        return ReadErrorText().arg(m_name, detail);
    }

    QString m_path;
    QString m_name;
    DiskToolOptions m_options;
    ToolLimits m_limits;
    FatBoot m_boot;
    QString m_container; // the container's format and media, for a message about its disk
    QString m_media;
    // Declared before m_copy, so it is destroyed after it: the copy is closed before the folder is
    // removed.
    QTemporaryDir m_home;
    QFile m_copy; // in m_home, so that it goes with it
    QProcessEnvironment m_environment;
};

// ---- Mounted volumes ----

bool IsMountedAt(const QString& rootPath)
{
    // For a path that is no longer a mount point, QStorageInfo describes the file system around
    // it, which is valid and ready as well. Comparing the root paths tells the two apart; cleaning
    // them makes a trailing slash irrelevant.
    QStorageInfo info(rootPath);
    return info.isValid() && info.isReady() && QDir::cleanPath(info.rootPath()) == QDir::cleanPath(rootPath);
}

std::vector<DiskEntry> ListFolder(const QString& path)
{
    std::vector<DiskEntry> entries;
    // The filter has no hidden entries in it, so names with a leading dot are left out on Unix.
    // The iterator does not sort, so the entries come in the order the file system gives them.
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext() && entries.size() < std::size_t(kDiskEntriesKept)) {
        const QFileInfo info = it.nextFileInfo();
        entries.push_back({info.fileName(), info.isDir(), info.lastModified()});
    }
    return entries;
}

} // namespace

DiskReadResult ReadDiskImage(const QString& path, const DiskToolOptions& options, int volume)
{
    return ImageReader(path, options).read(volume);
}

DiskReadResult ReadMountedVolume(const QString& rootPath)
{
    if (!IsMountedAt(rootPath))
        return {{}, VolumeGoneText().arg(rootPath)};
    const QStorageInfo info(rootPath);
    DiskReadResult result;
    DiskContents& contents = result.contents;
    contents.volumeLabel = info.name();
    contents.fileSystem = QString::fromUtf8(info.fileSystemType());
    contents.totalBytes = info.bytesTotal();
    // bytesFree includes the space a file system reserves for the administrator, so reserved space
    // does not show as used.
    contents.usedBytes = std::max<qint64>(0, info.bytesTotal() - info.bytesFree());
    contents.top = ListFolder(rootPath);
    for (const DiskEntry& entry : contents.top) {
        // Folders beyond the limit remain in the top list without their contents.
        if (!entry.folder || contents.folders.size() >= std::size_t(kDiskFoldersRead))
            continue;
        DiskFolder folder{entry.name, ListFolder(QDir(rootPath).filePath(entry.name))};
        TakeNewest(folder.entries, contents.newest);
        contents.folders.push_back(std::move(folder));
    }
    TakeNewest(contents.top, contents.newest);
    // A disk taken out while it was read lists as empty; that must not pass for an empty disk.
    if (!IsMountedAt(rootPath))
        return {{}, VolumeGoneText().arg(rootPath)};
    return result;
}

std::vector<MountedVolume> ListMountedVolumes()
{
    std::vector<MountedVolume> volumes;
    // Memory and system-image file systems are never a disk in a drive.
    static const QList<QByteArray> kNoDisk{"tmpfs", "ramfs", "devtmpfs", "squashfs", "overlay", "proc", "sysfs"};
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        // A drive without a readable disk is mounted but not ready, or not valid, and is passed
        // over.
        if (!info.isValid() || !info.isReady() || kNoDisk.contains(info.fileSystemType()))
            continue;
        volumes.push_back({info.rootPath(), info.name(), QString::fromUtf8(info.fileSystemType()), info.bytesTotal()});
    }
    // Volumes small enough to be a floppy or MO disk come before larger ones, and within both
    // groups the smaller comes first. Volumes of equal size keep the order the system lists them
    // in.
    std::stable_sort(volumes.begin(), volumes.end(), [](const MountedVolume& a, const MountedVolume& b) {
        const bool aSmall = a.bytesTotal <= kMaxDiskImageBytes;
        const bool bSmall = b.bytesTotal <= kMaxDiskImageBytes;
        return aSmall != bSmall ? aSmall : a.bytesTotal < b.bytesTotal;
    });
    return volumes;
}

} // namespace kestro
