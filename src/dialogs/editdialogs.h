// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/frmdiskread.h"
#include "stocks/catalogue.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QPushButton;
class QScrollArea;
class QWidget;

namespace kestro {

struct AppSettings;
struct LabelDocument;
struct WorkingCopies;
class CaptionSink;
class ChooserService;
class HelpViewer;
class MessageBoxService;
class ScreenMetrics;
class SettingsStore;
class StockCatalogue;

// What the editing dialogs reach: the main window's document, working copies and settings, the platform, and the
// main window's redraw, position correction and disk reading commands.
struct EditDialogServices {
    LabelDocument& document;
    WorkingCopies& working;
    CaptionSink& caption;
    AppSettings& settings;
    SettingsStore& store;
    const StockCatalogue& stocks;
    MessageBoxService& messages;
    ChooserService& choosers;
    HelpViewer& help;
    const ScreenMetrics& screen;
    std::function<void()> redrawPreview;
    std::function<void()> openPosCorrect;
    // The disk dialog over a label; nothing when cancelled.
    std::function<std::optional<DiskLabelOutcome>(QWidget* owner, DiskLabelTarget target)> readDisk;
};

// Window flags of the editing dialogs: fixed border, title and close box only, not in the task bar.
Qt::WindowFlags EditDialogFlags();

// A push button that does not take over the default button's Enter when it has the focus.
QPushButton* MakeDialogButton(const QString& text, const QString& name, QWidget* parent);

// Sets the keyboard focus order to the order of the list.
void ChainTabOrder(const std::vector<QWidget*>& widgets);

// True when item `item` (0-based) of label `label` (1-based) is printed and `text`, at the item's font and size, runs
// past its label's right edge on the sheet of `stock`, the document's; never for a stock without a catalogue entry.
bool RunsPastLabel(const LabelDocument& document, const std::optional<Stock>& stock, int label, int item,
                   const QString& text);

// The quiet mark beside a text that runs past its label: its tool tip says so.
inline QString RunsPastLabelText()
{
    return QCoreApplication::translate("kestro::EditDialogs", "はみ出し");
}
inline QString RunsPastLabelTipText()
{
    return QCoreApplication::translate("kestro::EditDialogs", "ラベルの右端をはみ出しています");
}

// "項目１" … "項目９", "項目10" for item i (0-based).
QString ItemRowCaption(int item);

// "№1", "№ 2" … and "1枚目のラベルの編集を行ないます.", " 2枚目…" for label k (1-based).
QString LabelTabCaption(int label);
QString LabelTabToolTip(int label);
// "No.1", "No.2" … as a screen reader names the tabs.
QString LabelTabAccessibleName(int label);

// What became of the page shown when it was to be stored in the working copies.
enum class PageCommit {
    Stored,
    Refused, // the user was told why; nothing was stored
};

// One tab per label, in as many rows as the width needs. A change of tab first asks the leave check; a page it
// refuses keeps the old tab selected and emits nothing.
class LabelTabs : public QWidget {
    Q_OBJECT
public:
    explicit LabelTabs(QWidget* parent);
    void setLeaveCheck(std::function<PageCommit()> leave) { m_leave = std::move(leave); }
    // Builds tabs 1 to `count` (at least one), the first selected; emits nothing.
    void rebuild(int count);
    // The width the rows are laid out for until the strip is shown at its own width.
    void setRowWidth(int width);

    int count() const { return int(m_captions.size()); }
    QString tabText(int index) const;
    QString tabToolTip(int index) const;
    int currentIndex() const { return m_current; }
    // Selects a tab as a click on it does.
    void setCurrentIndex(int index);
    // The tab's rectangle at the strip's present width.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void labelChanged(int label);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QRect> layoutTabs(int width) const;

    std::function<PageCommit()> m_leave;
    QStringList m_captions;
    int m_current = 0;
    int m_rowWidth = 0;
    QList<QRect> m_rects;
};

// The scrolled item area: the viewport "picItem" shows the grey inner panel "picItemScroll" of the rows and
// scrolls it with "vscItem".
QScrollArea* MakeItemScrollArea(QWidget* parent, QWidget* panel, const ScreenMetrics& screen);

// Moves a dialog to a remembered position (twips) and keeps it on its screen.
void MoveToRememberedPosition(QWidget& dialog, float left, float top, const ScreenMetrics& screen);
// The dialog's current position, in twips; left as they are where the platform does not report it.
void RememberPosition(const QWidget& dialog, float& left, float& top, const ScreenMetrics& screen);

} // namespace kestro
