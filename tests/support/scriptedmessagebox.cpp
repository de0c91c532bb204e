#include "support/scriptedmessagebox.h"

#include "support/busyprobe.h"

namespace kestro::test {

MessageAnswer ScriptedMessageBox::show(const QString& text, const QString& title, MessageButtons buttons,
                                       MessageIcon icon)
{
    shown.append({text, title, buttons, icon, BusyProbe::depth()});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace kestro::test
