// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace purgella {

// The program's 32 × 32 picture: a label sheet struck out, drawn here so the tool needs no resource file.
QPixmap AppPixmap();
QIcon AppIcon();

} // namespace purgella
