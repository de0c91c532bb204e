// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace kestro {

// The raw sectors of a disk image file, as a FAT reader and mtools take them, whatever the file wraps them in: the
// emulator formats of Japanese machines (D88 and its namesakes, FDI, NFD r0 and r1, DIM, DIP) are read here with a
// bound on every field; a raw image is its own sectors.
struct DiskContainer {
    QString format;              // "D88", "FDI", "NFD r0", "NFD r1", "DIM", "DIP"; empty for a raw image
    QStringList disks;           // the disks of a file that holds several, by their names; else empty
    QString diskName;            // the name the container gives the disk (D88), or empty
    std::optional<bool> protect; // write protection, where the container keeps it
    QString media;               // "2D", "2DD", "2HD", where the container says
    // Either the sectors stand in the file as they are from `offset` on, or they were put together here.
    qint64 offset = 0;
    std::optional<QByteArray> sectors;
    std::vector<std::pair<qint64, qint64>> bad; // byte ranges of the sectors the container marks unreadable
    QString error;                              // why the file cannot be read, naming the field; empty on success

    bool ok() const { return error.isEmpty(); }
};

// Recognises the file by its signature (or, for the formats without one, by its name's extension and a consistent
// layout) and gives disk `disk` (0-based) of a file that holds several. A flux or track image (SCP, KryoFlux
// stream, HFE, IPF) fails with a message naming the format and the conversion to run first.
DiskContainer ReadDiskContainer(QIODevice& file, const QString& fileName, int disk = 0);

// The image file kinds a user is offered, the flux and track images among them for the message that says how to
// convert them.
inline constexpr const char* kDiskImagePatterns =
    "*.img *.ima *.dsk *.vfd *.xdf *.hdm *.d88 *.d77 *.d68 *.d98 *.88d *.fdi *.nfd *.dim *.dip *.scp *.raw *.hfe *.ipf";

} // namespace kestro
