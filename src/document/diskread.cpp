// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/diskread.h"

#include "base/cp932.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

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
QString NotFatText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 は FAT のディスクイメージではありません.");
}
QString PartitionedText()
{
    return QCoreApplication::translate("kestro::DiskRead",
                                       "%1 は区画 (パーティション) に分けられたディスクのイメージです. "
                                       "読み込めるのは区画のないイメージだけです.");
}
QString DamagedBootSectorText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 のブートセクタが壊れています (%2).");
}
QString ReadErrorText()
{
    return QCoreApplication::translate("kestro::DiskRead", "%1 を読み込めませんでした: %2");
}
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

// ---- The boot sector ----

// Enough of a boot sector to tell a damaged one from a file that is no FAT volume at all, to find the data area's
// size, and to see that the image holds the whole volume.
struct BootSector {
    bool present = false;     // starts with a jump or ends with the boot signature
    bool partitioned = false; // a partition table without a jump: a hard disk's first sector
    QString damage;           // the first field that cannot be right; empty when all are plausible
    qint64 volumeBytes = 0;
    qint64 dataBytes = 0;
    QString fatType;
};

quint32 Little(QByteArrayView bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

bool PowerOfTwo(quint32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

BootSector InspectBootSector(QByteArrayView sector)
{
    BootSector boot;
    if (sector.size() < 512)
        return boot;
    const auto byte = [&](qsizetype at) { return quint8(sector[at]); };
    const bool jump = (byte(0) == 0xEB && byte(2) == 0x90) || byte(0) == 0xE9;
    const bool signature = byte(510) == 0x55 && byte(511) == 0xAA;
    boot.present = jump || signature;
    for (qsizetype entry = 446; entry < 510 && !jump && signature; entry += 16)
        boot.partitioned = boot.partitioned || byte(entry + 4) != 0;
    const quint32 sectorBytes = Little(sector, 11, 2);
    const quint32 clusterSectors = byte(13);
    const quint32 reserved = Little(sector, 14, 2);
    const quint32 fats = byte(16);
    const quint32 rootEntries = Little(sector, 17, 2);
    const quint32 sectors = Little(sector, 19, 2) != 0 ? Little(sector, 19, 2) : Little(sector, 32, 4);
    const quint32 media = byte(21);
    const quint32 fatSectors = Little(sector, 22, 2) != 0 ? Little(sector, 22, 2) : Little(sector, 36, 4);
    const quint32 rootSectors = sectorBytes == 0 ? 0 : (rootEntries * 32 + sectorBytes - 1) / sectorBytes;
    const qint64 firstData = qint64(reserved) + qint64(fats) * fatSectors + rootSectors;
    if (!PowerOfTwo(sectorBytes) || sectorBytes < 128 || sectorBytes > 4096)
        boot.damage = BadSectorSizeText().arg(sectorBytes);
    else if (!PowerOfTwo(clusterSectors))
        boot.damage = BadClusterSizeText().arg(clusterSectors);
    else if (reserved == 0)
        boot.damage = BadReservedText().arg(reserved);
    else if (fats == 0 || fats > 4)
        boot.damage = BadFatCountText().arg(fats);
    else if (fatSectors == 0)
        boot.damage = BadFatSizeText().arg(fatSectors);
    else if (media != 0xF0 && media < 0xF8)
        boot.damage = BadMediaText().arg(QStringLiteral("0x%1").arg(media, 2, 16, QChar(u'0')).toUpper());
    else if (sectors <= firstData)
        boot.damage = BadSectorCountText().arg(sectors);
    if (!boot.damage.isEmpty())
        return boot;
    const qint64 clusters = (sectors - firstData) / clusterSectors;
    boot.volumeBytes = qint64(sectors) * sectorBytes;
    boot.dataBytes = clusters * clusterSectors * sectorBytes;
    boot.fatType = clusters < 4085    ? QStringLiteral("FAT12")
                   : clusters < 65525 ? QStringLiteral("FAT16")
                                      : QStringLiteral("FAT32");
    return boot;
}

// ---- Running the tools ----

struct ToolRun {
    QString program;
    QByteArray out;
    QByteArray err;
    bool timedOut = false;
    bool tooMuch = false;
    bool crashed = false;
    int exitCode = 0;
    QString startError; // the system's reason when the tool could not be started

    bool ok() const { return startError.isEmpty() && !timedOut && !tooMuch && !crashed && exitCode == 0; }
};

// The tools print names through the locale and their code page. With code page 819 (ISO 8859-1) every byte of a
// short name becomes the character of the same number, which UTF-8 output carries unchanged, so the bytes on the
// disk come back whole for the CP932 codec. Everything the tools would otherwise take from the user's own
// configuration files is set here, and a private home keeps ~/.mtoolsrc out.
QProcessEnvironment ToolEnvironment(const QString& home)
{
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

ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const QDeadlineTimer& deadline, qsizetype outputLimit)
{
    ToolRun run;
    run.program = QFileInfo(program).fileName();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    // Drained as it arrives, so that neither channel can grow past the limit by more than one pipe's worth.
    const auto drain = [&] {
        run.out += process.readAllStandardOutput();
        run.err += process.readAllStandardError();
        if (run.out.size() + run.err.size() > outputLimit && !run.tooMuch) {
            run.tooMuch = true;
            process.kill();
        }
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, drain);
    QObject::connect(&process, &QProcess::readyReadStandardError, drain);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
        run.startError = process.errorString();
        return run;
    }
    if (!process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1))) &&
        process.state() != QProcess::NotRunning) {
        run.timedOut = true;
        process.kill();
        process.waitForFinished(-1);
    }
    drain();
    run.crashed = !run.timedOut && !run.tooMuch && process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    return run;
}

// ---- Reading the tools' output ----

// A short name or label as printed under code page 819: one character per byte on the disk.
QString DecodeRaw(QStringView printed)
{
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
    return {};
}

struct ListedEntry {
    DiskEntry entry;
    QString printedShortName; // as the tool prints it, which is what it takes back as an argument
};

struct Listing {
    std::vector<ListedEntry> entries;
    std::optional<qint64> freeBytes;
};

// Lines of a listing: "NAME     EXT      SIZE yyyy-mm-dd hh:mm  LONG NAME", the name and extension in columns
// of 8 and 3, "<DIR>" for a folder's size, the long name only where the disk has one.
Listing ParseListing(const QByteArray& out)
{
    static const QRegularExpression rest(
        QStringLiteral("^\\s*(<DIR>|\\d+)\\s+(\\d{4})-(\\d{2})-(\\d{2})\\s+(\\d{1,2}):(\\d{2}) ?(?: (.*))?$"));
    static const QRegularExpression freeLine(QStringLiteral("^\\s+([\\d ]+) bytes free\\s*$"));
    Listing listing;
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        if (const QRegularExpressionMatch free = freeLine.match(line); free.hasMatch()) {
            listing.freeBytes = free.captured(1).remove(u' ').toLongLong();
            continue;
        }
        if (line.size() < 13 || line[0] == u' ' || line[8] != u' ')
            continue;
        const QRegularExpressionMatch match = rest.match(QStringView(line).sliced(12));
        if (!match.hasMatch())
            continue;
        const QStringView name = TrimEnd(QStringView(line).first(8));
        const QStringView extension = TrimEnd(QStringView(line).sliced(9, 3));
        if (extension.isEmpty() && (name == u"." || name == u".."))
            continue;
        ListedEntry listed;
        listed.printedShortName = extension.isEmpty() ? name.toString() : name.toString() + u'.' + extension.toString();
        const QString longName = match.captured(7);
        listed.entry.name = !longName.isEmpty()   ? longName
                            : extension.isEmpty() ? DecodeRaw(name)
                                                  : DecodeRaw(name) + u'.' + DecodeRaw(extension);
        listed.entry.folder = match.capturedView(1) == u"<DIR>";
        listed.entry.modified = QDateTime(
            QDate(match.capturedView(2).toInt(), match.capturedView(3).toInt(), match.capturedView(4).toInt()),
            QTime(match.capturedView(5).toInt(), match.capturedView(6).toInt()));
        if (listing.entries.size() < std::size_t(kDiskEntriesKept))
            listing.entries.push_back(std::move(listed));
    }
    return listing;
}

void TakeNewest(const std::vector<DiskEntry>& entries, QDateTime& newest)
{
    for (const DiskEntry& entry : entries)
        if (!entry.folder && entry.modified.isValid() && (!newest.isValid() || entry.modified > newest))
            newest = entry.modified;
}

QString FirstLine(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes).trimmed();
    return text.section(u'\n', 0, 0).trimmed();
}

class ImageReader {
public:
    ImageReader(const QString& path, const DiskToolOptions& options)
        : m_path(path)
        , m_name(QFileInfo(path).fileName())
        , m_options(options)
        , m_deadline(options.timeLimitMs)
    {
    }

    DiskReadResult read()
    {
        QString error;
        const std::optional<QByteArray> start = ReadRegularFile(m_path, 512, error);
        if (!start)
            return failure(ReadErrorText().arg(m_name, error));
        const qint64 size = QFileInfo(m_path).size();
        if (size > kMaxDiskImageBytes)
            return failure(ImageTooLargeText().arg(m_name).arg(kMaxDiskImageBytes / (1024 * 1024 * 1024)));
        m_boot = InspectBootSector(*start);
        if (m_boot.damage.isEmpty() && m_boot.volumeBytes > 0 && size < m_boot.volumeBytes)
            return failure(ReadErrorText().arg(m_name, ImageShortText().arg(m_boot.volumeBytes).arg(size)));

        const QString mlabel = findTool(QStringLiteral("mlabel"));
        const QString mdir = findTool(QStringLiteral("mdir"));
        if (mlabel.isEmpty() || mdir.isEmpty())
            return failure(ToolMissingText().arg(mlabel.isEmpty() ? QStringLiteral("mlabel") : QStringLiteral("mdir")));
        if (!m_home.isValid())
            return failure(ReadErrorText().arg(m_name, m_home.errorString()));
        m_environment = ToolEnvironment(m_home.path());

        DiskReadResult result;
        DiskContents& contents = result.contents;
        const ToolRun label =
            RunTool(mlabel, {QStringLiteral("-s"), QStringLiteral("-i"), m_path, QStringLiteral("::")}, m_environment,
                    m_deadline, m_options.outputLimit);
        if (!label.ok())
            return failure(explain(label));
        contents.volumeLabel = ParseVolumeLabel(label.out);

        const ToolRun top = list(mdir, QStringLiteral("::/"));
        if (!top.ok())
            return failure(explain(top));
        Listing listing = ParseListing(top.out);
        for (ListedEntry& listed : listing.entries) {
            if (listed.entry.folder && contents.folders.size() < std::size_t(kDiskFoldersRead)) {
                ToolRun inner = list(mdir, QStringLiteral("::/") + listed.printedShortName);
                // A folder too long to list whole still gives its first names, more than a label shows; the line
                // cut off by the stop is dropped.
                if (inner.tooMuch && !inner.timedOut)
                    inner.out.truncate(inner.out.lastIndexOf('\n') + 1);
                else if (!inner.ok())
                    return failure(explain(inner));
                DiskFolder folder{listed.entry.name, {}};
                for (ListedEntry& innerEntry : ParseListing(inner.out).entries)
                    folder.entries.push_back(std::move(innerEntry.entry));
                TakeNewest(folder.entries, contents.newest);
                contents.folders.push_back(std::move(folder));
            }
            contents.top.push_back(std::move(listed.entry));
        }
        TakeNewest(contents.top, contents.newest);
        contents.fileSystem = m_boot.fatType;
        contents.totalBytes = m_boot.dataBytes;
        if (listing.freeBytes && contents.totalBytes > 0)
            contents.usedBytes = std::max<qint64>(0, contents.totalBytes - *listing.freeBytes);
        return result;
    }

private:
    static DiskReadResult failure(const QString& error) { return {{}, error}; }

    QString findTool(const QString& name) const
    {
        return m_options.toolFolders.isEmpty() ? QStandardPaths::findExecutable(name)
                                               : QStandardPaths::findExecutable(name, m_options.toolFolders);
    }

    ToolRun list(const QString& mdir, const QString& folder)
    {
        return RunTool(mdir, {QStringLiteral("-i"), m_path, folder}, m_environment, m_deadline, m_options.outputLimit);
    }

    // Why a tool failed, in the terms of the file: the boot sector decides between no FAT volume, a damaged one and
    // a volume that could not be read.
    QString explain(const ToolRun& run) const
    {
        if (!run.startError.isEmpty())
            return ToolNotStartedText().arg(run.program, run.startError);
        if (run.timedOut)
            return ToolTimedOutText().arg(m_options.timeLimitMs / 1000.0);
        if (run.tooMuch)
            return ToolTooMuchText();
        if (!m_boot.present)
            return NotFatText().arg(m_name);
        if (m_boot.partitioned)
            return PartitionedText().arg(m_name);
        if (!m_boot.damage.isEmpty())
            return DamagedBootSectorText().arg(m_name, m_boot.damage);
        QString detail = FirstLine(run.err);
        if (detail.isEmpty())
            detail = run.crashed ? ToolCrashedText() : ToolFailedWithoutMessageText().arg(run.exitCode);
        return ReadErrorText().arg(m_name, detail);
    }

    QString m_path;
    QString m_name;
    DiskToolOptions m_options;
    QDeadlineTimer m_deadline;
    BootSector m_boot;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
};

// ---- Mounted volumes ----

bool IsMountedAt(const QString& rootPath)
{
    QStorageInfo info(rootPath);
    return info.isValid() && info.isReady() && QDir::cleanPath(info.rootPath()) == QDir::cleanPath(rootPath);
}

std::vector<DiskEntry> ListFolder(const QString& path)
{
    std::vector<DiskEntry> entries;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext() && entries.size() < std::size_t(kDiskEntriesKept)) {
        const QFileInfo info = it.nextFileInfo();
        entries.push_back({info.fileName(), info.isDir(), info.lastModified()});
    }
    return entries;
}

} // namespace

DiskReadResult ReadDiskImage(const QString& path, const DiskToolOptions& options)
{
    return ImageReader(path, options).read();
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
    contents.usedBytes = std::max<qint64>(0, info.bytesTotal() - info.bytesFree());
    contents.top = ListFolder(rootPath);
    for (const DiskEntry& entry : contents.top) {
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
        if (!info.isValid() || !info.isReady() || kNoDisk.contains(info.fileSystemType()))
            continue;
        volumes.push_back({info.rootPath(), info.name(), QString::fromUtf8(info.fileSystemType()), info.bytesTotal()});
    }
    std::stable_sort(volumes.begin(), volumes.end(), [](const MountedVolume& a, const MountedVolume& b) {
        const bool aSmall = a.bytesTotal <= kMaxDiskImageBytes;
        const bool bSmall = b.bytesTotal <= kMaxDiskImageBytes;
        return aSmall != bSmall ? aSmall : a.bytesTotal < b.bytesTotal;
    });
    return volumes;
}

} // namespace kestro
