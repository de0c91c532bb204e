// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windowsfolder.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kestro {

QString WindowsFolder()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // A failed call, or one that needs a larger buffer, reports no folder.
    if (length > 0 && length <= MAX_PATH)
        return QString::fromWCharArray(buffer, int(length));
    return {};
#else
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QLatin1String("/.wine");
    return prefix + QLatin1String("/drive_c/windows");
#endif
}

} // namespace kestro
