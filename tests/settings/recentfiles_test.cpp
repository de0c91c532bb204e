// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/recentfiles.h"

#include "platform/settingsstore.h"
#include "storefixture.h"

#include <QDir>

namespace kestro {
namespace {

// Drives RecentFiles through a SettingsStore in a temporary folder and compares the list in memory
// with the RecentFile keys in a copy of the file on disk.
class RecentFilesTest : public test::StoreFixture {
protected:
    QString file(int n) const { return QDir(root()).filePath(QStringLiteral("f%1.dat").arg(n)); }
};

TEST_F(RecentFilesTest, theNewestComesFirstOnceAndTheNinthFallsOff)
{
    SettingsStore store(root());
    RecentFiles recent(store);
    for (int n = 1; n <= 9; ++n)
        recent.add(file(n));
    // This path cleans to f5.dat, which is in the list already, so it moves to the front instead
    // of taking a second place.
    recent.add(QDir(root()).filePath(QStringLiteral("sub/../f5.dat")));
    const QStringList expected{file(5), file(9), file(8), file(7), file(6), file(4), file(3), file(2)};
    EXPECT_EQ(recent.paths(), expected);
    EXPECT_EQ(onDisk().value(QStringLiteral("RecentFile1")), file(5));
    EXPECT_EQ(onDisk().value(QStringLiteral("RecentFile8")), file(2));

    // Later paths move up one key: f8 goes from RecentFile3 to RecentFile2, and RecentFile8 must
    // no longer hold f2.
    recent.remove(file(9));
    EXPECT_EQ(onDisk().value(QStringLiteral("RecentFile2")), file(8));
    EXPECT_EQ(onDisk().value(QStringLiteral("RecentFile8")), QString());
    RecentFiles reread(store);
    reread.read();
    EXPECT_EQ(reread.paths(), recent.paths());
}

TEST_F(RecentFilesTest, readingAnEmptyStoreWritesNothing)
{
    SettingsStore store(root());
    RecentFiles recent(store);
    recent.read();
    EXPECT_TRUE(recent.paths().isEmpty());
    store.Sync();
    EXPECT_TRUE(onDisk().isEmpty());
}

} // namespace
} // namespace kestro
