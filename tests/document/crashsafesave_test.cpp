// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labelfile.h"
#include "support/documents.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace kestro {
namespace {

// Two documents whose files differ in every text line and are large enough that a save takes a while.
LabelDocument Filled(QChar character)
{
    LabelDocument document = test::BuiltInDocument();
    for (LabelTexts& label : document.Texts)
        for (int item = 0; item < kItemsPerLabel; ++item)
            label.setItem(item, QString(kItemTextLength, character));
    return document;
}

// The temporary files of saves of label.dat with bytes in them; a save that was killed before its first byte may
// leave an empty one.
QStringList TemporaryFilesBeside(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral(".label.dat.*.saving")}, QDir::Files | QDir::Hidden))
        if (file.size() > 0)
            names << file.fileName();
    return names;
}

class SaveLoop {
public:
    SaveLoop(const QString& target, const QString& first, const QString& second)
    {
        m_process.start(QStringLiteral(KESTRO_SAVELOOP), {target, first, second});
    }
    ~SaveLoop()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    bool started() { return m_process.waitForReadyRead(10000); }
    // Asked of the process itself: without an event loop the state would not notice that it ended.
    bool running() { return !m_process.waitForFinished(0); }
    QString failure() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    bool kill()
    {
        m_process.kill();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess m_process;
};

class CrashSafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteLabelFile(first, Filled(u'あ')).saved);
        ASSERT_TRUE(WriteLabelFile(second, Filled(u'x')).saved);
        contents[0] = test::FileBytes(first);
        contents[1] = test::FileBytes(second);
        ASSERT_NE(contents[0], contents[1]);
        ASSERT_TRUE(QFile::copy(first, target));
    }

    // Which of the two the target holds whole: 0 or 1, or -1 for anything else.
    int whole() const
    {
        const QByteArray now = test::FileBytes(target);
        return now == contents[0] ? 0 : now == contents[1] ? 1 : -1;
    }

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("label.dat"));
    const QString first = dir.filePath(QStringLiteral("first.source"));
    const QString second = dir.filePath(QStringLiteral("second.source"));
    QByteArray contents[2];
};

// A child process saves two documents over one file in turn and is killed with SIGKILL at random moments: after
// every kill the file holds one of the two whole, and at most the temporary file of the killed save lies beside it,
// which the next save takes away.
TEST_F(CrashSafeSaveTest, aSaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    constexpr int kKills = 200;
    int seen[2] = {};
    int leftovers = 0;
    QRandomGenerator random(13);
    for (int kill = 0; kill < kKills; ++kill) {
        SaveLoop saver(target, first, second);
        ASSERT_TRUE(saver.started()) << "kill " << kill;
        QThread::usleep(random.bounded(40000));
        ASSERT_TRUE(saver.kill());
        const int now = whole();
        ASSERT_NE(now, -1) << "kill " << kill << ": " << test::FileBytes(target).size() << " bytes";
        seen[now] += 1;
        const QStringList beside = TemporaryFilesBeside(dir.path());
        ASSERT_LE(beside.size(), 1) << beside.join(u' ').toStdString();
        leftovers += beside.size();
    }
    std::printf("%d kills: the first content %d times, the second %d times, a temporary file left %d times\n", kKills,
                seen[0], seen[1], leftovers);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    ASSERT_TRUE(WriteLabelFile(target, Filled(u'z')).saved);
    EXPECT_EQ(TemporaryFilesBeside(dir.path()), QStringList());
}

// Two processes save the same file over and over at once, and one of them is killed at random and started again:
// no save of the other fails, and the file always holds one of the two documents whole.
TEST_F(CrashSafeSaveTest, overlappingSavesOfOneFileNeitherFailNorTearIt)
{
    constexpr int kRounds = 100;
    QRandomGenerator random(29);
    SaveLoop steady(target, first, second);
    ASSERT_TRUE(steady.started());
    for (int round = 0; round < kRounds; ++round) {
        SaveLoop killed(target, second, first);
        ASSERT_TRUE(killed.started()) << "round " << round;
        for (int look = 0; look < 5; ++look) {
            QThread::usleep(random.bounded(8000));
            ASSERT_NE(whole(), -1) << "round " << round << ": " << test::FileBytes(target).size() << " bytes";
        }
        ASSERT_TRUE(killed.running()) << "round " << round << ": " << killed.failure().toStdString();
        ASSERT_TRUE(killed.kill());
        ASSERT_TRUE(steady.running()) << "round " << round << ": " << steady.failure().toStdString();
        ASSERT_NE(whole(), -1) << "round " << round;
    }
}

// Root may write any file, so the save of a user who may not write the file, or not in its folder, is run as nobody:
// the rename would replace the file all the same, and must not. Needs root and setpriv.
TEST_F(CrashSafeSaveTest, aFileOrFolderThisUserMayNotWriteIsRefusedAndKept)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "running a save as another user needs root and setpriv";
    const QFileDevice::Permissions everybody = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFileDevice::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everybody));
    const QString lockedFolder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString inLockedFolder = lockedFolder + QStringLiteral("/label.dat");
    ASSERT_TRUE(QFile::copy(first, inLockedFolder));
    ASSERT_TRUE(
        QFile::setPermissions(inLockedFolder, everybody & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    ASSERT_TRUE(QFile::setPermissions(lockedFolder, readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    for (const QString& source : {first, second})
        ASSERT_TRUE(QFile::setPermissions(source, readable));
    // The target of the fixture is root's, 0644, in a folder that everybody may write.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {target, target + QStringLiteral(": ") + qt_error_string(EACCES)},
        {inLockedFolder,
         lockedFolder + QStringLiteral(": このフォルダには書き込めません (%1).").arg(qt_error_string(EACCES))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = test::FileBytes(c.path);
        QProcess saver;
        saver.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                     QStringLiteral(KESTRO_SAVELOOP), c.path, second, first});
        const bool ended = saver.waitForFinished(5000);
        if (!ended)
            saver.kill();
        ASSERT_TRUE(ended) << "the save as nobody went through";
        EXPECT_EQ(saver.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(saver.readAllStandardError()), c.message);
        EXPECT_EQ(test::FileBytes(c.path), before);
    }
    ASSERT_TRUE(QFile::setPermissions(lockedFolder, everybody));
}

// The disk is full from the start, or fills up in the middle of the new file: either way the message is the
// system's own, and the old file stays whole with nothing beside it.
TEST(CrashSafeSaveFullDiskTest, aFullDiskGivesTheSystemsTextAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::SmallDisk disk(dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small tmpfs can be mounted here: " << disk.error().toStdString();
    const QString target = dir.filePath(QStringLiteral("label.dat"));
    ASSERT_TRUE(WriteLabelFile(target, test::BuiltInDocument()).saved);
    const QByteArray old = test::FileBytes(target);
    const LabelDocument larger = Filled(u'あ');

    for (const qint64 freeBytes : {qint64(0), qint64(16 * 1024)}) {
        SCOPED_TRACE(freeBytes);
        const QString filler = dir.filePath(QStringLiteral("filler"));
        ASSERT_TRUE(test::SmallDisk::FillLeaving(filler, freeBytes));
        const LabelFileWriteResult written = WriteLabelFile(target, larger);
        EXPECT_FALSE(written.saved);
        EXPECT_EQ(written.message, target + QStringLiteral(": No space left on device"));
        EXPECT_EQ(test::FileBytes(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("filler"), QStringLiteral("label.dat")}));
        ASSERT_TRUE(QFile::remove(filler));
    }
}

} // namespace
} // namespace kestro
