// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

class QToolBar;

namespace kestro {

// The toolbar's pictures, drawn in code at 16 × 16 and 32 × 32, by image key: "NewFile", "OpenFile", "SaveFile",
// "Input", "Item", "Correct", "Print", "Help". An unknown key gives a null icon.
QIcon ToolbarIcon(const QString& key);

// A toolbar button that shows its own picture for a command's action: a picture on the action itself would widen
// every menu that holds it by a column of icons.
class ToolbarButton : public QToolButton {
public:
    ToolbarButton(const QIcon& picture, QToolBar* toolbar);
    void setCommand(QAction* action);

protected:
    // A change of the action (enabled, caption) brings the action's own, empty picture back.
    void actionEvent(QActionEvent* event) override;

private:
    QIcon m_picture;
};

} // namespace kestro
