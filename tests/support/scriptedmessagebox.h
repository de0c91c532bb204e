#pragma once

#include "platform/messagebox.h"

#include <QList>

namespace kestro::test {

// Answers message boxes from a queue and records every box shown. An empty queue answers Ok or Cancel.
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString text;
        QString title;
        MessageButtons buttons;
        MessageIcon icon;
        int busyDepth; // how many busy-pointer guards were open (under a BusyProbe)
    };

    void answer(MessageAnswer next) { m_answers.append(next); }
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons, MessageIcon icon) override;

    QList<Shown> shown;

private:
    QList<MessageAnswer> m_answers;
};

} // namespace kestro::test
