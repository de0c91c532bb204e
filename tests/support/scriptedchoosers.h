// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/choosers.h"

#include <QList>

#include <optional>

namespace kestro::test {

// Font and colour dialogs answered from queues; an empty queue cancels. Records what each dialog started with.
class ScriptedChoosers : public ChooserService {
public:
    void answerFont(const ChosenFont& font) { m_fonts.append(font); }
    void answerColour(OleColor colour) { m_colours.append(colour); }

    std::optional<ChosenFont> ChooseItemFont(const ChosenFont& start) override
    {
        fontStarts.append(start);
        if (m_fonts.isEmpty())
            return std::nullopt;
        return m_fonts.takeFirst();
    }
    bool ChooseColour(OleColor& colour) override
    {
        colourStarts.append(colour);
        if (m_colours.isEmpty())
            return false;
        colour = m_colours.takeFirst();
        return true;
    }

    QList<ChosenFont> fontStarts;
    QList<OleColor> colourStarts;

private:
    QList<ChosenFont> m_fonts;
    QList<OleColor> m_colours;
};

} // namespace kestro::test
