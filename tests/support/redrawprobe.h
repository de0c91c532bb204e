// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/gui/sheetview.h"

#include <QColor>
#include <QImage>

namespace kestro::test {

// Tells a redraw of the sheet from none by what the sheet picture shows: it covers the picture's image with a colour
// the preview does not draw, and a redraw paints over the part in view (or replaces the image at another size).
class RedrawProbe {
public:
    explicit RedrawProbe(PaperPicture* paper)
        : m_paper(*paper)
    {
        m_paper.image.fill(QColor(1, 2, 3));
        m_marked = m_paper.image;
    }

    bool redrawn() const { return m_paper.image != m_marked; }

private:
    PaperPicture& m_paper;
    QImage m_marked; // shares the marked pixels until the picture is drawn on
};

} // namespace kestro::test
