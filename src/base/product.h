// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/version.h"

#include <QString>

namespace kestro {

// The product title: window captions, message box titles and the settings store's application name.
inline const QString kProductTitle = QStringLiteral("Velmora for Win");

} // namespace kestro
