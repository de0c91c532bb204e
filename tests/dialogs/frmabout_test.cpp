// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmabout.h"

#include "platform/dialogplacement.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kestro {
namespace {

// Checks the about box in two ways: built directly, to look at its texts, window flags and layout,
// and run through OpenAboutBox, to see how it closes and where it appears. OpenAboutBox returns
// only after the box has closed, so WithOpenAboutBox queues its checks first and lets them run
// inside the box's own event loop. The callback receives the visible box and has to close it.
// Child finds the controls by object name and gives null for an unknown one, which the tests
// dereference without a check.
template <typename T> T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Runs OpenAboutBox and hands the shown box to `whileOpen`, which must close it. Returns false if the box never
// appeared or did not close.
bool WithOpenAboutBox(QWidget* owner, const std::function<void(QDialog*)>& whileOpen)
{
    bool seen = false;
    // Queued before the blocking call below; with a delay of zero it fires once the modal box runs
    // its event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        whileOpen(box);
        if (box->isVisible()) {
            seen = false; // left open: fail, but let the test end
            box->reject();
        }
    });
    OpenAboutBox(owner, QStringLiteral("Ver 2.11"));
    return seen;
}

TEST(frmAbout, showsNameVersionAndNoticeUnderTheProductCaption)
{
    QWidget owner;
    frmAbout box(&owner, QStringLiteral("Ver 2.11"));
    EXPECT_EQ(box.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Velmora for Win のバージョン情報"));
    EXPECT_EQ(Child<QLabel>(&box, "lblAppname")->text(), QStringLiteral("Velmora for Win"));
    EXPECT_EQ(Child<QLabel>(&box, "lblAppVersion")->text(), QStringLiteral("Ver 2.11"));
    EXPECT_TRUE(Child<QLabel>(&box, "lblLegalNotice")->text().contains(QStringLiteral("(GPL-3.0-or-later)")));

    QLabel* icon = Child<QLabel>(&box, "ImgAboutIcon");
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_FALSE(icon->pixmap().isNull());

    QPushButton* ok = Child<QPushButton>(&box, "cmdOk");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST(frmAbout, hasAFixedBorderWithoutMinimiseOrMaximise)
{
    QWidget owner;
    frmAbout box(&owner, QStringLiteral("Ver 2.11"));
    box.show();
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // A fixed border shows as equal minimum and maximum sizes, which leave nothing to resize.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.parentWidget(), &owner);

    // The button stands at the top right, beside the texts.
    QPushButton* ok = Child<QPushButton>(&box, "cmdOk");
    QLabel* name = Child<QLabel>(&box, "lblAppname");
    QLabel* icon = Child<QLabel>(&box, "ImgAboutIcon");
    // The button begins right of the name, and its top lies above the name's bottom, so the two
    // overlap in height instead of standing one below the other.
    EXPECT_GT(ok->geometry().left(), name->geometry().right());
    EXPECT_LT(ok->geometry().top(), name->geometry().bottom());
    EXPECT_LT(icon->geometry().right(), name->geometry().left());
}

TEST(frmAbout, okEnterEscAndTheCloseBox_closeTheBox)
{
    // Return and Esc are sent to the box and not to a button, so these cases also cover the
    // dialog's own handling of the default button and of rejection.
    struct Case {
        const char* how;
        std::function<void(QDialog*)> close;
    };
    const Case cases[] = {
        {"OK", [](QDialog* box) { QTest::mouseClick(Child<QPushButton>(box, "cmdOk"), Qt::LeftButton); }},
        {"Enter", [](QDialog* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Esc", [](QDialog* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"close box", [](QDialog* box) { box->close(); }},
    };
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_TRUE(WithOpenAboutBox(&owner, c.close));
        // A box left over from one case would be taken for the next case's box.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(frmAbout, opensCentredOverTheOwnerAndWhollyOnTheScreen)
{
    struct Case {
        const char* what;
        QRect owner;
    };
    // The owners are placed relative to the primary screen, whose origin need not be 0,0. The
    // second starts 500 pixels left of the screen and is 600 wide, so its centre lies 200 pixels
    // outside; a box merely centred on it would leave the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Case cases[] = {
        {"inside", QRect(screen.left() + 40, screen.top() + 30, 600, 450)},
        {"off the top left", QRect(screen.left() - 500, screen.top() - 400, 600, 450)},
        {"off the bottom right", QRect(screen.right() - 100, screen.bottom() - 80, 600, 450)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        QRect placed;
        EXPECT_TRUE(WithOpenAboutBox(&owner, [&](QDialog* box) {
            // Read while the box is still open, as the box is out of reach once OpenAboutBox has
            // returned.
            placed = box->frameGeometry();
            box->accept();
        }));
        // The frame is asked of the window itself, since it includes the title bar and borders
        // that c.owner leaves out.
        const QRect ownerFrame = owner.frameGeometry();
        // CentreOverOwner gets the owner's position relative to the screen's corner, so the corner
        // is subtracted here and added again to the rounded result below.
        const WindowPosition expected =
            CentreOverOwner(ownerFrame.left() - screen.left(), ownerFrame.top() - screen.top(), ownerFrame.width(),
                            ownerFrame.height(), placed.width(), placed.height(), screen.width(), screen.height());
        EXPECT_EQ(placed.topLeft(), QPoint(screen.left() + qRound(expected.left), screen.top() + qRound(expected.top)));
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
    }
}

} // namespace
} // namespace kestro
