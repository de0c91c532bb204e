// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

class QWidget;

namespace kestro {

// Gives a widget that Qt would expose as a mere panel or text the role a screen reader should announce. A widget
// with a clicked() signal also gets the press action, which emits it; a label's shown text follows its accessible
// name, so a cell that shows a value is announced with it.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace kestro
