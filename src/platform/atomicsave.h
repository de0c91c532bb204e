// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace kestro {

// Replaces the file with the bytes so that, even if the process or the machine stops at any moment, the file holds
// either its old or its new content whole. The whole chain of symbolic links is followed to the file it ends at,
// which is then replaced (or created); an existing target must be a regular file that may be written. The bytes go
// to a temporary file of this save's own beside the target, with a name no other save uses, reach the disk, and the
// temporary file is renamed over the target, after which the folder itself is synced; SIGTERM, SIGINT or SIGHUP
// during the save remove the temporary file before they end the process. The permissions of a file
// that is replaced are kept. The temporary files that killed saves of the same target left are taken away.
// Returns the message to show on failure, naming the file (or the folder that cannot be written), with the old file
// untouched and this save's temporary file removed, except when only the sync of the folder failed: the new file is
// in place then, but may not survive a crash of the machine, and the caller should not count it as saved. nullopt
// once saved.
std::optional<QString> SaveAtomically(const QString& path, const QByteArray& bytes);

// The same save with the content written by `write` into the temporary file as it is made, so that a large file is
// never held whole. When `write` returns false the old file stays as it was and no temporary file is left; the
// message is then empty unless writing itself failed.
std::optional<QString> SaveAtomicallyWriting(const QString& path, const std::function<bool(QIODevice&)>& write);

// Whether a save to `path` would replace `file`: both name the same existing file, through any links.
bool SaveWouldReplace(const QString& path, const QString& file);

} // namespace kestro
