// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "settings/defaultitemsettings.h"
#include "stocks/stockcatalogue.h"

namespace kestro::test {

// The document a first start or New creates before the user registers other defaults.
inline LabelDocument BuiltInDocument()
{
    LabelDocument document;
    WorkingCopies working;
    ClearDocument(document, working);
    ApplyBuiltInItemDefaults(document);
    StockCatalogue().updateLabelCount(document);
    return document;
}

} // namespace kestro::test
