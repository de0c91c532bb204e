// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmmain.h"
#include "document/labeldocument.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "support/fakes.h"
#include "support/scriptedmessagebox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The two programs share nothing but the settings store.
namespace {

const QString kApplication = QStringLiteral("Velmora for Win");
const QString kSection = QStringLiteral("Settings");

TEST(StoreInterop, theCompanionToolDeletesWhatTheProgramStoredAndTheNextStartIsAFirstStart)
{
    // The directory outlives the three stores opened on it in turn. Each store is gone before the
    // next one opens, so what the blocks pass on goes through this path.
    QTemporaryDir root;
    kestro::test::FixedScreen screen;
    {
        kestro::SettingsStore store(root.path());
        kestro::AppSettings settings;
        kestro::LabelDocument document;
        kestro::FirstRunCheck(store, settings, document, screen);
        store.Write(kApplication, kSection, QStringLiteral("MainViewZoomType"), QStringLiteral("3"));
    }
    {
        kestro::SettingsStore store(root.path());
        kestro::test::ScriptedMessageBox messages;
        purgella::frmMain tool(store, messages);
        auto* list = tool.findChild<QComboBox*>(QStringLiteral("cmbAppName"));
        list->setCurrentIndex(list->findText(kApplication));
        // The answer must be queued before the click, because click() runs the connected slots
        // before it returns and both messages have been shown by then.
        messages.answer(kestro::MessageAnswer::Ok);
        tool.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
        // This is an assertion because shown[1] is read next.
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("レジストリから Velmora for Win の設定情報を削除しました．"));
    }

    kestro::SettingsStore store(root.path());
    EXPECT_TRUE(store.Read(kApplication, kSection, QStringLiteral("AboutAppVersion")).isEmpty());
    kestro::AppSettings settings;
    // Starting from 3 makes the 1 expected below the work of FirstRunCheck, not a value that was
    // already there.
    settings.ZoomType = 3;
    kestro::LabelDocument document;
    kestro::FirstRunCheck(store, settings, document, screen);
    EXPECT_EQ(settings.ZoomType, 1) << "the next start is a first start";
    // FirstRunCheck writes the window position to the store itself. FixedScreen keeps the numbers
    // the same on every machine.
    EXPECT_EQ(store.Read(kApplication, kSection, QStringLiteral("MainPos")), QStringLiteral("6202.5,4545,6000,7000"));
}

} // namespace
