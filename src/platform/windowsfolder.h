// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kestro {

// The system's Windows folder, where the 16-bit edition kept its INI file. Elsewhere the Windows folder of the
// user's Wine prefix ($WINEPREFIX, or ~/.wine), whether or not it exists; empty only when the system names none.
QString WindowsFolder();

} // namespace kestro
