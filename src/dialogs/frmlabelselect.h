// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printjob.h"
#include "stocks/catalogue.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;

namespace kestro {

class MessageBoxService;
class SettingsStore;
class UsedSheetNotice;

// The copies last chosen in the label selection dialog, kept for the stock they were chosen on: another stock starts
// afresh with one copy.
class LabelSelectionMemory {
public:
    int copiesFor(const QString& stock) const;
    void remember(const QString& stock, int copies);

private:
    QString m_stock;
    int m_copies = 1;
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

    // `geometry` is the document's sheet; `selection` is shown first. `usedBefore` are the positions the last print
    // on the stock left used, said so with a button that gives them back. A choice is taken only once `goOn`, when
    // given, agrees to it.
    frmLabelSelect(QWidget* owner, const StockGeometry& geometry, const PrintSelection& selection,
                   const LabelPositions& usedBefore = {}, std::function<bool(const PrintSelection&)> goOn = {});

    PrintSelection selection() const;
    // The positions used before that still hold: none once the user took a new sheet.
    LabelPositions usedBefore() const;
    // What the user chose; none after Cancel.
    std::optional<Choice> choice() const { return m_choice; }

private:
    void finish(Choice choice);

    LabelSheetPicker* picSheet;
    QPushButton* cmdPrint;
    QPushButton* cmdPdf;
    QSpinBox* spnCopies;
    UsedSheetNotice* m_usedBefore;
    std::function<bool(const PrintSelection&)> m_goOn;
    std::optional<Choice> m_choice;
};

// Shows the dialog over the owner for the document's stock, `stock` as the caller looked it up, with the positions the
// store keeps as used on its last sheet marked, and the copies remembered unless it was cancelled. A choice that would
// put out no text at all is asked about first. Returns the choice with the selection and the positions used before that
// still hold; none after Cancel or for a stock without a catalogue entry. Nothing is written to the store.
struct LabelSelectChoice {
    frmLabelSelect::Choice choice;
    PrintSelection selection;
    LabelPositions usedBefore;
};
std::optional<LabelSelectChoice> OpenLabelSelectDialog(QWidget* owner, const LabelDocument& document,
                                                       const std::optional<Stock>& stock, LabelSelectionMemory& memory,
                                                       const SettingsStore& store, MessageBoxService& messages);

} // namespace kestro
