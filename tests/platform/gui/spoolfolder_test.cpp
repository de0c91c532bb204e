// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/spoolfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestro {
namespace {

// A job's folder holds its lock while the job runs and goes with everything in it when the job ends.
TEST(SpoolFolder, holdsItsLockWhileTheJobRunsAndGoesWithItsFilesWhenItEnds)
{
    // Declared outside the block, so the path is still known after the SpoolFolder is destroyed.
    QString folder;
    {
        const SpoolFolder spool(QStringLiteral("job.prn"));
        ASSERT_TRUE(spool.isValid());
        folder = QFileInfo(spool.filePath()).path();
        EXPECT_EQ(QFileInfo(spool.filePath()).fileName(), QStringLiteral("job.prn"));
        QFile job(spool.filePath());
        ASSERT_TRUE(job.open(QIODevice::WriteOnly));
        job.write("%PDF");
        job.close();
        // A second open() has a lock state of its own, so flock() conflicts with the job's even
        // within one process. Without O_CREAT the lock file must already be there.
        const int lock = ::open(QFile::encodeName(folder + QStringLiteral("/.lock")).constData(), O_RDONLY);
        ASSERT_GE(lock, 0);
        EXPECT_NE(::flock(lock, LOCK_EX | LOCK_NB), 0) << "the job holds its lock";
        ::close(lock);
        EXPECT_EQ(QFileInfo(folder).path(), QDir::tempPath());
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QCoreApplication::applicationName() + u'-'));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A process ended by SIGTERM, SIGINT or SIGHUP in the middle of a job takes the job's folder with it.
TEST(SpoolFolder, aSignalDuringTheJobRemovesItsFolder)
{
    // The signal ends the process, so each one gets a child of its own.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int path[2];
        ASSERT_EQ(::pipe(path), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(path[0]);
            const SpoolFolder spool(QStringLiteral("job.prn"));
            QFile job(spool.filePath());
            if (!spool.isValid() || !job.open(QIODevice::WriteOnly) || job.write("%PDF") != 4)
                ::_exit(2);
            // Moves the bytes out of Qt's buffer, so a file with content is in the folder when the
            // signal comes.
            job.flush();
            const QByteArray name = QFile::encodeName(spool.filePath());
            // The path is sent after folder and file exist, so its arrival also tells the parent
            // that the child is ready for the signal.
            if (::write(path[1], name.constData(), size_t(name.size())) != name.size())
                ::_exit(3);
            ::close(path[1]);
            for (;;)
                ::pause();
        }
        ::close(path[1]);
        char buffer[4096];
        // Waits for the child's path. The parent has closed its own writing end, so a child that
        // exits early gives 0 here instead of a hang.
        const ssize_t length = ::read(path[0], buffer, sizeof buffer);
        ::close(path[0]);
        ASSERT_GT(length, 0);
        const QString job = QFile::decodeName(QByteArray(buffer, length));
        ASSERT_TRUE(QFileInfo::exists(job));
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must be seen to die of the signal itself, not to exit normally after cleaning
        // up.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(job).path()));
    }
}

} // namespace
} // namespace kestro
