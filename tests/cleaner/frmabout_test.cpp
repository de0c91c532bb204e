// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmabout.h"

#include "cleaner/frmmain.h"
#include "platform/dialogplacement.h"
#include "platform/settingsstore.h"
#include "printers.h"
#include "support/scriptedmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace purgella;
using kestro::SettingsStore;

// Checks the About box first on its own and then as the main window opens it. The first two tests
// build frmAbout directly over a plain QWidget and look at its contents and at the ways to close
// it. The last one goes through the help menu of a real frmMain and examines the modal box from a
// timer callback. Controls are looked up by object name, so those names are part of what the tests
// rely on.
TEST(FrmAbout, showsNameVersionNoticeAndIcon)
{
    QWidget owner;
    frmAbout box(&owner);
    EXPECT_EQ(box.windowTitle(), "Purgella for Win のバージョン情報");
    EXPECT_EQ(box.findChild<QLabel*>("lblAppname")->text(), "Purgella for Win");
    EXPECT_EQ(box.findChild<QLabel*>("lblAppVersion")->text(), "Ver 1.02");
    EXPECT_TRUE(box.findChild<QLabel*>("lblCopyright")->text().contains("(GPL-3.0-or-later)"));
    EXPECT_EQ(box.findChild<QLabel*>("ImgAboutIcon")->pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(box.findChild<QPushButton*>("cmdOk")->isDefault());
    EXPECT_EQ(box.findChild<QPushButton*>("cmdOk")->text(), "OK");
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST(FrmAbout, okEnterAndEscCloseIt)
{
    QWidget owner;
    frmAbout box(&owner);
    const std::function<void()> ways[] = {
        [&] { box.findChild<QPushButton*>("cmdOk")->click(); },
        [&] { QTest::keyClick(&box, Qt::Key_Return); },
        [&] { QTest::keyClick(&box, Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        // The same box is shown again for each way; without this it would still be hidden from the
        // previous pass and the check below would prove nothing.
        box.show();
        way();
        EXPECT_FALSE(box.isVisible());
    }
}

// The help menu opens the box modally, centred over the window that is partly off the screen and pulled back on.
TEST(FrmAbout, opensFromTheHelpMenuCentredOverTheWindowAndOnTheScreen)
{
    QTemporaryDir root;
    SettingsStore store(root.path());
    kestro::test::ScriptedMessageBox messages;
    frmMain window(store, messages);
    window.show();
    const QRect screen = window.screen()->geometry();
    // Leaves the window's left edge 100 pixels short of the screen's last column, so that the rest
    // of it hangs off the right side.
    window.move(screen.right() - 100, screen.top() + 40);

    QRect opened;
    QString caption;
    // trigger() does not return while the modal box is open, so the inspection is queued
    // beforehand and runs in the box's own event loop. The Esc at its end is what lets trigger()
    // return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        opened = box->frameGeometry();
        caption = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    window.findChild<QAction*>("mnuHelpAbout")->trigger();

    EXPECT_EQ(caption, "Purgella for Win のバージョン情報");
    const QRect owner = window.frameGeometry();
    // CentreOverOwner is given coordinates relative to the screen's corner, so that corner is
    // subtracted here and added back in the comparison.
    const kestro::WindowPosition centred =
        kestro::CentreOverOwner(owner.left() - screen.left(), owner.top() - screen.top(), owner.width(), owner.height(),
                                opened.width(), opened.height(), screen.width(), screen.height());
    EXPECT_EQ(opened.topLeft(), screen.topLeft() + QPoint(qRound(centred.left), qRound(centred.top)));
    EXPECT_EQ(opened.right(), screen.right());
    EXPECT_TRUE(messages.shown.isEmpty());
}
