// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zoommenu.h"

#include <QCoreApplication>
#include <QMenu>

namespace kestro {

namespace {

// Texts of the main window's menus.
constexpr const char* kZoomCaptions[kZoomTypeCount] = {
    QT_TRANSLATE_NOOP("kestro::frmMain", " 50㌫(&1)"), QT_TRANSLATE_NOOP("kestro::frmMain", " 75㌫(&2)"),
    QT_TRANSLATE_NOOP("kestro::frmMain", "100㌫(&3)"), QT_TRANSLATE_NOOP("kestro::frmMain", "200㌫(&4)")};
// In the same order as the menu bar's captions, since both menus report an item's position as the
// zoom's index.
constexpr const char* kPopupZoomCaptions[kZoomTypeCount] = {
    QT_TRANSLATE_NOOP("kestro::frmMain", "50㌫"), QT_TRANSLATE_NOOP("kestro::frmMain", "75㌫"),
    QT_TRANSLATE_NOOP("kestro::frmMain", "100㌫"), QT_TRANSLATE_NOOP("kestro::frmMain", "200㌫")};

QString ZoomMenuText()
{
    return QCoreApplication::translate("kestro::frmMain", "倍率の設定(&Z)");
}

// The context must be the one the captions are marked with, or their translations would not be
// found.
QString Translated(const char* text)
{
    return QCoreApplication::translate("kestro::frmMain", text);
}

} // namespace

// Must run before check or checked, which use the items stored here without testing for null.
void ZoomMenus::addTo(QMenu* menu, const std::function<void(int index)>& chosen)
{
    QMenu* zoom = menu->addMenu(ZoomMenuText());
    zoom->setObjectName(QStringLiteral("mnuOtherZoom"));
    for (int index = 0; index < kZoomTypeCount; ++index) {
        QAction* item = zoom->addAction(Translated(kZoomCaptions[index]));
        item->setObjectName(QStringLiteral("mnuOtherZoomItem%1").arg(index));
        // Qt numbers the function keys in sequence, so index 3 gives F8.
        item->setShortcut(QKeySequence(Qt::Key_F5 + index));
        // The callback is copied into the connection, so whatever it refers to must outlive the
        // item.
        QObject::connect(item, &QAction::triggered, item, [chosen, index] { chosen(index); });
        m_items[index] = item;
    }
}

// These items are not stored, so check and checked concern the menu bar's alone.
void ZoomMenus::addHiddenTo(QMenu* popup, const std::function<void(int index)>& chosen) const
{
    QMenu* zoom = popup->addMenu(ZoomMenuText());
    zoom->setObjectName(QStringLiteral("mnuPM_PeperZoom"));
    zoom->menuAction()->setVisible(false);
    for (int index = 0; index < kZoomTypeCount; ++index) {
        QAction* item = zoom->addAction(Translated(kPopupZoomCaptions[index]));
        item->setObjectName(QStringLiteral("mnuPM_PeperZoomItem%1").arg(index));
        QObject::connect(item, &QAction::triggered, item, [chosen, index] { chosen(index); });
    }
}

void ZoomMenus::check(int index)
{
    if (index < 0 || index >= kZoomTypeCount)
        return;
    for (int i = 0; i < kZoomTypeCount; ++i) {
        // Checkable comes first because Qt ignores setChecked(true) on an action that is not
        // checkable.
        m_items[i]->setCheckable(i == index);
        m_items[i]->setChecked(i == index);
    }
}

// Choosing the item already checked makes Qt uncheck it; until check is called again, `current` is
// the answer.
int ZoomMenus::checked(int current) const
{
    for (int i = 0; i < kZoomTypeCount; ++i) {
        if (m_items[i]->isChecked())
            return i;
    }
    return current;
}

} // namespace kestro
