// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtmessagebox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kestro {

// Shows one modal QMessageBox per call and turns the clicked button back into a MessageAnswer.
// Each button pointer is set only if the requested set has that button, and the same pointers
// later identify the click.
MessageAnswer QtMessageBoxService::show(const QString& text, const QString& title, MessageButtons buttons,
                                        MessageIcon icon)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    QAbstractButton* ok = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        // The only button also answers Esc and the window's close button.
        box.setEscapeButton(ok);
        break;
    case MessageButtons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QCoreApplication::translate("kestro::QtMessageBoxService", "キャンセル"),
                               QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MessageButtons::YesNoCancel:
        yes =
            box.addButton(QCoreApplication::translate("kestro::QtMessageBoxService", "はい(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QCoreApplication::translate("kestro::QtMessageBoxService", "いいえ(&N)"),
                           QMessageBox::NoRole);
        cancel = box.addButton(QCoreApplication::translate("kestro::QtMessageBoxService", "キャンセル"),
                               QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Enter takes OK in the two sets that have it, otherwise Yes. The cast is needed because the
    // pointers are held as QAbstractButton.
    box.setDefaultButton(qobject_cast<QPushButton*>(ok ? ok : yes));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Without the second test a null clickedButton() would equal the null pointer of an absent
    // button, so an OK box could answer Yes.
    if (clicked == yes && yes)
        return MessageAnswer::Yes;
    if (clicked == no && no)
        return MessageAnswer::No;
    if (clicked == ok && ok)
        return MessageAnswer::Ok;
    // Reached by Cancel, or when no known button was clicked. A box with OK alone has no Cancel to
    // report, so it answers Ok.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace kestro
