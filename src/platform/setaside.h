// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kestro {

// Where a damaged file is kept out of the way: its name with the time it was found damaged, and a number when that
// name is taken.
QString SetAsidePath(const QString& path);

} // namespace kestro
