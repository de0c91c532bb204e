#pragma once

#include <QString>

namespace kestro {

// The button scheme every dialog of the program shares: "確定" applies and closes, "更新" applies and stays open,
// "ｷｬﾝｾﾙ" closes without applying, "ﾍﾙﾌﾟ" opens the dialog's help topic.
inline const QString kDecisionButtonText = QStringLiteral("確定");
inline const QString kUpdateButtonText = QStringLiteral("更新");
inline const QString kCancelButtonText = QStringLiteral("ｷｬﾝｾﾙ");
inline const QString kHelpButtonText = QStringLiteral("ﾍﾙﾌﾟ");

} // namespace kestro
