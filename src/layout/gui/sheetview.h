// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"
#include "document/labeldocument.h"
#include "layout/preview.h"
#include "stocks/catalogue.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <QString>

#include <functional>
#include <optional>

class QScrollBar;

namespace kestro {

class ScreenMetrics;

// A picture box: reports a double-click and the release of the right mouse button.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void doubleClicked();
    void rightButtonReleased(QPoint globalPosition);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The sheet picture: shows the persistent image the preview drew last. A redraw draws at once only the part the
// window shows; the rest is drawn as it comes into view, before it is shown, from the sheet as it was redrawn.
class PaperPicture : public PictureBox {
    Q_OBJECT
public:
    explicit PaperPicture(QWidget* parent);
    QImage image;
    QRegion drawn;                          // the part of `image` that shows the sheet of the last redraw
    std::function<void(const QRect&)> draw; // draws that sheet into a part of `image`

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The sheet to scale on a light-yellow backdrop 630 twips wider on every side, with scroll bars whose values are
// twips. The sheet picture ("picPaper") lies on the backdrop ("picForm"); both report double-clicks and the right
// button. The arrow and page keys scroll, other keys go on to the window; the mouse wheel scrolls by 300 twips a notch,
// adding up a touchpad's fractions.
class SheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // `firstSize` (twips on the screen) is the sheet's size until the first sheet of a catalogued stock is shown.
    SheetView(const ScreenMetrics& screen, SheetSize firstSize, QWidget* parent = nullptr);

    // Sizes the sheet for the document's stock, `stock` as the caller looked it up, at the view's zoom and draws the
    // part in view at once; the rest is drawn from this same document, stock and view as it is scrolled into view. A
    // stock without a catalogue entry keeps the size shown and leaves the sheet blank.
    void showSheet(const LabelDocument& document, const std::optional<Stock>& stock, const PreviewView& view);
    PaperPicture* paper() const { return m_paper; }
    // A wheel turn that reached the window outside the view scrolls the sheet all the same.
    void turnWheel(const QWheelEvent& event);

signals:
    void doubleClicked();
    void rightButtonReleased(QPoint globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollRanges();
    void placeBackdrop();
    void drawPart(const QRect& part);

    const ScreenMetrics& m_screen;
    PictureBox* m_backdrop;
    PaperPicture* m_paper;
    double m_wheelRemainder = 0; // twips not yet scrolled
    // What the sheet picture keeps from one redraw to the next, as a persistent picture does.
    struct PaperState {
        OleColor ForeColor = kSystemWindowText;
        QString FontName;
        double FontSize = 9;
    };
    // The picture's state before and after the drawing of the last redraw, and what it drew: every part of one
    // redraw starts from the same state and draws the same sheet.
    PaperState m_paperBefore;
    PaperState m_paperAfter;
    LabelDocument m_drawnDocument;
    std::optional<Stock> m_drawnStock;
    PreviewView m_drawnView;
};

} // namespace kestro
