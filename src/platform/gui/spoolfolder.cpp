// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/spoolfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestro {

namespace {

// Gives a print job a temporary folder whose lock file marks it as in use, and sweeps up folders
// whose lock nobody holds. The constructor makes the folder, takes the lock and registers folder,
// lock and job file for removal on a signal. The sweep recognises folders by the same prefix, name
// length and lock name, so both sides must change together.
const QString kLockName = QStringLiteral(".lock");
constexpr int kUniqueLength = 6; // QTemporaryDir's XXXXXX

QString FolderPrefix()
{
    return QCoreApplication::applicationName() + QLatin1Char('-');
}

} // namespace

SpoolFolder::SpoolFolder(const QString& fileName)
    : m_folder(QDir::tempPath() + QLatin1Char('/') + FolderPrefix() + QStringLiteral("XXXXXX"))
{
    if (!m_folder.isValid())
        return;
    m_filePath = m_folder.filePath(fileName);
    m_folderGuard.emplace(QFile::encodeName(m_folder.path()));
    const QByteArray lock = QFile::encodeName(m_folder.filePath(kLockName));
#ifdef Q_OS_UNIX
    // O_EXCL insists on a new file; on failure m_lock stays negative and isValid() is false.
    // O_CLOEXEC keeps started programs from inheriting the descriptor, and with it the lock.
    m_lock = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
#else
    m_lock = 0;
#endif
    m_lockGuard.emplace(lock);
    m_fileGuard.emplace(QFile::encodeName(m_filePath));
}

SpoolFolder::~SpoolFolder()
{
    // The folder goes before the lock is released, so a sweep does not take it for a leftover
    // meanwhile.
    m_folder.remove();
#ifdef Q_OS_UNIX
    if (m_lock >= 0)
        ::close(m_lock);
#endif
}

void SpoolFolder::RemoveLeftovers()
{
#ifdef Q_OS_UNIX
    const QString prefix = FolderPrefix();
    // Folders changed in this second or later are passed over, as their lock may not be taken yet.
    const std::time_t now = std::time(nullptr);
    const QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({prefix + QStringLiteral("*")},
                                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        // With the prefix "app-" only names of 4 + 6 = 10 characters pass, so "app-tools-abc123"
        // is left alone.
        if (name.size() != prefix.size() + kUniqueLength)
            continue;
        const QString path = temporary.filePath(name);
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::getuid() || status.st_mtime >= now)
            continue;
        // A job under way holds its lock; a folder without one is an older run's.
        const int lock = ::open(QFile::encodeName(path + QLatin1Char('/') + kLockName).constData(),
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // LOCK_NB makes a held lock fail at once instead of waiting for that job to end.
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        QDir(path).removeRecursively();
        if (lock >= 0)
            ::close(lock);
    }
#endif
}

} // namespace kestro
