#include "document/labelfile.h"
#include "platform/atomicsave.h"
#include "support/documents.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace kestro {
namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two documents whose files differ in every text line and are large enough that a save takes a while.
LabelDocument Filled(QChar character)
{
    LabelDocument document = test::BuiltInDocument();
    for (LabelTexts& label : document.Texts)
        for (int item = 0; item < kItemsPerLabel; ++item)
            label.setItem(item, QString(kItemTextLength, character));
    return document;
}

// A child process saves two documents over one file in turn and is killed with SIGKILL at random moments: after
// every kill the file holds one of the two whole, and at most the one temporary file of the killed save lies beside
// it, which the next save takes away.
TEST(CrashSafeSaveTest, aSaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("label.dat"));
    const QString first = dir.filePath(QStringLiteral("first.source"));
    const QString second = dir.filePath(QStringLiteral("second.source"));
    ASSERT_TRUE(WriteLabelFile(first, Filled(u'あ')).saved);
    ASSERT_TRUE(WriteLabelFile(second, Filled(u'x')).saved);
    const QByteArray contents[] = {Contents(first), Contents(second)};
    ASSERT_NE(contents[0], contents[1]);
    ASSERT_TRUE(QFile::copy(first, target));

    constexpr int kKills = 200;
    int sawFirst = 0;
    int sawSecond = 0;
    int leftovers = 0;
    QRandomGenerator random(13);
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(KESTRO_SAVELOOP), {target, first, second});
        ASSERT_TRUE(saver.waitForReadyRead(10000)) << "kill " << kill;
        QThread::usleep(random.bounded(40000));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit);

        const QByteArray now = Contents(target);
        ASSERT_TRUE(now == contents[0] || now == contents[1]) << "kill " << kill << ": " << now.size() << " bytes";
        (now == contents[0] ? sawFirst : sawSecond) += 1;
        const QStringList beside =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("label.dat"));
        ASSERT_LE(beside.size(), 2) << beside.join(u' ').toStdString();
        leftovers += beside.size() == 2;
    }
    std::printf("%d kills: the first content %d times, the second %d times, a temporary file left %d times\n", kKills,
                sawFirst, sawSecond, leftovers);
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);

    ASSERT_TRUE(WriteLabelFile(target, Filled(u'z')).saved);
    EXPECT_FALSE(QFile::exists(SaveTemporaryPath(target)));
}

// Fills the disk to the last byte, then frees the given number of bytes again.
bool FillLeaving(const QString& path, qint64 freeBytes)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    return filler.resize(std::max<qint64>(0, filler.size() - freeBytes));
}

// The disk is full from the start, or fills up in the middle of the new file: either way the message is the
// system's own, and the old file stays whole with nothing beside it.
TEST(CrashSafeSaveTest, aFullDiskGivesTheSystemsTextAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::SmallDisk disk(dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small tmpfs can be mounted here: " << disk.error().toStdString();
    const QString target = dir.filePath(QStringLiteral("label.dat"));
    ASSERT_TRUE(WriteLabelFile(target, test::BuiltInDocument()).saved);
    const QByteArray old = Contents(target);
    const LabelDocument larger = Filled(u'あ');

    for (const qint64 freeBytes : {qint64(0), qint64(16 * 1024)}) {
        SCOPED_TRACE(freeBytes);
        const QString filler = dir.filePath(QStringLiteral("filler"));
        ASSERT_TRUE(FillLeaving(filler, freeBytes));
        const LabelFileWriteResult written = WriteLabelFile(target, larger);
        EXPECT_FALSE(written.saved);
        EXPECT_EQ(written.message, QStringLiteral("No space left on device"));
        EXPECT_EQ(Contents(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("filler"), QStringLiteral("label.dat")}));
        ASSERT_TRUE(QFile::remove(filler));
    }
}

} // namespace
} // namespace kestro
