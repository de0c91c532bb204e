#pragma once

#include <QString>

namespace kestro {

// The product title: window captions, message box titles and the settings store's application name.
inline const QString kProductTitle = QStringLiteral("Velmora for Win");

// The version text this release writes into the settings store and shows in the About box.
inline const QString kAppVersionText = QStringLiteral("Ver 2.11");

} // namespace kestro
