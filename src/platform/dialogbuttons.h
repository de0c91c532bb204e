// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

namespace kestro {

// The button scheme every dialog of the program shares: "確定" applies and closes, "更新" applies and stays open,
// "ｷｬﾝｾﾙ" closes without applying, "ﾍﾙﾌﾟ" opens the dialog's help topic.
inline QString DecisionButtonText()
{
    return QCoreApplication::translate("kestro::DialogButtons", "確定");
}
inline QString UpdateButtonText()
{
    return QCoreApplication::translate("kestro::DialogButtons", "更新");
}
inline QString CancelButtonText()
{
    return QCoreApplication::translate("kestro::DialogButtons", "ｷｬﾝｾﾙ");
}
inline QString HelpButtonText()
{
    return QCoreApplication::translate("kestro::DialogButtons", "ﾍﾙﾌﾟ");
}

} // namespace kestro
