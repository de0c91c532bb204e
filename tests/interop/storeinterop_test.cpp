#include "document/labeldocument.h"
#include "cleaner/settingsstore.h"
#include "settings/appsettings.h"
#include "settings/settingsstore.h"
#include "support/fakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The two programs share nothing but the settings store; each finds it by its own copy of the location rule.
namespace {

const QString kApplication = QStringLiteral("Velmora for Win");
const QString kSection = QStringLiteral("Settings");

TEST(StoreInterop, theCompanionToolFindsAndDeletesWhatTheProgramStored)
{
    QTemporaryDir root;
    kestro::test::FixedScreen screen;
    {
        kestro::SettingsStore store(root.path());
        kestro::AppSettings settings;
        kestro::LabelDocument document;
        kestro::FirstRunCheck(store, settings, document, screen);
    }
    purgella::SettingsStore tool(root.path());
    EXPECT_EQ(tool.Location(kApplication), kestro::SettingsStore::StoreFilePath(root.path(), kApplication));
    EXPECT_EQ(tool.Read(kApplication, kSection, QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
    ASSERT_TRUE(tool.DeleteSection(kApplication, kSection));

    kestro::SettingsStore store(root.path());
    EXPECT_TRUE(store.Read(kApplication, kSection, QStringLiteral("AboutAppVersion")).isEmpty());
    kestro::AppSettings settings;
    settings.ZoomType = 3;
    kestro::LabelDocument document;
    kestro::FirstRunCheck(store, settings, document, screen);
    EXPECT_EQ(settings.ZoomType, 1) << "the next start is a first start";
    EXPECT_EQ(store.Read(kApplication, kSection, QStringLiteral("MainPos")), QStringLiteral("6202.5,4545,6000,7000"));
}

} // namespace
