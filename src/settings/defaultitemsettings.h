#pragma once

#include "app/labeldocument.h"

namespace kestro {

// The stock a new document starts on until the user registers other defaults.
inline const QString kBuiltInLabelStyle = QStringLiteral("エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)");
inline const QString kBuiltInFontName = QStringLiteral("ＭＳ Ｐゴシック");

// Sets the label stock, all 30 positions' item settings and the four line options to the built-in values; texts,
// position correction and label count are left alone.
void ApplyBuiltInItemDefaults(LabelDocument& document);

} // namespace kestro
