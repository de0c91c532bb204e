// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/messagebox.h"

#include <QList>

#include <functional>

namespace kestro::test {

// Answers message boxes from a queue and records every box shown; both programs' tests use it. An empty queue
// answers Ok or Cancel. A scripted answer may carry an action that runs while the box is up, standing for whatever
// else happens on the machine meanwhile.
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString text;
        QString title;
        MessageButtons buttons;
        MessageIcon icon;
        int busyDepth; // how many busy-pointer guards were open (under a BusyProbe)
    };

    void answer(MessageAnswer next, std::function<void()> meanwhile = {});
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons, MessageIcon icon) override;

    QList<Shown> shown;

private:
    struct Scripted {
        MessageAnswer answer;
        std::function<void()> meanwhile;
    };
    QList<Scripted> m_script;
};

} // namespace kestro::test
