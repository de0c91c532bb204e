// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regularfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kestro {
namespace {

// Checks a read that takes a path, a limit in bytes and a text for the error, and gives the bytes
// or no value. The fixture supplies a temporary folder, a helper that puts given bytes in a file
// there, and the error text that the refusals fill in. Ordinary files, a /proc file of size 0, a
// folder, a FIFO and a missing path go through the same call.
class ReadRegularFileTest : public ::testing::Test {
protected:
    // Reuses one path, so a later call replaces the earlier content. The QFile closes on return,
    // which puts the bytes in place for the reader.
    QString fileWith(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("file"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir folder;
    QString error;
};

TEST_F(ReadRegularFileTest, readsTheWholeFileOrItsFirstBytesUpToTheLimit)
{
    const QByteArray bytes = QByteArray(5000, 'x') + "end";
    const QString path = fileWith(bytes);
    EXPECT_EQ(ReadRegularFile(path, 1 << 20, error), bytes);
    EXPECT_EQ(ReadRegularFile(path, 10, error), bytes.first(10));
    // An empty file is a success with empty bytes, not a missing value.
    EXPECT_EQ(ReadRegularFile(fileWith({}), 10, error), QByteArray());
}

// Some of the system's files say they are empty and still have something to read.
TEST_F(ReadRegularFileTest, aFileThatTellsNoSizeIsReadUpToTheLimit)
{
    const QString status = QStringLiteral("/proc/self/status");
    struct stat info {};
    // The test means something only where stat() reports 0 bytes for a file that has content.
    if (::stat(QFile::encodeName(status).constData(), &info) != 0 || info.st_size != 0)
        GTEST_SKIP() << "no file of the system that tells no size";
    const auto bytes = ReadRegularFile(status, 1 << 20, error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_TRUE(bytes->startsWith("Name:"));
}

// A folder in the system's words; a FIFO, which the system has no words for, in the program's own.
TEST_F(ReadRegularFileTest, aFolderOrAFifoIsRefusedWithTheReason)
{
    EXPECT_FALSE(ReadRegularFile(folder.path(), 10, error));
    EXPECT_EQ(error, qt_error_string(EISDIR));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody opens this FIFO for writing, so a plain blocking open would wait here and never
    // return.
    EXPECT_FALSE(ReadRegularFile(fifo, 10, error));
    EXPECT_EQ(error, QStringLiteral("通常のファイルではありません (FIFO やデバイスなど)."));
    EXPECT_FALSE(ReadRegularFile(folder.filePath(QStringLiteral("missing")), 10, error));
    EXPECT_EQ(error, qt_error_string(ENOENT));
}

} // namespace
} // namespace kestro
