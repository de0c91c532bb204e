// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kestro {

// What a label is made from when it is read off a disk: its volume label, newest file date, sizes and names.

struct DiskEntry {
    QString name;
    bool folder = false;
    QDateTime modified; // as the disk keeps it: local wall-clock time, to the minute on FAT
};

struct DiskFolder {
    QString name;                   // as it stands in the top folder
    std::vector<DiskEntry> entries; // without "." and ".."
};

struct DiskContents {
    QString volumeLabel; // trailing blanks removed; empty when the disk has none
    QString fileSystem;  // "FAT12", "FAT16", "FAT32", or what the system calls a mounted one
    QDateTime newest;    // the newest date among the entries read; invalid when there are none
    qint64 usedBytes = 0;
    qint64 totalBytes = 0;           // what files can fill: the data area of a FAT volume
    std::vector<DiskEntry> top;      // the top folder in the disk's own order
    std::vector<DiskFolder> folders; // the first kDiskFoldersRead folders of the top folder, in the same order
    QStringList notes;               // what the read left out, and why

    // Of an image only: what its container knows (empty or unset for a raw image), the disks or partitions of a
    // file that holds several with the one read, the sectors it could not read with the files that hold them, and
    // the checksums of the whole file.
    QString format;   // "D88", "FDI", "NFD r0", "NFD r1", "DIM", "DIP", "MBR"
    QString diskName; // the container's name of the disk
    std::optional<bool> writeProtected;
    QString media; // "2D", "2DD", "2HD"
    QStringList volumes;
    int volume = 0;
    int badSectors = 0;
    QStringList badFiles; // as "FOLDER\NAME", in the disk's order
    QString crc32;        // eight lower-case hexadecimal digits, as archives list them
    QString md5;
    QString sha1;
};

struct DiskReadResult {
    DiskContents contents;
    QString error; // what to show when nothing could be read; empty on success

    bool ok() const { return error.isEmpty(); }
};

// The first folders of the top folder whose names are read too, for a label with room left after the top folder.
inline constexpr int kDiskFoldersRead = 4;
// Of one folder no more entries are kept than ten items could ever show.
inline constexpr int kDiskEntriesKept = 200;
// Larger files are no image of a floppy or MO disk (the largest MO holds 2.3 GB).
inline constexpr qint64 kMaxDiskImageBytes = 3LL * 1024 * 1024 * 1024;

// How the image tools are run: where they are looked for (empty: the PATH), how long one read may take in all, how
// much a tool may print before it is stopped, and what asks the read to stop (may be empty).
struct DiskToolOptions {
    QStringList toolFolders;
    int timeLimitMs = 15000;
    qsizetype outputLimit = 256 * 1024;
    std::function<bool()> stopRequested;
};

// Reads a FAT12/16/32 volume of an image file: a raw one, one in a container (see ReadDiskContainer; `volume` chooses
// among the disks of a file holding several), the FAT partition `volume` of a partitioned one, or an X68000 disk,
// whose boot sector holds no FAT fields and is read with those of its size. mtools (mlabel), run as a child
// process under a private configuration on the same sectors, judges the volume and gives its label, and the
// folders are read from the image's own records. Sectors the imaging tool filled with its mark for an unreadable
// one, or that the container marks, are counted and mapped to the files that hold them.
// Short names and the volume label are taken as the bytes on the disk and decoded as CP932; long names are the
// disk's own Unicode; a name or label that holds a control character is left out and named in notes. Fails with a
// message of its own for no path, a file that is not a FAT volume, a damaged boot sector, an image shorter than its
// volume, a tool that is missing, fails, runs too long, prints too much or is stopped, and an image over
// kMaxDiskImageBytes.
DiskReadResult ReadDiskImage(const QString& path, const DiskToolOptions& options = {}, int volume = 0);

// Reads a mounted volume through the system, names as the system presents them. Fails when the path is no longer
// the root of a mounted volume, before or after the read.
DiskReadResult ReadMountedVolume(const QString& rootPath);

// A mounted volume to offer: removable-sized ones (up to the largest MO) first, each group smallest first; memory
// and system-image file systems (tmpfs, squashfs, overlay and the like) are left out.
struct MountedVolume {
    QString rootPath;
    QString name;
    QString fileSystem;
    qint64 bytesTotal = 0;
};

std::vector<MountedVolume> ListMountedVolumes();

} // namespace kestro
