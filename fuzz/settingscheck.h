// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/numbertext.h"
#include "check.h"
#include "document/labeldocument.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"

// Every code the settings readers hand on is one the program can show: the window state and zoom within their
// menus, each line option within its list (as the readers' own range check accepts it), and the one set of item
// settings of a legacy file on every position.
inline void CheckCodesInRange(const kestro::AppSettings& settings, const kestro::LabelDocument& document)
{
    using namespace kestro;
    KESTRO_CHECK(settings.MainWindowState >= 0 && settings.MainWindowState <= 2);
    KESTRO_CHECK(settings.ZoomType >= 0 && settings.ZoomType <= 3);
    for (const SheetOption option : kSheetOptions) {
        SheetOptions copy = document.Options;
        KESTRO_CHECK(SetSheetOptionFromText(copy, option, FormatInteger(SheetOptionField(document.Options, option))));
    }
}
