#pragma once

#include <QIcon>
#include <QString>

namespace kestro {

// The toolbar's pictures, drawn in code at 16 × 16 and 32 × 32, by image key: "NewFile", "OpenFile", "SaveFile",
// "Input", "Item", "Correct", "Print", "Help". An unknown key gives a null icon.
QIcon ToolbarIcon(const QString& key);

} // namespace kestro
