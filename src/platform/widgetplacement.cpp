#include "platform/widgetplacement.h"

#include "platform/dialogplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kestro {

void PlaceOverOwner(QWidget& dialog, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect ownerFrame = owner ? owner->frameGeometry() : area;
    // Until the dialog is shown its frame is unknown; the owner's frame under the same window manager is the best
    // estimate of it.
    QSize size = dialog.frameGeometry().size();
    if (owner && size == dialog.size())
        size += owner->frameGeometry().size() - owner->size();
    // The placement works in screen coordinates from the screen's own corner, which need not be (0, 0).
    const WindowPosition pos =
        CentreOverOwner(ownerFrame.left() - area.left(), ownerFrame.top() - area.top(), ownerFrame.width(),
                        ownerFrame.height(), size.width(), size.height(), area.width(), area.height());
    dialog.move(area.left() + qRound(pos.left), area.top() + qRound(pos.top));
}

} // namespace kestro
