// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomicsave.h"

#include "support/filebytes.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestro {
namespace {

const QString kNotRegular = QStringLiteral(": 通常のファイルではありません (FIFO やデバイスなど).");
const QString kReadOnlyFile = QStringLiteral(": 読み取り専用のファイルには保存できません.");

class SaveAtomicallyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString pathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static void link(const char* target, const QString& path)
    {
        ASSERT_EQ(::symlink(target, QFile::encodeName(path).constData()), 0) << path.toStdString();
    }
    static mode_t modeOf(const QString& path)
    {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    }
    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

// The links stay links and the file at the end of the chain is replaced, or created when the chain ends at a name
// that does not exist; relative targets count from the folder of the link that holds them.
TEST_F(SaveAtomicallyTest, aChainOfLinksIsFollowedToTheFileAtItsEnd)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(test::WriteFileBytes(pathOf("c"), "old"));
    link("b", pathOf("a"));
    link("sub/b2", pathOf("b"));
    link("../c", pathOf("sub/b2"));
    link("missing-b", pathOf("dangling"));
    link(QFile::encodeName(pathOf("made")).constData(), pathOf("missing-b"));

    ASSERT_EQ(SaveAtomically(pathOf("a"), "new"), std::nullopt);
    EXPECT_EQ(test::FileBytes(pathOf("c")), QByteArray("new"));
    for (const char* name : {"a", "b", "sub/b2"})
        EXPECT_TRUE(S_ISLNK(modeOf(pathOf(name)))) << name;
    EXPECT_EQ(QFile::symLinkTarget(pathOf("a")), pathOf("b"));

    ASSERT_EQ(SaveAtomically(pathOf("dangling"), "made"), std::nullopt);
    EXPECT_EQ(test::FileBytes(pathOf("made")), QByteArray("made"));
    EXPECT_TRUE(S_ISLNK(modeOf(pathOf("dangling"))));
    EXPECT_TRUE(S_ISLNK(modeOf(pathOf("missing-b"))));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"a", "b", "c", "dangling", "made", "missing-b", "sub"}));

    link("loop2", pathOf("loop1"));
    link("loop1", pathOf("loop2"));
    EXPECT_EQ(SaveAtomically(pathOf("loop1"), "x"), pathOf("loop1") + ": " + qt_error_string(ELOOP));
}

// A FIFO, a socket and a device are refused with the program's own words, a folder with the system's, and each is
// left as it was, with nothing beside it. The device is made in the test's own folder, which needs root.
TEST_F(SaveAtomicallyTest, whatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    const QString fifo = pathOf("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    link("fifo", pathOf("to-fifo"));
    const QString socketPath = pathOf("socket");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(socketName.size()), sizeof address.sun_path);
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString device = pathOf("null");
    const bool madeDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const int deviceError = errno;

    struct Case {
        QString path;
        QString message;
        QString kept; // what must still be a FIFO, a socket, a device or a folder
    };
    QList<Case> cases = {
        {fifo, fifo + kNotRegular, fifo},
        {pathOf("to-fifo"), fifo + kNotRegular, fifo},
        {socketPath, socketPath + kNotRegular, socketPath},
        {pathOf("folder"), pathOf("folder") + ": " + qt_error_string(EISDIR), pathOf("folder")},
    };
    if (madeDevice)
        cases.append({device, device + kNotRegular, device});
    const QStringList before = filesIn(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const mode_t kind = modeOf(c.kept) & S_IFMT;
        EXPECT_EQ(SaveAtomically(c.path, "bytes"), c.message);
        EXPECT_EQ(modeOf(c.kept) & S_IFMT, kind);
    }
    EXPECT_EQ(filesIn(dir.path()), before);
    ::close(listening);
    if (!madeDevice)
        GTEST_SKIP() << "no device node can be made here (needs root): " << qt_error_string(deviceError).toStdString();
}

// A file that nobody may write (mode 0444) is refused, for root too, and left whole; a file that may be written in a
// folder that may not is refused with the folder's name. Root writes into any folder, so there the folder is a small
// disk mounted read-only.
TEST_F(SaveAtomicallyTest, aReadOnlyFileOrFolderIsRefusedNamingWhichItIs)
{
    const QString readOnly = pathOf("read-only.dat");
    ASSERT_TRUE(test::WriteFileBytes(readOnly, "kept"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(SaveAtomically(readOnly, "new"), readOnly + kReadOnlyFile);
    EXPECT_EQ(test::FileBytes(readOnly), QByteArray("kept"));
    EXPECT_EQ(modeOf(readOnly) & 07777, mode_t(0444));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"read-only.dat"});

    const QString folder = pathOf("folder");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString writable = folder + QStringLiteral("/writable.dat");
    std::optional<test::SmallDisk> disk;
    int error = EACCES;
    if (::geteuid() == 0) {
        disk.emplace(folder);
        if (!disk->mounted())
            GTEST_SKIP() << "as root a read-only folder needs a small tmpfs: " << disk->error().toStdString();
        ASSERT_TRUE(test::WriteFileBytes(writable, "kept"));
        ASSERT_TRUE(disk->makeReadOnly());
        error = EROFS;
    } else {
        ASSERT_TRUE(test::WriteFileBytes(writable, "kept"));
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    EXPECT_EQ(SaveAtomically(writable, "new"),
              folder + QStringLiteral(": このフォルダには書き込めません (%1).").arg(qt_error_string(error)));
    EXPECT_EQ(test::FileBytes(writable), QByteArray("kept"));
    if (!disk)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The mode of a file that is replaced is kept; a new file gets the mode of a file made by the program, narrowed by
// the umask.
TEST_F(SaveAtomicallyTest, aReplacedFileKeepsItsModeAndANewOneFollowsTheUmask)
{
    const QString existing = pathOf("existing.dat");
    ASSERT_TRUE(test::WriteFileBytes(existing, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0604), 0);
    const mode_t umask = ::umask(027);
    EXPECT_EQ(SaveAtomically(existing, "new"), std::nullopt);
    EXPECT_EQ(SaveAtomically(pathOf("new.dat"), "new"), std::nullopt);
    ::umask(umask);
    EXPECT_EQ(modeOf(existing) & 07777, mode_t(0604));
    EXPECT_EQ(modeOf(pathOf("new.dat")) & 07777, mode_t(0640));
    EXPECT_EQ(test::FileBytes(existing), QByteArray("new"));
}

// A process ended by SIGTERM, SIGINT or SIGHUP while it writes a file takes the hidden temporary file with it and
// leaves the old file as it was: in the window or on the command line, every save goes this way.
TEST(SaveAtomicallySignal, aSignalDuringTheSaveRemovesItsTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(test::WriteFileBytes(path, "earlier"));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            SaveAtomicallyWriting(path, [&](QIODevice& file) {
                file.write(QByteArray(4096, 'x'));
                if (!static_cast<QFileDevice&>(file).flush() || ::write(written[1], "w", 1) != 1)
                    ::_exit(2);
                for (;;)
                    ::pause();
                return true;
            });
            ::_exit(3);
        }
        ::close(written[1]);
        char byte = 0;
        ASSERT_EQ(::read(written[0], &byte, 1), 1);
        ::close(written[0]);
        const QStringList during =
            QDir(folder.path()).entryList({QStringLiteral(".out.pdf.*.saving")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(during.size(), 1) << "the save is under way";
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(QDir(folder.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .join(u' ')
                      .toStdString(),
                  "out.pdf");
        EXPECT_EQ(test::FileBytes(path), QByteArray("earlier"));
    }
}

} // namespace
} // namespace kestro
