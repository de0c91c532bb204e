// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stockslocation.h"

#include <QDir>
#include <QStandardPaths>

namespace kestro {

QString StocksFilePath(const QString& configRoot)
{
    const QString folder = QDir::isAbsolutePath(configRoot)
                               ? configRoot
                               : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/Velmora for Win/stocks.xml");
}

} // namespace kestro
