// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kestro {

// The user's own label stocks are kept in a file of their own beside the settings: "<root>/Velmora for Win/
// stocks.xml" under a folder root; where the settings are in the registry, under the user's local application data.
// Both programs find it by this rule: Kestro-V reads and writes it, Purgella leaves it alone.
QString StocksFilePath(const QString& configRoot);

} // namespace kestro
