// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace kestro {

// Gives a widget that Qt would expose as a mere panel or text the role a screen reader should announce. A widget
// with a clicked() signal also gets the press action, which emits it; a label's shown text follows its accessible
// name, so a cell that shows a value is announced with it.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A part of a widget that has no widget of its own (a tab of a strip, a position of a sheet) for a screen reader:
// a childless element of its owner that can be pressed. A subclass says what it is (isValid, role, text, state),
// where it stands (rect, through GlobalRect) and what pressing it does.
class AccessiblePart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessiblePart(QWidget* owner);

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual void press() = 0;
    // `inOwner`, a rectangle in the owner's coordinates, on the screen.
    QRect GlobalRect(const QRect& inOwner) const;

private:
    QPointer<QWidget> m_owner;
};

} // namespace kestro
