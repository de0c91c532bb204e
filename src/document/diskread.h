// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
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

// Reads a raw sector image of a FAT12/16/32 volume: mtools (mlabel) run as a child process under a private
// configuration judges the volume and gives its label, and the folders are read from the image's own records.
// Short names and the volume label are taken as the bytes on the disk and decoded as CP932; long names are the
// disk's own Unicode; a name or label that holds a control character is left out and named in notes. Fails with a
// message of its own for no path, a file that is not a FAT volume, a damaged boot sector, an image shorter than its
// volume, a tool that is missing, fails, runs too long, prints too much or is stopped, and an image over
// kMaxDiskImageBytes.
DiskReadResult ReadDiskImage(const QString& path, const DiskToolOptions& options = {});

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

// The image file kinds offered by the file dialog.
inline constexpr const char* kDiskImagePatterns = "*.img *.ima *.dsk *.vfd *.xdf *.hdm";

} // namespace kestro
