// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/diskread.h"

#include "base/cp932.h"
#include "document/fatvolume.h"
#include "platform/regularfile.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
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
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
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
        , m_limits{QDeadlineTimer(options.timeLimitMs), options.outputLimit, options.stopRequested}
    {
    }

    DiskReadResult read()
    {
        if (m_path.isEmpty())
            return failure(NoImageChosenText());
        QFile image(m_path);
        QString error;
        if (!OpenRegularFile(image, error))
            return failure(ReadErrorText().arg(m_name, error));
        const qint64 size = image.size();
        if (size > kMaxDiskImageBytes)
            return failure(ImageTooLargeText().arg(m_name).arg(kMaxDiskImageBytes / (1024 * 1024 * 1024)));
        m_boot = InspectFatBoot(image.read(512));
        if (m_boot.present && !m_boot.partitioned && !m_boot.damage.isEmpty())
            return failure(DamagedBootSectorText().arg(m_name, m_boot.damage));
        if (m_boot.damage.isEmpty() && m_boot.volumeBytes > 0 && size < m_boot.volumeBytes)
            return failure(ReadErrorText().arg(m_name, ImageShortText().arg(m_boot.volumeBytes).arg(size)));

        const QString mlabel = findTool(QStringLiteral("mlabel"));
        if (mlabel.isEmpty())
            return failure(ToolMissingText().arg(QStringLiteral("mlabel")));
        if (!m_home.isValid())
            return failure(ReadErrorText().arg(m_name, m_home.errorString()));
        m_environment = ToolEnvironment(m_home.path());

        DiskReadResult result;
        DiskContents& contents = result.contents;
        // mtools is the judge of whether the volume can be read at all.
        const ToolRun label =
            RunTool(mlabel, {QStringLiteral("-s"), QStringLiteral("-i"), m_path, QStringLiteral("::")}, m_environment,
                    m_limits);
        if (!label.ok())
            return failure(explain(label));
        contents.volumeLabel = ParseVolumeLabel(label.out);
        if (HasControl(contents.volumeLabel)) {
            contents.notes << ControlLabelText().arg(Visible(contents.volumeLabel));
            contents.volumeLabel.clear();
        }

        // The folders are read from the image itself, record by record, so that no name can pass for another entry
        // the way a newline in a tool's listing would.
        FatVolume volume;
        if (!volume.open(image, 0, m_boot, error))
            return failure(ReadErrorText().arg(m_name, error));
        for (const FatEntry& entry : entries(volume, 0, contents.notes)) {
            if (entry.folder && contents.folders.size() < std::size_t(kDiskFoldersRead)) {
                DiskFolder folder{entry.name, {}};
                for (const FatEntry& inner : entries(volume, entry.firstCluster, contents.notes))
                    folder.entries.push_back({inner.name, inner.folder, inner.modified});
                TakeNewest(folder.entries, contents.newest);
                contents.folders.push_back(std::move(folder));
            }
            contents.top.push_back({entry.name, entry.folder, entry.modified});
        }
        TakeNewest(contents.top, contents.newest);
        contents.fileSystem = m_boot.fatType;
        contents.totalBytes = m_boot.dataBytes;
        contents.usedBytes = std::max<qint64>(0, contents.totalBytes - volume.freeBytes());
        return result;
    }

private:
    static DiskReadResult failure(const QString& error) { return {{}, error}; }

    // A folder's entries up to the number kept, those whose names hold control characters left out and named.
    static std::vector<FatEntry> entries(const FatVolume& volume, quint32 cluster, QStringList& notes)
    {
        std::vector<FatEntry> kept;
        for (FatEntry& entry : volume.list(cluster)) {
            if (HasControl(entry.name))
                notes << ControlNameText().arg(Visible(entry.name));
            else if (kept.size() < std::size_t(kDiskEntriesKept))
                kept.push_back(std::move(entry));
        }
        return kept;
    }

    QString findTool(const QString& name) const
    {
        return m_options.toolFolders.isEmpty() ? QStandardPaths::findExecutable(name)
                                               : QStandardPaths::findExecutable(name, m_options.toolFolders);
    }

    // Why a tool failed, in the terms of the file: the boot sector decides between no FAT volume, a damaged one and
    // a volume that could not be read.
    QString explain(const ToolRun& run) const
    {
        if (!run.startError.isEmpty())
            return ToolNotStartedText().arg(run.program, run.startError);
        if (run.stopped)
            return ReadStoppedText();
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
    ToolLimits m_limits;
    FatBoot m_boot;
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
