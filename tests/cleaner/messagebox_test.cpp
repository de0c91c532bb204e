/*
 * Runs the real Qt message box and checks how the program's button and icon names appear in it and
 * which answer a key press gives. Each case is one modal round trip: a timer is queued, the box
 * opens and blocks, and the timer then records the box and presses a key so that it closes.
 */
#include "cleaner/messagebox.h"

#include "printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace purgella;

namespace {

// Holds copies, because the checks run after Show has returned and the box has closed.
struct Seen {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows a real box and, once it is up, records it and presses the key.
MessageAnswer ShowAndPress(MessageButtons buttons, MessageIcon icon, Qt::Key key, Seen& seen)
{
    // Must be queued before Show, which blocks until the box is answered; the timer fires inside
    // the box's own event loop. Capturing by reference works because this function is still
    // waiting meanwhile.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        QTest::keyClick(box, key);
    });
    QtMessageBox messages;
    return messages.Show(nullptr, QStringLiteral("本文"), QStringLiteral("Purgella"), buttons, icon);
}

} // namespace

TEST(QtMessageBox, showsTheNamedButtonsAndIconAndReportsTheAnswer)
{
    // Escape on a box with Ok alone still answers Ok, since QMessageBox treats a single button as
    // its escape button.
    const struct {
        MessageButtons buttons;
        MessageIcon icon;
        Qt::Key key;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButtons shownButtons;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, MessageIcon::None, Qt::Key_Return, QMessageBox::NoIcon, QMessageBox::Ok,
         MessageAnswer::Ok},
        {MessageButtons::Ok, MessageIcon::Stop, Qt::Key_Escape, QMessageBox::Critical, QMessageBox::Ok,
         MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Question, Qt::Key_Return, QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Cancel, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Question, Qt::Key_Escape, QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Cancel, MessageAnswer::Cancel},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(ShowAndPress(c.buttons, c.icon, c.key, seen), c.answer);
        EXPECT_EQ(seen.text, "本文");
        EXPECT_EQ(seen.title, "Purgella");
        EXPECT_EQ(seen.icon, c.shownIcon);
        EXPECT_EQ(seen.buttons, c.shownButtons);
    }
}
