#pragma once

namespace purgella {

// Maps the Windows Japanese font names the forms ask for onto the metric-compatible IPA fonts.
void InstallFontSubstitutes();

} // namespace purgella
