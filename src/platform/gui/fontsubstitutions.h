// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// Maps the Windows Japanese font names that label files and settings carry onto the metric-compatible IPA fonts,
// so that sheets lay out as they do on Windows. Call once after the application object exists.
void InstallJapaneseFontSubstitutions();

} // namespace kestro
