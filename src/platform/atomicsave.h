#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestro {

// The name of the temporary file a save of `path` writes before it takes the place of the file. It is the same for
// every save of one file, so a save that was killed half-way leaves at most this one file, which the next save of
// the same file replaces.
QString SaveTemporaryPath(const QString& path);

// Replaces the file with the bytes so that, even if the process or the machine stops at any moment, the file holds
// either its old or its new content whole: the bytes go to the temporary file, reach the disk, and the temporary
// file is renamed over the target, after which the folder itself is synced. The permissions of a file that is
// replaced are kept, and a symbolic link is followed. Returns the system's description of the first failure, with
// the old file untouched and no temporary file left, except when only the sync of the folder failed: the new file
// is in place then, but may not survive a crash of the machine, and the caller should not count it as saved. nullopt
// once saved.
std::optional<QString> SaveAtomically(const QString& path, const QByteArray& bytes);

} // namespace kestro
