// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/messagebox.h"

class QWidget;

namespace kestro {

// QMessageBox with the buttons named as a Japanese Windows names them.
class QtMessageBoxService : public MessageBoxService {
public:
    explicit QtMessageBoxService(QWidget* owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget* owner) { m_owner = owner; }
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons, MessageIcon icon) override;

private:
    QWidget* m_owner;
};

} // namespace kestro
