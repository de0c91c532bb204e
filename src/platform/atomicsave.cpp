#include "platform/atomicsave.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace kestro {

namespace {

QString TargetOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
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
#endif

QString TemporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".saving"));
}

} // namespace

QString SaveTemporaryPath(const QString& path)
{
    return TemporaryPathBeside(TargetOf(path));
}

std::optional<QString> SaveAtomically(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    // One look at the path tells both whether it is a link, whose target is then replaced, and the mode to keep.
    struct stat existing {};
    QByteArray target = QFile::encodeName(path);
    bool replacing = ::lstat(target.constData(), &existing) == 0;
    QString targetPath = path;
    if (replacing && S_ISLNK(existing.st_mode)) {
        targetPath = TargetOf(path);
        target = QFile::encodeName(targetPath);
        replacing = ::stat(target.constData(), &existing) == 0;
    }
    const QByteArray temporary = QFile::encodeName(TemporaryPathBeside(targetPath));
    const mode_t mode = replacing ? existing.st_mode & 07777 : 0666;
    const auto create = [&] { return ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); };
    int fd = create();
    // A leftover of a killed save may carry other permissions; it is replaced, not reused.
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.constData()) == 0)
        fd = create();
    if (fd < 0)
        return qt_error_string(errno);
    const auto fail = [&](bool opened) {
        const int error = errno;
        if (opened)
            ::close(fd);
        ::unlink(temporary.constData());
        return qt_error_string(error);
    };
    if ((replacing && ::fchmod(fd, mode) != 0) || !WriteAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0)
        return fail(true);
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
        return fail(false);
    // Without this the rename itself may be lost with the machine, leaving the old file after a reported save.
    const qsizetype slash = target.lastIndexOf('/');
    if (!SyncFolder(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.first(slash)))
        return qt_error_string(errno);
    return std::nullopt;
#else
    QSaveFile file(TargetOf(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return file.errorString();
    return std::nullopt;
#endif
}

} // namespace kestro
