/*
 * Turns a message request into a Qt message box, waits for it to close and reduces the result to
 * one of two answers. Icons and buttons are mapped by hand, so a new enumeration value needs its
 * own case here.
 */
#include "cleaner/messagebox.h"

#include <QMessageBox>

namespace purgella {

MessageAnswer QtMessageBox::Show(QWidget* owner, const QString& text, const QString& title, MessageButtons buttons,
                                 MessageIcon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None:
        break;
    case MessageIcon::Question:
        qtIcon = QMessageBox::Question;
        break;
    case MessageIcon::Stop:
        qtIcon = QMessageBox::Critical;
        break;
    }
    const QMessageBox::StandardButtons qtButtons =
        buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(qtIcon, title, text, qtButtons, owner);
    const int clicked = box.exec();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Esc and the close box arrive here as Cancel, because QMessageBox treats its Cancel button as
    // the escape button.
    return clicked == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace purgella
