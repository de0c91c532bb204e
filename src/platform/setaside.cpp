// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/setaside.h"

#include <QDateTime>
#include <QFileInfo>

namespace kestro {

QString SetAsidePath(const QString& path)
{
    const QString stem =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = stem;
    // Names made within the same second get "-2", "-3" and so on. The symlink test catches a
    // dangling link, which exists() reports as absent.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = stem + u'-' + QString::number(n);
    return candidate;
}

} // namespace kestro
