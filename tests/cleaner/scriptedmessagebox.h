#pragma once

#include "cleaner/messagebox.h"

#include <QList>

#include <functional>

namespace purgella::test {

// Answers message boxes from a queue and records every box shown. An empty queue answers Ok. A scripted answer may
// carry an action that runs while the box is up, standing for whatever else happens on the machine meanwhile.
class ScriptedMessageBox : public MessageBox {
public:
    struct Shown {
        QString text;
        QString title;
        MessageButtons buttons;
        MessageIcon icon;
    };

    void Answer(MessageAnswer answer, std::function<void()> meanwhile = {});
    MessageAnswer Show(QWidget* owner, const QString& text, const QString& title, MessageButtons buttons,
                       MessageIcon icon) override;

    QList<Shown> shown;

private:
    struct Scripted {
        MessageAnswer answer;
        std::function<void()> meanwhile;
    };
    QList<Scripted> m_script;
};

} // namespace purgella::test
