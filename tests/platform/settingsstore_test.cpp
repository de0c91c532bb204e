// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/storefixture.h"
#include "support/smalldisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kestro::test {
namespace {

// Checks a settings store that keeps an INI file for each application under a root folder. Most
// tests write through a store on the fixture's root, then look at the result apart from it,
// through onDisk() or a second store. Blocks matter: closing a store or a batch writes out what is
// pending, so the check after the brace sees the file. Later tests put something unusable, damaged
// or unwritable at the file's path first, and then follow what Open() reports, what is kept and
// how often a failure is told.
const QString kOtherApplication = QStringLiteral("Ostrelin for Win");
const QString kSection = QStringLiteral("Settings");

using SettingsStoreTest = StoreFixture;

TEST_F(SettingsStoreTest, storeFilePath_isRegistryKeyOrConfFileNamedAfterApplication)
{
    // The root decides the form. A folder gets a subfolder and a .conf file, both named after the
    // application; a registry root gets one more key, joined with a backslash.
    const struct {
        const char* root;
        const char* path;
    } cases[] = {
        {"/home/u/.config", "/home/u/.config/Velmora for Win/Velmora for Win.conf"},
        {"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings",
         "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Velmora for Win"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsStore::StoreFilePath(QString::fromUtf8(c.root), kProductTitle), QString::fromUtf8(c.path));
}

#ifndef Q_OS_WIN
TEST_F(SettingsStoreTest, standardConfigRoot_followsXdgConfigHome)
{
    // The variable belongs to the whole process, so it is put back before the check, whatever the
    // outcome.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", root().toLocal8Bit());
    const QString standard = SettingsStore::StandardConfigRoot();
    qputenv("XDG_CONFIG_HOME", saved);
    // Canonical paths are compared because a temporary folder can be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(standard).canonicalPath(), QDir(root()).canonicalPath());
}
#endif

TEST_F(SettingsStoreTest, read_givesEmptyTextForMissingApplicationSectionOrKey)
{
    SettingsStore store(root());
    // The one value stored. The next three reads each miss it by one part, application, section or
    // key, and the last read shows that it was there all the time.
    store.Write(kProductTitle, kSection, QStringLiteral("MainPos"), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(store.Read(kOtherApplication, kSection, QStringLiteral("MainPos")), QString());
    EXPECT_EQ(store.Read(kProductTitle, QStringLiteral("Control"), QStringLiteral("MainPos")), QString());
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("MainGridLineSpase")), QString());
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("MainPos")), QStringLiteral("1,2,3,4"));
}

// Values that an INI file would otherwise take apart: commas, outer blanks, a leading "@", quotes, Japanese.
const QStringList kAwkwardValues = {
    QStringLiteral("6202.5,4545,6000,7000"),
    QStringLiteral("ＭＳ Ｐゴシック,ＭＳ Ｐゴシック"),
    QStringLiteral("  padded  "),
    QStringLiteral("@Variant(x)"),
    QStringLiteral("say \"hi\"; a=b"),
    QStringLiteral("エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)"),
    QString(),
};

TEST_F(SettingsStoreTest, writtenValues_reachDiskUnchanged_andAreReadAfterRestart)
{
    {
        SettingsStore store(root());
        // The index goes into the key, SetFontName(0) to SetFontName(6), so a failure names the
        // value that was changed.
        for (int i = 0; i < kAwkwardValues.size(); ++i)
            store.Write(kProductTitle, kSection, QStringLiteral("SetFontName(%1)").arg(i), kAwkwardValues[i]);
        // The store is still open when the disk is read, so it is Sync() and not the closing that
        // must have written the values.
        store.Sync();
        const auto disk = onDisk();
        for (int i = 0; i < kAwkwardValues.size(); ++i)
            EXPECT_EQ(disk.value(QStringLiteral("SetFontName(%1)").arg(i)), kAwkwardValues[i]) << i;
    }
    // A new store stands for the next start of the program; it has to undo whatever quoting the
    // file needed.
    const SettingsStore restarted(root());
    for (int i = 0; i < kAwkwardValues.size(); ++i)
        EXPECT_EQ(restarted.Read(kProductTitle, kSection, QStringLiteral("SetFontName(%1)").arg(i)), kAwkwardValues[i]);
}

TEST_F(SettingsStoreTest, unsyncedWrites_reachDiskWhenStoreCloses)
{
    {
        // Sync() is left out on purpose: the end of this block is what has to write the value.
        SettingsStore store(root());
        store.Write(kProductTitle, kSection, QStringLiteral("MainGridLineSpase"), QStringLiteral("5"));
    }
    EXPECT_EQ(onDisk().value(QStringLiteral("MainGridLineSpase")), QStringLiteral("5"));
}

TEST_F(SettingsStoreTest, handEditedValueWithCommas_isReadBackWhole)
{
    // Opening a file for writing does not create its folder, so the folder is made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The commas stand without quotes, as someone typing in an editor would leave them.
    file.write("[Settings]\nMainPos=100,200,300,400\nPosCorrect=3,-2\n");
    file.close();
    // Makes sure that the line is a hard one: QSettings alone splits 100,200,300,400 into a list
    // of four, and the store has to give back the one text with its commas.
    ASSERT_EQ(QSettings(storeFile(), QSettings::IniFormat).value(QStringLiteral("Settings/MainPos")).typeId(),
              QMetaType::QStringList);

    const SettingsStore store(root());
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("MainPos")), QStringLiteral("100,200,300,400"));
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("PosCorrect")), QStringLiteral("3,-2"));
}

TEST_F(SettingsStoreTest, deleteSection_removesThatSectionOnly)
{
    // Three neighbours: the section to delete, another section of the same application, and a
    // section of the same name in another application. The last two must survive.
    SettingsStore store(root());
    store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
    store.Write(kProductTitle, QStringLiteral("Pos"), QStringLiteral("Left"), QStringLiteral("10"));
    store.Write(kOtherApplication, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 1.00"));

    EXPECT_TRUE(store.DeleteSection(kProductTitle, kSection));
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QString());
    // No Sync() came before this, so DeleteSection() must itself have brought the file up to date.
    EXPECT_TRUE(onDisk().isEmpty());
    EXPECT_EQ(onDisk(QStringLiteral("Pos")).value(QStringLiteral("Left")), QStringLiteral("10"));
    EXPECT_EQ(store.Read(kOtherApplication, kSection, QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 1.00"));
}

// Nothing to delete is not a failure, and neither a read nor a deletion leaves a file behind on a fresh machine.
TEST_F(SettingsStoreTest, deleteSection_ofASectionThatIsNotThere_succeedsAndCreatesNothing)
{
    {
        SettingsStore store(root());
        EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QString());
        EXPECT_TRUE(store.DeleteSection(kProductTitle, kSection));
        // An application that never had a file is treated like one that merely lacks the section.
        EXPECT_TRUE(store.DeleteSection(QStringLiteral("Quorvane for Win"), QStringLiteral("Control")));
    }
    // Looked at after the store has closed, since closing could write too. Hidden entries are
    // included, so a leftover dot file would also show.
    EXPECT_EQ(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    SettingsStore store(root());
    store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
    ASSERT_TRUE(store.DeleteSection(kProductTitle, kSection));
    // Now the application has been written to, but the section is gone already; deleting it again
    // still succeeds.
    EXPECT_TRUE(store.DeleteSection(kProductTitle, kSection));
}

// QSettings shares one cache per file within a process and rereads the file only when its time or size changed.
// Another program that rewrites the file to the same size within the same moment leaves that cache stale: the store
// no longer sees a section the file holds, cannot delete it, and must say so.
TEST_F(SettingsStoreTest, deleteSection_failsForASectionTheStaleCacheHidesButTheFileHolds)
{
    editOnDisk([](QSettings& settings) { settings.setValue(QStringLiteral("AboutAppVersion"), QStringLiteral("1")); });
    SettingsStore store(root());
    // This read fills the cache with a file that has [Settings]; without it the edit below would
    // simply be read fresh.
    ASSERT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QStringLiteral("1"));

    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Remembered before the edit, because writing changes it.
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    QByteArray text = file.readAll();
    ASSERT_TRUE(text.startsWith("[Settings]"));
    // "[Settings]" and "[Settingz]" are both 10 bytes long, so the section gets another name and
    // the file keeps its size.
    text.replace(0, 10, "[Settingz]");
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(text), text.size());
    ASSERT_TRUE(file.flush());
    // Comes after flush(), or the late write would set a new time. With time and size both as
    // before, QSettings has no sign that the file changed.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // The cache knows no such section, so a success here would rest on the cache and not on the
    // file.
    EXPECT_FALSE(store.DeleteSection(kProductTitle, QStringLiteral("Settingz")));
    EXPECT_EQ(onDisk(QStringLiteral("Settingz")).value(QStringLiteral("AboutAppVersion")), QStringLiteral("1"));
}

// A folder where the INI file belongs is set aside on opening, so the section is gone and the folder is kept.
TEST_F(SettingsStoreTest, deleteSection_succeedsWhenAFolderStoodInThePlaceOfTheFile)
{
    // Makes a folder at the path of the file itself. The one inside it serves as a mark to
    // recognise it by later.
    ASSERT_TRUE(QDir().mkpath(storeFile() + QStringLiteral("/inside")));
    SettingsStore store(root());
    EXPECT_TRUE(store.DeleteSection(kProductTitle, kSection));
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QString());
    // The folder was renamed in place, beside its old path, with ".damaged-" in the new name.
    const QStringList kept = QDir(QFileInfo(storeFile()).path()).entryList({QStringLiteral("*.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    // The inner folder is still there, so the original was moved and not emptied or made anew.
    EXPECT_TRUE(QFileInfo(QFileInfo(storeFile()).dir().filePath(kept[0] + QStringLiteral("/inside"))).isDir());
}

// What QSettings would wait on for ever (a FIFO) or read whole into memory (a huge file) is moved out of the way
// untouched before QSettings sees it, and the store starts empty in a new regular file.
TEST_F(SettingsStoreTest, aFileThatCannotBeASettingsFileIsSetAsideOnceAndTheStoreStartsEmpty)
{
    // Good settings text: the oversized file would be readable if it were not for its length, so
    // its size alone is what sets it aside.
    const QByteArray line = QByteArrayLiteral("[Settings]\nAboutAppVersion=Ver 2.11\n");
    const struct {
        const char* name;
        // Creates the obstacle at the given path and tells whether that worked.
        std::function<bool(const QString&)> make;
        // True for what is not a regular file, where a reason is given; a file that is merely too
        // long comes with an empty reason.
        bool hasReason;
    } cases[] = {
        {"fifo", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, true},
        {"folder", [](const QString& path) { return QDir().mkpath(path); }, true},
        {"device", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }, true},
        {"over 1 MiB",
         [&](const QString& path) {
             QFile file(path);
             // resize() lengthens the file to one byte past the limit without writing the rest;
             // the added part reads as zeros.
             return file.open(QIODevice::WriteOnly) && file.write(line) == line.size() &&
                    file.resize(kMaxStoreFileBytes + 1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = SettingsStore::StoreFilePath(dir.path(), kProductTitle);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(c.make(file));
        // Describes an entry without opening it, since opening a FIFO could block and /dev/zero
        // has no end.
        const auto kind = [](const QFileInfo& info) { return std::tuple(info.isDir(), info.isSymLink(), info.size()); };
        // Taken before the store is opened, because afterwards the entry lies under another name.
        const auto before = kind(QFileInfo(file));

        SettingsStore store(dir.path());
        const auto setAside = store.Open(kProductTitle);
        ASSERT_TRUE(setAside.has_value());
        EXPECT_EQ(setAside->path, file);
        EXPECT_EQ(setAside->reason.isEmpty(), !c.hasReason);
        ASSERT_FALSE(setAside->keptAs.isEmpty());
        EXPECT_EQ(kind(QFileInfo(setAside->keptAs)), before);
        // exists() follows links and isSymLink() does not, so together they also rule out a link
        // left behind.
        EXPECT_FALSE(QFileInfo(file).exists() || QFileInfo(file).isSymLink());

        // The first Open() has dealt with the obstacle, so a second one has nothing to tell.
        EXPECT_EQ(store.Open(kProductTitle), std::nullopt);
        EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QString());
        store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
        store.Sync();
        EXPECT_TRUE(QFileInfo(file).isFile());
        // Room for one section and one short value; a file that carried over the oversized content
        // would be far longer.
        EXPECT_LT(QFileInfo(file).size(), 100);
    }
}

// On a read-only disk the FIFO cannot be moved away: it is left alone, and the run keeps its settings elsewhere.
TEST_F(SettingsStoreTest, aDamagedFileThatCannotBeMovedIsLeftAloneAndTheRunStillHasAStore)
{
    // The disk is mounted on the fixture's root, so making it read-only blocks the store without
    // touching anything else.
    const SmallDisk disk(root());
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error().toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    // Made while the disk can still be written to; after makeReadOnly() it could not be created.
    ASSERT_EQ(mkfifo(QFile::encodeName(storeFile()).constData(), 0600), 0);
    ASSERT_TRUE(disk.makeReadOnly());

    SettingsStore store(root());
    const auto setAside = store.Open(kProductTitle);
    ASSERT_TRUE(setAside.has_value());
    EXPECT_FALSE(setAside->reason.isEmpty());
    // An empty name means that the file was not moved, while the reason still tells what was wrong
    // with it.
    EXPECT_TRUE(setAside->keptAs.isEmpty());
    store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
    store.Sync();
    // The value is found after a Sync() although nothing could go to the usual path.
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
    struct stat status {};
    // stat() looks at the FIFO without opening it, so the check cannot block.
    ASSERT_EQ(::stat(QFile::encodeName(storeFile()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A crash or a failing disk can damage lines of the file. What can still be read is kept, in the section the header
// line named, the damaged file is kept under a new name, and the repaired file is taken as it is by the next start.
TEST_F(SettingsStoreTest, aFileWithDamagedLinesKeepsWhatCanBeReadAndIsSetAsideOnce)
{
    // The last value is quoted because of its comma; unquoted, QSettings would take it for a list.
    const QByteArray keys = QByteArrayLiteral("AboutAppVersion=Ver 2.11\nMainViewZoomType=3\nPosCorrect=\"2,-1\"\n");
    const QMap<QString, QString> all = {
        {"AboutAppVersion", "Ver 2.11"}, {"MainViewZoomType", "3"}, {"PosCorrect", "2,-1"}};
    const struct {
        const char* name;
        QByteArray bytes;
        // What must survive. In the CR LF case the broken line costs MainViewZoomType alone, and
        // the keys before and after it stay; the NUL case has no PosCorrect to begin with.
        QMap<QString, QString> kept;
    } cases[] = {
        {"damaged first line", QByteArray("\xff\xfe\x01tings]\n", 10) + keys, all},
        {"missing first line", keys, all},
        {"first line cut short", "[Setti\n" + keys, all},
        {"NUL block inside",
         "[Settings]\nAboutAppVersion=Ver 2.11\n" + QByteArray(4096, '\0') + "\nMainViewZoomType=3\n",
         {{"AboutAppVersion", "Ver 2.11"}, {"MainViewZoomType", "3"}}},
        {"CR LF and a damaged key line",
         "[Settings]\r\nAboutAppVersion=Ver 2.11\r\nMainView\x07ZoomType=3\r\nPosCorrect=\"2,-1\"\r\n",
         {{"AboutAppVersion", "Ver 2.11"}, {"PosCorrect", "2,-1"}}},
        {"all NUL bytes", QByteArray(4096, '\0'), {}},
        {"no key left", "\x01\x02\n[Settings]\nnot a setting\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = SettingsStore::StoreFilePath(dir.path(), kProductTitle);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(c.bytes), c.bytes.size());
        }
        {
            // This store has to close before `next` opens, so that the second start finds the
            // repaired file finished on disk.
            SettingsStore store(dir.path());
            // A file without any header line still has to give its three keys under this section.
            const auto setAside = store.Open(kProductTitle, kSection);
            ASSERT_TRUE(setAside.has_value());
            EXPECT_EQ(setAside->path, file);
            EXPECT_TRUE(setAside->reason.isEmpty());
            // False for the two rows that leave nothing readable, so the caller can tell a rescue
            // from a loss.
            EXPECT_EQ(setAside->keptSettings, !c.kept.isEmpty());
            QFile kept(setAside->keptAs);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // The copy set aside is the damaged file byte for byte, not the repaired text.
            EXPECT_EQ(kept.readAll(), c.bytes);
            QMap<QString, QString> read;
            // Goes through the keys found, not those expected, so a key invented from damaged
            // bytes would fail the comparison as well.
            for (const QString& key : store.Keys(kProductTitle, kSection))
                read.insert(key, store.Read(kProductTitle, kSection, key));
            EXPECT_EQ(read, c.kept);
        }
        SettingsStore next(dir.path());
        // The second start accepts the repaired file, which keeps a damaged file from being
        // reported again each time.
        EXPECT_EQ(next.Open(kProductTitle, kSection), std::nullopt);
        // Where no key survived, value() gives an empty text, the same as Read() gives for a
        // missing key.
        EXPECT_EQ(next.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")),
                  c.kept.value(QStringLiteral("AboutAppVersion")));
    }
}

// Comments, blank lines, CR LF line ends, other sections and values QSettings quotes are all a settings file may
// hold: such a file is read as it stands and not rewritten.
TEST_F(SettingsStoreTest, aWellFormedFileIsNeitherSetAsideNorRewritten)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    const QByteArray bytes = "; kept by hand\r\n[Settings]\r\nAboutAppVersion=Ver 2.11\r\n\r\n"
                             "SetFontName(0)=\"\xef\xbc\xad\xef\xbc\xb3 \xe6\x98\x8e\xe6\x9c\x9d,x\"\r\n"
                             "[Other]\r\n  spaced key = 1 \r\n";
    {
        QFile out(storeFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    {
        SettingsStore store(root());
        EXPECT_EQ(store.Open(kProductTitle, kSection), std::nullopt);
        // The quotes belong to the file format and not to the value; the comma between them does
        // not split it.
        EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("SetFontName(0)")), QStringLiteral("ＭＳ 明朝,x"));
    }
    QFile in(storeFile());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Read after the store has closed, so a rewrite on closing would show as well. Comparing bytes
    // also catches a change of line ends or a lost comment.
    EXPECT_EQ(in.readAll(), bytes);
    EXPECT_TRUE(QDir(QFileInfo(storeFile()).path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

// Each rewrite syncs the whole file to the disk: a batch makes one of its writes, and a write or a removal that
// changes nothing makes none.
TEST_F(SettingsStoreTest, aBatchRewritesTheFileOnce_andOnlyForAChange)
{
    // Set up before the store exists, so that the first write is counted too.
    FileRewrites rewrites(storeFile());
    ASSERT_TRUE(rewrites.watching());
    SettingsStore store(root());
    {
        const SettingsBatch batch(store);
        store.Write(kProductTitle, kSection, QStringLiteral("A"), QStringLiteral("1"));
        // Inside a batch Sync() holds back: two writes, each synced, still leave the count at 0
        // until the batch ends.
        store.Sync();
        store.Write(kProductTitle, kSection, QStringLiteral("B"), QStringLiteral("2"));
        store.Sync();
        EXPECT_EQ(rewrites.take(), 0);
    }
    // One rewrite for both values. take() also starts the count over, which is why the next check
    // expects 0 and not 1.
    EXPECT_EQ(rewrites.take(), 1);

    // A already holds "1" and C was never written, so neither call gives Sync() anything to do.
    store.Write(kProductTitle, kSection, QStringLiteral("A"), QStringLiteral("1"));
    store.Remove(kProductTitle, kSection, QStringLiteral("C"));
    store.Sync();
    EXPECT_EQ(rewrites.take(), 0);

    {
        // No Sync() in this batch: its end alone writes the removal and the new value, in one
        // rewrite.
        const SettingsBatch batch(store);
        store.Remove(kProductTitle, kSection, QStringLiteral("A"));
        store.Write(kProductTitle, kSection, QStringLiteral("B"), QStringLiteral("3"));
    }
    EXPECT_EQ(rewrites.take(), 1);
    EXPECT_EQ(onDisk(), (QMap<QString, QString>{{QStringLiteral("B"), QStringLiteral("3")}}));
}

// Settings that cannot be written are told once in the life of the store, with the path, however often it syncs.
TEST_F(SettingsStoreTest, aStoreThatCannotBeWrittenTellsItOnce)
{
    // The two values differ, so the second Sync() has a real change to write and fails again;
    // writing the same value twice would not try the disk.
    const auto writeTwice = [](SettingsStore& store) {
        for (const char* value : {"1", "2"}) {
            store.Write(kProductTitle, kSection, QStringLiteral("MainGridLine"), QLatin1String(value));
            store.Sync();
        }
    };
    const struct {
        const char* name;
        std::function<bool(const QString& root)> block;
    } cases[] = {
        // A plain file where the store's folder belongs: nothing can be written there, not even by root.
        {"file in place of the folder",
         [](const QString& root) {
             // This is the path of the folder that would hold the file. Opening it for writing
             // creates a plain file there, and a path cannot lead through a plain file.
             QFile blocker(QFileInfo(SettingsStore::StoreFilePath(root, kProductTitle)).path());
             return blocker.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(c.block(dir.path()));
        SettingsStore store(dir.path());
        QStringList told;
        // Set before the first write, so that the first failure already reaches it.
        store.SetWriteFailureHandler([&](const QString& path) { told.append(path); });
        writeTwice(store);
        EXPECT_EQ(told, QStringList{SettingsStore::StoreFilePath(dir.path(), kProductTitle)});
    }

    // The counterpart: on a root that can be written to, the same two writes must not call the
    // handler.
    SettingsStore writable(root());
    int told = 0;
    writable.SetWriteFailureHandler([&](const QString&) { ++told; });
    writeTwice(writable);
    EXPECT_EQ(told, 0);
}

// Writes the store once, then gives a store on it two writes, each synced, after `block` made it unwritable: the
// failure is told once, with the path, and nothing reaches the file.
class UnwritableStoreTest : public StoreFixture {
protected:
    // File and folder must exist before a test takes the write permission away; closing the store
    // at the end puts the first value on disk.
    void writeOnce()
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
        SettingsStore store(root());
        store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
    }

    // Opens a store of its own. A failure is told once per store, so a test can call this again
    // after changing what blocks the writing and expect to be told anew.
    void expectToldOnce()
    {
        SettingsStore store(root());
        QStringList told;
        store.SetWriteFailureHandler([&](const QString& path) { told.append(path); });
        for (const char* value : {"1", "2"}) {
            store.Write(kProductTitle, kSection, QStringLiteral("MainGridLine"), QLatin1String(value));
            store.Sync();
        }
        EXPECT_EQ(told, QStringList{storeFile()});
        EXPECT_FALSE(onDisk().contains(QStringLiteral("MainGridLine")));
    }
};

TEST_F(UnwritableStoreTest, aReadOnlyDiskIsToldOnce)
{
    const SmallDisk disk(root());
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error().toStdString();
    writeOnce();
    // After writeOnce(), which still needs a disk that can be written to.
    ASSERT_TRUE(disk.makeReadOnly());
    expectToldOnce();
}

TEST_F(UnwritableStoreTest, aReadOnlyFileOrFolderIsToldOnce)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, whom the mode of a file or folder does not stop";
    writeOnce();
    const QString folder = QFileInfo(storeFile()).path();
    // The folder stays writable here, so the file's own mode is the sole obstacle. A store that
    // replaced the file by renaming a new one over it would get past that mode.
    ASSERT_TRUE(QFile::setPermissions(storeFile(), QFile::ReadOwner));
    {
        SCOPED_TRACE("read-only file");
        expectToldOnce();
    }
    // The file gets its write permission back, so that in the second part the folder alone stands
    // in the way.
    ASSERT_TRUE(QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner));
    // The execute permission stays, because without it the file in the folder could not be reached
    // even for reading.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        SCOPED_TRACE("read-only folder");
        expectToldOnce();
    }
    // Without write permission on the folder its file could not be deleted when the temporary root
    // is cleaned up.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST_F(SettingsStoreTest, aSettingsFileOfExactly1MiBIsStillRead)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray start = QByteArrayLiteral("[Settings]\nAboutAppVersion=Ver 2.11\n[Padding]\nx=");
    // The filler takes what the start and the final line end leave over: start + (limit - start -
    // 1) + 1 is exactly the limit. It sits in a section of its own, away from the value that is
    // read.
    file.write(start + QByteArray(kMaxStoreFileBytes - start.size() - 1, 'x') + '\n');
    file.close();
    ASSERT_EQ(file.size(), kMaxStoreFileBytes);
    SettingsStore store(root());
    // The limit itself is still allowed; the case above that is set aside has one byte more.
    EXPECT_EQ(store.Open(kProductTitle), std::nullopt);
    EXPECT_EQ(store.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
}

TEST_F(SettingsStoreTest, deleteSection_succeedsInAHandEditedFileThatQSettingsCannotFullyParse)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "[Pos" lacks its closing bracket, which QSettings reports as a format error while the
    // section before it is still readable.
    file.write("[Settings]\nAboutAppVersion=Ver 2.11\n[Pos\nLeft=10\n");
    file.close();

    SettingsStore store(root());
    // The broken line lies outside the section to delete, so it must not turn the deletion into a
    // failure.
    EXPECT_TRUE(store.DeleteSection(kProductTitle, kSection));
    EXPECT_TRUE(onDisk().isEmpty());
}

TEST_F(SettingsStoreTest, deleteSection_failsWhenTheFileCannotBeWritten)
{
    // A plain file where the store's folder belongs: nothing can be written there, not even by root.
    QFile blocker(QFileInfo(storeFile()).path());
    // Opening creates the file; nothing needs to be in it, since being there is enough to keep the
    // folder from being made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(root());
    store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));

    // The value never got to disk, yet the answer is false: a deletion that could not be written
    // must not count as done.
    EXPECT_FALSE(store.DeleteSection(kProductTitle, kSection));
}

TEST_F(SettingsStoreTest, sectionDeletedByAnotherProgram_isGoneForTheNextStart)
{
    {
        // Closes before the next store opens, so the section is on disk for it to delete.
        SettingsStore store(root());
        store.Write(kProductTitle, kSection, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 2.11"));
    }
    {
        // A separate store plays the other program; it shares nothing with the first but the root.
        SettingsStore cleaner(root());
        ASSERT_TRUE(cleaner.DeleteSection(kProductTitle, kSection));
    }
    const SettingsStore next(root());
    EXPECT_EQ(next.Read(kProductTitle, kSection, QStringLiteral("AboutAppVersion")), QString());
}

} // namespace
} // namespace kestro::test
