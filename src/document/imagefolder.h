// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "document/disklabel.h"
#include "document/diskread.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kestro {

// A label for every disk image of a folder, as the rows of a merge.

// What an archive's name for an image says: "Title (1991)(Publisher)(Disk 1 of 3)[a].d88" gives the title, the
// year, the publisher and the disk; flags in square brackets are dropped.
struct ArchiveName {
    QString title;
    QString year;
    QString publisher;
    QString disk;
};
ArchiveName ParseArchiveName(const QString& fileName);

// Orders names the way a person does: runs of digits by their value ("disk 2" before "disk 10"), letters without
// regard to case.
bool NaturalLess(const QString& a, const QString& b);

struct FolderImage {
    QString path;
    QString label; // the playlist's name of the disk, or empty
};

// The images of a folder: in the order of an M3U playlist there ("FILE" or "FILE|LABEL" a line, "#" lines left out,
// files outside the folder refused), else every file of an image kind in natural order.
std::vector<FolderImage> ImagesOfFolder(const QString& folder);

struct ImageFolderRead {
    CsvTable table; // a row per image read: item 1 the title line, then the layout's items 1 to 9; in leftOut
                    // "NAME: why" for each image left out
    QString error;  // a folder that holds no image; empty otherwise
    bool stopped = false;

    bool ok() const { return error.isEmpty(); }
};

// Reads every image of the folder; one that cannot be read, or whose label is refused, is listed and left out,
// never stopping the rest. `imageDone` is told after each image; the options' stop request ends the read (`stopped`)
// before the next one.
ImageFolderRead ReadImageFolder(const QString& folder, const DiskLabelChoice& choice,
                                const DiskToolOptions& options = {}, const std::function<void()>& imageDone = {});

} // namespace kestro
