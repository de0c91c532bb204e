/*
 * Plays back the queued answers, one for each box shown.
 */
#include "scriptedmessagebox.h"

#include <utility>

namespace purgella::test {

void ScriptedMessageBox::Answer(MessageAnswer answer, std::function<void()> meanwhile)
{
    m_script.append({answer, std::move(meanwhile)});
}

MessageAnswer ScriptedMessageBox::Show(QWidget*, const QString& text, const QString& title, MessageButtons buttons,
                                       MessageIcon icon)
{
    shown.append({text, title, buttons, icon});
    if (m_script.isEmpty())
        return MessageAnswer::Ok;
    // Taken off the queue before its action runs, so the action may queue more answers. A box with
    // Ok alone cannot return Cancel, whatever was scripted.
    const Scripted next = m_script.takeFirst();
    if (next.meanwhile)
        next.meanwhile();
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : next.answer;
}

} // namespace purgella::test
