// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomicsave.h"

#include "platform/filemessage.h"
#include "platform/removedonsignal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace kestro {

namespace {

QString ReadOnlyFileText()
{
    return QCoreApplication::translate("kestro::AtomicSave", "読み取り専用のファイルには保存できません.");
}
QString UnwritableFolderText()
{
    return QCoreApplication::translate("kestro::AtomicSave", "このフォルダには書き込めません (%1).");
}

#ifdef Q_OS_UNIX
// Every call retried on EINTR, and a short write continued, so that a full disk is reported as ENOSPC by the call
// that hit it rather than as an unexplained short count.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.first(slash);
}

bool SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// The path at the end of the chain of symbolic links that starts at `path`; a link's relative target counts from
// the link's own folder. A chain that ends at a name that does not exist ends there (the save creates that file).
// False with errno set when a link cannot be read or the chain does not end.
bool FollowLinks(QByteArray& path, struct stat& status, bool& exists)
{
    for (int hop = 0; hop < 40; ++hop) {
        if (::lstat(path.constData(), &status) != 0) {
            exists = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            return true;
        }
        char target[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), target, sizeof target);
        if (size < 0)
            return false;
        if (size == ssize_t(sizeof target)) {
            errno = ENAMETOOLONG;
            return false;
        }
        const QByteArray next(target, size);
        path = next.startsWith('/') ? next : FolderOf(path) + '/' + next;
    }
    errno = ELOOP;
    return false;
}

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kUniqueLength = 8;
constexpr char kTemporarySuffix[] = ".saving";

// A name beside the target that no other file has, created for this save alone (O_EXCL) and locked for as long as
// the save runs: a save under way is never disturbed by another one of the same file.
int CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& temporary)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray unique(kUniqueLength, Qt::Uninitialized);
        for (char& letter : unique)
            letter = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
        temporary = folder + "/." + name + '.' + unique + kTemporarySuffix;
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The temporary files that killed saves of the target left. A save holds the lock on its own from before its first
// byte until its rename, and the lock ends with the process, so a file with bytes that can be locked belongs to no
// save that still runs. An empty one may be a save's that has not taken its lock yet, and stays.
void RemoveLeftovers(const QByteArray& target)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray prefix = '.' + target.mid(target.lastIndexOf('/') + 1) + '.';
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != prefix.size() + kUniqueLength + qsizetype(sizeof kTemporarySuffix - 1) ||
            !name.startsWith(prefix) || !name.endsWith(kTemporarySuffix))
            continue;
        const QByteArray path = folder + '/' + name.toByteArray();
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(entries);
}
#endif

} // namespace

namespace {

// The one save rule, with the content put into the temporary file by `fill`, which returns false to give the save up
// (errno 0 when that was its own choice, as a drawing stopped half-way, rather than a failed write).
template <typename Fill> std::optional<QString> Save(const QString& path, Fill fill)
{
#ifdef Q_OS_UNIX
    QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    bool replacing = false;
    if (!FollowLinks(target, existing, replacing))
        return FileMessage(path, qt_error_string(errno));
    const QString targetPath = QFile::decodeName(target);
    if (replacing) {
        if (S_ISDIR(existing.st_mode))
            return FileMessage(targetPath, qt_error_string(EISDIR));
        if (!S_ISREG(existing.st_mode))
            return FileMessage(targetPath, NotRegularFileText());
        // The rename would replace a file that may not be written, even by root, who is let write any: its mode
        // says whether it is read-only for everybody, the access check whether this user may write it.
        if ((existing.st_mode & 0222) == 0)
            return FileMessage(targetPath, ReadOnlyFileText());
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
            return FileMessage(targetPath, qt_error_string(EACCES));
    }
    const mode_t mode = replacing ? existing.st_mode & 07777 : 0666;
    RemoveLeftovers(target);
    QByteArray temporary;
    const int fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) {
        const int error = errno;
        const QString folder = QFile::decodeName(FolderOf(target));
        if (error == EACCES || error == EPERM || error == EROFS)
            return FileMessage(folder, UnwritableFolderText().arg(qt_error_string(error)));
        return FileMessage(folder, qt_error_string(error));
    }
    const RemovedOnSignal removedOnSignal(temporary);
    // The creation's mode was narrowed by the umask; a replaced file keeps the mode it had. The file is closed only
    // after the rename, so that its lock tells every other save that it is in use until then.
    if ((replacing && ::fchmod(fd, mode) != 0) || !fill(fd) || ::fsync(fd) != 0 ||
        ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        ::close(fd);
        return error == 0 ? QString() : FileMessage(targetPath, qt_error_string(error));
    }
    ::close(fd);
    // Without this the rename itself may be lost with the machine, leaving the old file after a reported save.
    if (!SyncFolder(FolderOf(target)))
        return FileMessage(QFile::decodeName(FolderOf(target)), qt_error_string(errno));
    return std::nullopt;
#else
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile())
        return FileMessage(target, existing.isDir() ? QStringLiteral("Is a directory") : NotRegularFileText());
    if (existing.exists() && !existing.isWritable())
        return FileMessage(target, ReadOnlyFileText());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return FileMessage(target, file.errorString());
    if (!fill(file)) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return error == QFileDevice::NoError ? QString() : FileMessage(target, file.errorString());
    }
    if (!file.flush() || !file.commit())
        return FileMessage(target, file.errorString());
    return std::nullopt;
#endif
}

} // namespace

std::optional<QString> SaveAtomically(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    return Save(path, [&bytes](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
#else
    return Save(path, [&bytes](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
#endif
}

std::optional<QString> SaveAtomicallyWriting(const QString& path, const std::function<bool(QIODevice&)>& write)
{
#ifdef Q_OS_UNIX
    return Save(path, [&write](int fd) {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        errno = 0;
        const bool written = write(file) && file.flush();
        if (!written && file.error() != QFileDevice::NoError && errno == 0)
            errno = EIO;
        if (!written && file.error() == QFileDevice::NoError)
            errno = 0;
        return written;
    });
#else
    return Save(path, [&write](QSaveFile& file) { return write(file); });
#endif
}

bool SaveWouldReplace(const QString& path, const QString& file)
{
#ifdef Q_OS_UNIX
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(path).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(file).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical.compare(QFileInfo(file).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

} // namespace kestro
