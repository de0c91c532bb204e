#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestro {

namespace {

#ifdef Q_OS_UNIX
// The system has no error of its own for "not a regular file"; a folder says so, anything else cannot be read as one.
QString ReasonOf(mode_t mode)
{
    return qt_error_string(S_ISDIR(mode) ? EISDIR : ENOTSUP);
}
#endif

} // namespace

std::optional<QString> NonRegularFileReason(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return ReasonOf(status.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return info.isDir() ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file");
#endif
}

bool OpenRegularFile(QFile& file, QString& error)
{
    if (const auto reason = NonRegularFileReason(file.fileName())) {
        error = *reason;
        return false;
    }
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK the open of a FIFO waits for a writer; the kind is checked again on what was opened, as the
    // path may have changed since it was looked at. The flag stays: it changes nothing for a regular file.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = qt_error_string(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = ReasonOf(status.st_mode);
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return false;
    }
    return true;
#else
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace kestro
