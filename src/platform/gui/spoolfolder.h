// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/removedonsignal.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace kestro {

// A print job's own folder in the temporary folder, "<application>-XXXXXX", for as long as the job runs: removed
// with everything in it when the object goes, and by SIGTERM, SIGINT or SIGHUP, while it holds a lock on its file
// ".lock" that tells a later run the folder is in use.
class SpoolFolder {
public:
    // `fileName` is the one file the job writes there.
    explicit SpoolFolder(const QString& fileName);
    ~SpoolFolder();
    SpoolFolder(const SpoolFolder&) = delete;
    SpoolFolder& operator=(const SpoolFolder&) = delete;

    bool isValid() const { return m_lock >= 0; }
    QString filePath() const { return m_filePath; }

    // Removes what runs that could not clean up (a killed window) left: the folders of this program and this user,
    // last changed before now, whose lock no running job holds.
    static void RemoveLeftovers();

private:
    QTemporaryDir m_folder;
    QString m_filePath;
    int m_lock = -1;
    std::optional<RemovedOnSignal> m_folderGuard;
    std::optional<RemovedOnSignal> m_lockGuard;
    std::optional<RemovedOnSignal> m_fileGuard;
};

} // namespace kestro
