// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/catalogue.h"
#include "print/printjob.h"

#include <QDialog>
#include <QString>

#include <optional>

class QPushButton;
class QSpinBox;

namespace kestro {

// The choice of the label selection dialog, kept for the stock it was made on: another stock starts afresh with
// every position, once.
class LabelSelectionMemory {
public:
    PrintSelection selectionFor(const QString& stock) const;
    void remember(const QString& stock, const PrintSelection& selection);

private:
    QString m_stock;
    PrintSelection m_selection;
};

// A small picture of the sheet on which a click (or the arrow keys and the space bar) marks a position as already
// used, and another brings it back; every position says whether it is printed or used.
class LabelSheetPicker : public QWidget {
    Q_OBJECT
public:
    LabelSheetPicker(const StockGeometry& geometry, LabelPositions skipped, QWidget* parent = nullptr);

    const LabelPositions& skipped() const { return m_skipped; }
    void setSkipped(const LabelPositions& skipped);
    int current() const { return m_current; }
    // The centre of position `label` (0-based) in the widget's pixels.
    QPoint centreOf(int label) const;
    // What position `label` shows: its number and whether it is printed or already used.
    QString captionOf(int label) const;

    QSize sizeHint() const override;

signals:
    void skippedChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF rectOf(int label) const;
    void toggle(int label);

    friend class LabelPositionAccessible;
    friend class LabelSheetPickerAccessible;

    StockGeometry m_geometry;
    int m_positions;
    LabelPositions m_skipped;
    int m_current = 0;
};

// The selection dialog: which positions to print, the number of copies, and whether to print or write a PDF.
class frmLabelSelect : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Print, ExportPdf };

    // `geometry` is the document's sheet; `selection` is shown first.
    frmLabelSelect(QWidget* owner, const StockGeometry& geometry, const PrintSelection& selection);

    PrintSelection selection() const;
    // What the user chose; none after Cancel.
    std::optional<Choice> choice() const { return m_choice; }

private:
    void finish(Choice choice);

    LabelSheetPicker* picSheet;
    QPushButton* cmdPrint;
    QPushButton* cmdPdf;
    QSpinBox* spnCopies;
    std::optional<Choice> m_choice;
};

// Shows the dialog over the owner for the document's stock, remembering the choice unless it was cancelled.
// Returns the choice with the selection; none after Cancel or for a stock without a catalogue entry.
struct LabelSelectChoice {
    frmLabelSelect::Choice choice;
    PrintSelection selection;
};
std::optional<LabelSelectChoice> OpenLabelSelectDialog(QWidget* owner, const LabelDocument& document,
                                                       LabelSelectionMemory& memory);

} // namespace kestro
