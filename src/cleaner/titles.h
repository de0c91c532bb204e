// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace purgella {

// The product title on the tool's windows and questions, and the program's own title on its other message boxes.
inline const QString ProductTitle = QStringLiteral("Purgella for Win");
inline const QString ProgramTitle = QStringLiteral("Purgella");
// The version in the About box and --version.
inline const QString VersionText = QStringLiteral("Ver 1.02");

} // namespace purgella
