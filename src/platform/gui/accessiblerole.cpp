// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/accessiblerole.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace kestro {

namespace {

// Links the two halves: SetAccessibleRole stores the role under this name, and RoleFactory reads
// it back when Qt asks for an interface.
constexpr char kRoleProperty[] = "kestroAccessibleRole";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        const auto* label = qobject_cast<const QLabel*>(widget());
        // Only the name of a label that shows something is extended: the name "Total" over the
        // text "12" is read as "Total 12".
        if (kind != QAccessible::Name || !label || label->text().isEmpty())
            return own;
        return own.isEmpty() ? label->text() : own + QLatin1Char(' ') + label->text();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        // Invoking the signal by name emits it without mouse events, so whatever is connected to
        // clicked() runs. A disabled widget is not pressed here.
        if (action == pressAction() && pressable() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked");
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // Looked up by signature at run time, so a widget class needs no common base to be pressable.
    bool pressable() const { return widget()->metaObject()->indexOfSignal("clicked()") >= 0; }
};

// Returning nullptr lets Qt go on to its other factories, so widgets without the property keep
// their usual interface.
QAccessibleInterface* RoleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    return role.isValid() ? new RoleAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // The static initialiser runs once, so the factory is installed once however many widgets get
    // a role. An interface takes its role when it is created; a later change of the property does
    // not reach it.
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

AccessiblePart::AccessiblePart(QWidget* owner)
    : m_owner(owner)
{
}

QWindow* AccessiblePart::window() const
{
    // The QPointer turns null when the owner is destroyed, so a part that outlives it reports no
    // window.
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePart::parent() const
{
    return QAccessible::queryAccessibleInterface(m_owner);
}

void* AccessiblePart::interface_cast(QAccessible::InterfaceType type)
{
    // The cast is needed because the result is a void pointer: it must hold the address of the
    // action base, which differs from that of the first base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

void AccessiblePart::doAction(const QString& action)
{
    if (action == pressAction() && isValid())
        press();
}

QRect AccessiblePart::GlobalRect(const QRect& inOwner) const
{
    return m_owner ? QRect(m_owner->mapToGlobal(inOwner.topLeft()), inOwner.size()) : QRect();
}

} // namespace kestro
