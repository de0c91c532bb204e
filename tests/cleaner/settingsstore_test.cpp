/*
 * Checks reading and deleting against real INI files in a temporary folder. The tests write a
 * store as raw text, go through the store class, then look at the folder or the remaining sections
 * with separate helpers, so the class is not judged by its own reading alone. Missing files and
 * sections count as normal cases; a store that cannot be opened is the failure case.
 */
#include "printers.h"
#include "storefiles.h"

#include "cleaner/settingsstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace purgella;
using namespace purgella::test;

namespace {

const QString Velmora = QStringLiteral("Velmora for Win");

// PosCorrect is left unquoted on purpose to the test: QSettings parses 0,0 as a list of two
// strings, and Read still has to return the text "0,0".
const QByteArray VelmoraStore = "[Settings]\n"
                                "AboutAppVersion=Ver 2.11\n"
                                "MainPos=\"6202.5,4545,6000,7000\"\n"
                                "PosCorrect=0,0\n"
                                "MainGridLineSpase=10\n";

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    SettingsStore store{root.path()};
};

} // namespace

TEST_F(SettingsStoreTest, readReturnsTheStoredTextAndEmptyForAnythingMissing)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    const struct {
        QString application;
        QString section;
        QString key;
        QString expected;
    } cases[] = {
        {Velmora, "Settings", "AboutAppVersion", "Ver 2.11"}, {Velmora, "Settings", "MainPos", "6202.5,4545,6000,7000"},
        {Velmora, "Settings", "PosCorrect", "0,0"},           {Velmora, "Settings", "NoSuchKey", ""},
        {Velmora, "Control", "AboutAppVersion", ""},          {"Panthex for Win", "Settings", "AboutAppVersion", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.Read(c.application, c.section, c.key), c.expected)
            << c.application.toStdString() << " " << c.section.toStdString() << " " << c.key.toStdString();
}

TEST_F(SettingsStoreTest, readingAndDeletingOnAFreshMachineCreateNothing)
{
    EXPECT_EQ(store.Read(Velmora, "Settings", "AboutAppVersion"), QString());
    // Deleting what is not there counts as success, and must not leave an empty file behind.
    EXPECT_TRUE(store.DeleteSection(Velmora, "Settings"));
    EXPECT_EQ(EntriesOf(root.path()), QStringList());
}

TEST_F(SettingsStoreTest, deleteSectionRemovesThatSectionOnly)
{
    WriteStoreText(root.path(), "Quorvane for Win",
                   "[Control]\nAboutAppVersion=Ver 3.0\n[Pos]\nMain=1,2\n[Recent]\nFile1=a.dat\n");
    EXPECT_TRUE(store.DeleteSection("Quorvane for Win", "Control"));
    EXPECT_EQ(StoredSections(root.path(), "Quorvane for Win"), QStringList({"Pos", "Recent"}));
    EXPECT_EQ(store.Read("Quorvane for Win", "Pos", "Main"), "1,2");
}

// Running as root, no permission bit stops a write, so the store is made unusable another way: a folder where the
// INI file belongs, which QSettings refuses to open for anyone.
TEST_F(SettingsStoreTest, deleteSectionFailsWhenTheStoreCannotBeOpened)
{
    ASSERT_TRUE(QDir(root.path()).mkpath(StoreFile(root.path(), Velmora)));
    EXPECT_FALSE(store.DeleteSection(Velmora, "Settings"));
    EXPECT_EQ(store.Read(Velmora, "Settings", "AboutAppVersion"), QString());
}

TEST(SettingsStoreLocation, defaultRootIsTheUsersConfigFolder)
{
    QTemporaryDir config;
    // The variable belongs to the whole process, so it has to be put back or later tests would use
    // this temporary folder.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    WriteStoreText(config.path(), Velmora, VelmoraStore);
    EXPECT_EQ(SettingsStore().Read(Velmora, "Settings", "AboutAppVersion"), "Ver 2.11");
    EXPECT_EQ(SettingsStore().Location(Velmora), StoreFile(config.path(), Velmora));
    // A null array means the variable was not set, which differs from set but empty; each state is
    // restored as it was.
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}
