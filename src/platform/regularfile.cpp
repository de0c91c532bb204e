// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regularfile.h"

#include "platform/filemessage.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestro {

namespace {

#ifdef Q_OS_UNIX
QString ReasonOf(mode_t mode)
{
    return S_ISDIR(mode) ? qt_error_string(EISDIR) : NotRegularFileText();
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
    return info.isDir() ? QStringLiteral("Is a directory") : NotRegularFileText();
#endif
}

#ifdef Q_OS_UNIX
namespace {

// The descriptor of the regular file at path, opened for reading without waiting for anything, or -1 with the
// reason. Without O_NONBLOCK the open of a FIFO waits for a writer; the kind is checked again on what was opened, as
// the path may have changed since it was looked at. The flag stays: it changes nothing for a regular file.
int OpenRegularDescriptor(const QString& path, QString& error, struct stat& status)
{
    if (const auto reason = NonRegularFileReason(path)) {
        error = *reason;
        return -1;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = qt_error_string(errno);
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = ReasonOf(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace
#endif

bool OpenRegularFile(QFile& file, QString& error)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    const int fd = OpenRegularDescriptor(file.fileName(), error, status);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return false;
    }
    return true;
#else
    if (const auto reason = NonRegularFileReason(file.fileName())) {
        error = *reason;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return true;
#endif
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, QString& error)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    const int fd = OpenRegularDescriptor(path, error, status);
    if (fd < 0)
        return std::nullopt;
    // As much as the file held when it was opened, which then takes a single read; a file that tells no size (as some
    // of the system's own do) is read up to the limit.
    const qint64 size = status.st_size > 0 ? std::min<qint64>(status.st_size, limit) : limit;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = qt_error_string(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    bytes.truncate(total);
    return bytes;
#else
    QFile file(path);
    if (!OpenRegularFile(file, error))
        return std::nullopt;
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
#endif
}

} // namespace kestro
