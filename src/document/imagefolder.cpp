// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/imagefolder.h"

#include "document/diskcontainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

// Builds the rows of a label merge from a folder of disk images. ImagesOfFolder picks the files
// and their order, from a playlist or by NaturalLess. ReadImageFolder then takes them one at a
// time, reads the disk, plans its label and joins what ParseArchiveName finds in the file name
// into the title. An image handled there ends either as a row of the table or as a line in
// leftOut, so one failure does not stop the others.
QString NoImagesText()
{
    return QCoreApplication::translate("kestro::ImageFolder", "%1 にはディスクイメージがありません.");
}
QString SkippedText()
{
    return QCoreApplication::translate("kestro::ImageFolder", "%1: %2");
}
QString OutsideText()
{
    return QCoreApplication::translate("kestro::ImageFolder", "プレイリストのファイルがフォルダの外にあります");
}

constexpr int kMaxPlaylistBytes = 1024 * 1024;
const QString kGap = QStringLiteral("  ");

} // namespace

ArchiveName ParseArchiveName(const QString& fileName)
{
    // Capture 2 exists only for round brackets, which lets the loop tell them from square ones.
    // The blanks before a group belong to the match, so the title ends ahead of them.
    static const QRegularExpression group(QStringLiteral("\\s*(\\(([^()]*)\\)|\\[[^\\[\\]]*\\])"));
    static const QRegularExpression year(QStringLiteral("^(?:19|20)[0-9x]{2}(?:-[0-9x]{2}){0,2}$"));
    static const QRegularExpression disk(QStringLiteral("^(?:Disk|Disc|Side)\\s+\\S+(?:\\s+of\\s+\\S+)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString base = QFileInfo(fileName).completeBaseName();
    ArchiveName name;
    qsizetype titleEnd = base.size();
    for (QRegularExpressionMatchIterator it = group.globalMatch(base); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        titleEnd = std::min(titleEnd, match.capturedStart());
        if (!match.hasCaptured(2))
            continue;
        const QString part = match.captured(2).trimmed();
        // A publisher has no form of its own and is taken by position: the first group after the
        // year that the disk test does not claim. In "Title (demo)(1991)(Maker)(Disk 2).d88" the
        // "demo" stands before the year and is dropped.
        if (name.year.isEmpty() && year.match(part).hasMatch())
            name.year = part;
        else if (name.disk.isEmpty() && disk.match(part).hasMatch())
            name.disk = part;
        else if (name.publisher.isEmpty() && !name.year.isEmpty())
            name.publisher = part;
    }
    name.title = base.first(titleEnd).trimmed();
    return name;
}

bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            QStringView numberA = QStringView(a).sliced(i, endA - i);
            QStringView numberB = QStringView(b).sliced(j, endB - j);
            // Numbers are compared as text without leading zeros, by length and then by digits, so
            // a long run cannot overflow. "2" against "10" is decided by length; "007" and "7"
            // tie, and the walk goes on behind them.
            while (numberA.size() > 1 && numberA.front() == u'0')
                numberA = numberA.sliced(1);
            while (numberB.size() > 1 && numberB.front() == u'0')
                numberB = numberB.sliced(1);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    // At least one name has run out here, and the one with less left comes first. Names that
    // differ only in case or leading zeros are ordered by the plain comparison, so that the sort
    // does not treat them as equal.
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

std::vector<FolderImage> ImagesOfFolder(const QString& folder)
{
    const QDir dir(folder);
    std::vector<FolderImage> images;
    const QStringList playlists = dir.entryList({QStringLiteral("*.m3u"), QStringLiteral("*.m3u8")}, QDir::Files);
    if (!playlists.isEmpty()) {
        // Only the first playlist counts. One that cannot be opened falls through to the file list
        // below, while one that opens but names nothing gives no images.
        QFile playlist(dir.filePath(playlists.first()));
        if (playlist.open(QIODevice::ReadOnly)) {
            for (const QByteArray& raw : playlist.read(kMaxPlaylistBytes).split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.isEmpty() || line.startsWith(u'#'))
                    continue;
                const qsizetype bar = line.indexOf(u'|');
                // filePath leaves an absolute path as it is, and a relative one may climb out with
                // "..", so ReadImageFolder checks where the file really lies.
                images.push_back({dir.filePath(bar < 0 ? line : line.first(bar)),
                                  bar < 0 ? QString() : line.sliced(bar + 1).trimmed()});
            }
            return images;
        }
    }
    QStringList names = dir.entryList(QString::fromLatin1(kDiskImagePatterns).split(u' '), QDir::Files);
    std::sort(names.begin(), names.end(), NaturalLess);
    for (const QString& name : names)
        images.push_back({dir.filePath(name), QString()});
    return images;
}

ImageFolderRead ReadImageFolder(const QString& folder, const DiskLabelChoice& choice, const DiskToolOptions& options,
                                const std::function<void()>& imageDone)
{
    ImageFolderRead read;
    const std::vector<FolderImage> images = ImagesOfFolder(folder);
    if (images.empty()) {
        read.error = NoImagesText().arg(QDir::toNativeSeparators(folder));
        return read;
    }
    const QString root = QDir(folder).canonicalPath();
    // One image's row, or the reason it has none.
    const auto readImage = [&](const FolderImage& image, QString& why) -> std::optional<CsvRow> {
        const QString name = QFileInfo(image.path).fileName();
        // Canonical paths have links and ".." resolved, and the added slash keeps "/disks2" from
        // passing as part of "/disks". A file that does not exist has an empty canonical path and
        // is refused here too.
        if (!QFileInfo(image.path).canonicalFilePath().startsWith(root + u'/')) {
            why = OutsideText();
            return std::nullopt;
        }
        const DiskReadResult disk = ReadDiskImage(image.path, options);
        if (!disk.ok()) {
            why = disk.error;
            return std::nullopt;
        }
        const DiskLabelPlan plan = PlanDiskLabel(disk.contents, choice);
        if (plan.refused()) {
            why = plan.refusals.join(u' ');
            return std::nullopt;
        }
        const ArchiveName archive = ParseArchiveName(name);
        QStringList title;
        // Empty parts are left out before joining, so no double gap appears; a playlist label
        // takes the place of the disk found in the file name.
        for (const QString& part :
             {archive.title, archive.year, archive.publisher, image.label.isEmpty() ? archive.disk : image.label})
            if (!part.isEmpty())
                title << part;
        CsvRow row;
        row.fields << title.join(kGap);
        // The title takes the first of the ten fields, which leaves room for texts 0 to 8 of the
        // plan.
        for (int item = 0; item + 1 < kItemsPerLabel; ++item)
            row.fields << plan.texts[item];
        row.fieldCount = int(row.fields.size());
        return row;
    };
    for (const FolderImage& image : images) {
        if (options.stopRequested && options.stopRequested()) {
            read.stopped = true;
            break;
        }
        QString why;
        if (std::optional<CsvRow> row = readImage(image, why))
            read.table.rows.push_back(std::move(*row));
        else if (const QString name = QFileInfo(image.path).fileName(); why.contains(name))
            read.table.leftOut << why; // the disk read's own message names the image already
        else
            read.table.leftOut << SkippedText().arg(name, why);
        if (imageDone)
            imageDone();
    }
    read.table.rowCount = qsizetype(read.table.rows.size());
    read.table.encoding = CsvEncoding::Utf8;
    return read;
}

} // namespace kestro
