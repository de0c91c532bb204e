// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace kestro {

// Why an existing path cannot be read as a file: the system's words for a folder, the program's own for a FIFO, a
// device or a socket, which the system has none for; nullopt for a regular file and for a path that does not exist.
// Symbolic links are followed.
std::optional<QString> NonRegularFileReason(const QString& path);

// Opens the file for reading only when it is a regular file, without ever waiting for a writer or a device: other
// kinds are refused at once. False with the system's description when not opened.
bool OpenRegularFile(QFile& file, QString& error);

// The first `limit` bytes (or all, when fewer) of a regular file, opened as OpenRegularFile opens it; nothing, with
// the system's description, when it cannot be opened or read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, QString& error);

} // namespace kestro
