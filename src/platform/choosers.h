// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"

#include <QString>

#include <optional>

namespace kestro {

// A font as the platform's font dialog carries it. Without a style the dialog keeps the bold and italic switches
// of its previous use.
struct ChosenFont {
    QString name;
    double size = 0; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
};

// The platform's modal font and colour dialogs. Tests answer them by script.
class ChooserService {
public:
    virtual ~ChooserService() = default;
    // The font dialog titled "フォントの指定", started on `start`; nothing when the user cancelled. A chosen font
    // always carries both switches.
    virtual std::optional<ChosenFont> ChooseItemFont(const ChosenFont& start) = 0;
    // The colour dialog titled "色の設定" with `colour` preselected. True and `colour` the chosen one when the user
    // confirmed; false with `colour` unchanged otherwise.
    virtual bool ChooseColour(OleColor& colour) = 0;
};

} // namespace kestro
