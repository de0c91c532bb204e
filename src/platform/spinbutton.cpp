#include "platform/spinbutton.h"

#include <QBoxLayout>
#include <QToolButton>

namespace kestro {

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
{
    const bool horizontal = orientation == Qt::Horizontal;
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* first = new QToolButton(this);
    first->setObjectName(horizontal ? QStringLiteral("Left") : QStringLiteral("Up"));
    first->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    auto* second = new QToolButton(this);
    second->setObjectName(horizontal ? QStringLiteral("Right") : QStringLiteral("Down"));
    second->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
    for (QToolButton* arrow : {first, second}) {
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
    }
    connect(first, &QToolButton::clicked, this, &SpinButton::upOrLeftPressed);
    connect(second, &QToolButton::clicked, this, &SpinButton::downOrRightPressed);
}

} // namespace kestro
