// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scriptedmessagebox.h"

#include "support/busyprobe.h"

#include <utility>

namespace kestro::test {

// Queues answers that show() consumes first in, first out, one per box, recording the box before
// it looks for an answer.
void ScriptedMessageBox::answer(MessageAnswer next, std::function<void()> meanwhile)
{
    m_script.append({next, std::move(meanwhile)});
}

MessageAnswer ScriptedMessageBox::show(const QString& text, const QString& title, MessageButtons buttons,
                                       MessageIcon icon)
{
    shown.append({text, title, buttons, icon, BusyProbe::depth()});
    if (m_script.isEmpty())
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    // Taken off the queue before its action runs, so a box shown by that action gets the next
    // answer.
    const Scripted next = m_script.takeFirst();
    if (next.meanwhile)
        next.meanwhile();
    return next.answer;
}

} // namespace kestro::test
