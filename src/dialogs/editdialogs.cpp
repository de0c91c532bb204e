// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/editdialogs.h"

#include "document/fontstyle.h"
#include "document/labeldocument.h"
#include "layout/gui/paintersurface.h"
#include "layout/itemtext.h"
#include "platform/gui/accessiblerole.h"
#include "platform/gui/widgetplacement.h"
#include "platform/screenmetrics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolTip>

namespace kestro {

namespace {

const QColor kItemPanelColour(0xC0, 0xC0, 0xC0);
// Scroll steps in twips, 1440 to the inch; MakeItemScrollArea turns them into pixels for the
// screen in use. At 96 dots per inch, 300 twips are 20 pixels.
constexpr int kScrollSmallChangeTwips = 300;
constexpr int kScrollLargeChangeTwips = 1500;
// Added once to the caption's width, so it covers the left and right margins together; the
// vertical padding works the same way on the font height.
constexpr int kTabPaddingX = 20; // pixels around a tab caption
constexpr int kTabPaddingY = 10;

// The label number as the tabs write it: with one leading blank from label 2 on.
QString LabelNumber(int label)
{
    return label == 1 ? QStringLiteral("1") : QStringLiteral(" ") + QString::number(label);
}

// One tab of the strip for a screen reader: named "No.k", selected when it is the strip's current one, and pressed
// to select it.
class LabelTabAccessible : public AccessiblePart {
public:
    // Holds the strip through a QPointer, because a screen reader may keep this object after the
    // widget has been destroyed.
    LabelTabAccessible(LabelTabs* tabs, int index)
        : AccessiblePart(tabs)
        , m_tabs(tabs)
        , m_index(index)
    {
    }

    // Interfaces are cached by index and survive a rebuild. After the strip shrinks from five tabs
    // to three, those for indexes 3 and 4 report themselves invalid, and become valid again if the
    // strip grows back.
    bool isValid() const override { return m_tabs && m_index < m_tabs->count(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return QString();
        if (kind == QAccessible::Name)
            return LabelTabAccessibleName(m_index + 1);
        if (kind == QAccessible::Description)
            return m_tabs->tabToolTip(m_index);
        return QString();
    }
    QRect rect() const override { return isValid() ? GlobalRect(m_tabs->tabRect(m_index)) : QRect(); }
    // Keyboard focus belongs to the strip as a whole, so a tab counts as focused only when it is
    // the selected one and the strip has the focus.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid())
            return state;
        state.selected = m_index == m_tabs->currentIndex();
        state.focused = state.selected && m_tabs->hasFocus();
        state.disabled = !m_tabs->isEnabled();
        return state;
    }

private:
    // Goes through setCurrentIndex like a click, so the page being left can refuse here as well.
    void press() override { m_tabs->setCurrentIndex(m_index); }

    QPointer<LabelTabs> m_tabs;
    int m_index;
};

// The strip as a page tab list whose children are its tabs.
class LabelTabsAccessible : public QAccessibleWidget {
public:
    explicit LabelTabsAccessible(LabelTabs* tabs)
        : QAccessibleWidget(tabs, QAccessible::PageTabList)
    {
    }
    // The tabs are not QObjects that Qt would clean up with the widget; they were registered by
    // child() and are released by id here.
    ~LabelTabsAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabs()->count(); }
    // Creates a tab's interface on first request and returns the same one afterwards. Without the
    // cache each query would register another object, and indexOfChild, which compares pointers,
    // could not recognise them.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = m_children.constFind(index); known != m_children.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* tab = new LabelTabAccessible(tabs(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    // Searches only the interfaces that child() has already handed out; anything else is not a
    // child and gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    // Screen readers pass screen coordinates, while tab rectangles are relative to the strip,
    // hence the mapping. A point beside the tabs gives null.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = tabs()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (tabs()->tabRect(i).contains(point))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return tabs()->hasFocus() ? child(tabs()->currentIndex()) : nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a LabelTabs. The map below is
    // mutable since child() is const yet fills it.
    LabelTabs* tabs() const { return static_cast<LabelTabs*>(widget()); }
    mutable QHash<int, QAccessible::Id> m_children;
};

// Qt offers objects of every class to an installed factory; null for other classes lets it go on
// to the next one.
QAccessibleInterface* LabelTabsFactory(const QString&, QObject* object)
{
    auto* tabs = qobject_cast<LabelTabs*>(object);
    return tabs ? new LabelTabsAccessible(tabs) : nullptr;
}

} // namespace

// Only the listed title bar parts are asked for, so there is no minimise or maximise button.
Qt::WindowFlags EditDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// Auto-default is off so that a button made here does not take over Enter merely by having the
// focus.
QPushButton* MakeDialogButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Links neighbours in list order: {a, b, c} sets a to b, then b to c. Starting at 1 makes an empty
// or one-element list do nothing, without an unsigned size()-1 wrapping round.
void ChainTabOrder(const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

// Here label is 1-based and item 0-based. The text is measured in the item's own font, size and
// style, and the overload taking the geometry decides. With no stock there is no edge to compare
// against, so the answer is false.
bool RunsPastLabel(const LabelDocument& document, const std::optional<Stock>& stock, int label, int item,
                   const QString& text)
{
    if (!stock)
        return false;
    const LabelItemSettings& settings = document.ItemSettings[label - 1];
    return RunsPastLabel(document, stock->geometry, label, item,
                         TextWidthTwips(settings.FontName[item], settings.FontSize[item],
                                        FontStyleIsBold(settings.FontStyle[item]),
                                        FontStyleIsItalic(settings.FontStyle[item]), text));
}

// item is 0-based: item 0 takes the first digit of the string, and item 9, beyond its nine digits,
// falls back to the ordinary number "10".
QString ItemRowCaption(int item)
{
    // The digits of the interface's language: full width in Japanese.
    const QString digits = QCoreApplication::translate("kestro::EditDialogs", "１２３４５６７８９");
    return QCoreApplication::translate("kestro::EditDialogs", "項目%1")
        .arg(item < digits.size() ? QString(digits[item]) : QString::number(item + 1));
}

// Gives "№1" for label 1 but "№ 2" for label 2, through the blank LabelNumber adds.
QString LabelTabCaption(int label)
{
    return QCoreApplication::translate("kestro::EditDialogs", "№%1").arg(LabelNumber(label));
}

QString LabelTabToolTip(int label)
{
    return QCoreApplication::translate("kestro::EditDialogs", "%1枚目のラベルの編集を行ないます.")
        .arg(LabelNumber(label));
}

// Takes the plain number without the blank, since this text is spoken and not lined up on a tab.
QString LabelTabAccessibleName(int label)
{
    return QCoreApplication::translate("kestro::EditDialogs", "No.%1").arg(label);
}

LabelTabs::LabelTabs(QWidget* parent)
    : QWidget(parent)
{
    // A function-local static runs its initialiser once, so the factory is installed a single time
    // however many strips are created.
    static const bool accessible = [] {
        QAccessible::installFactory(LabelTabsFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAccessibleName(QCoreApplication::translate("kestro::EditDialogs", "ラベル"));
    // The strip can be reached with Tab, but a click on it does not take the focus away from the
    // field being edited.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Gives the strip its one tab from the start, so the page keys below never divide by a count
    // of zero.
    rebuild(1);
    // The keys that change the page of a tabbed dialog anywhere in it, wrapping round at either end.
    const auto step = [this](int by, const QList<QKeySequence>& keys) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        // Works wherever the focus is in the window, not only on the strip.
        action->setShortcutContext(Qt::WindowShortcut);
        // Adding count() keeps the sum from going negative: with 5 tabs, back from 0 is (0-1+5)%5
        // = 4, and on from 4 is (4+1+5)%5 = 0. The count is read when the key is pressed, so later
        // rebuilds are respected. With one tab the result is the current index and nothing
        // happens.
        connect(action, &QAction::triggered, this,
                [this, by] { setCurrentIndex((m_current + by + count()) % count()); });
        addAction(action);
    };
    step(1, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    // Qt usually reports Shift+Tab as Backtab, so both spellings are needed for the one key.
    step(-1, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
}

// Returns to the first tab without asking m_leave and without emitting labelChanged. A caller must
// therefore commit the old page beforehand and load label 1 itself. A count below 1 still gives
// one tab.
void LabelTabs::rebuild(int count)
{
    m_captions.clear();
    for (int label = 1; label <= std::max(count, 1); ++label)
        m_captions.append(LabelTabCaption(label));
    m_current = 0;
    m_rects = layoutTabs(width());
    updateGeometry();
    update();
}

// The width sizeHint assumes while the strip is not yet visible, so that the dialog reserves
// enough rows before its first layout.
void LabelTabs::setRowWidth(int width)
{
    m_rowWidth = width;
    updateGeometry();
}

QString LabelTabs::tabText(int index) const
{
    return index >= 0 && index < count() ? m_captions[index] : QString();
}

QString LabelTabs::tabToolTip(int index) const
{
    return index >= 0 && index < count() ? LabelTabToolTip(index + 1) : QString();
}

// The one way to change page for clicks, keys and screen readers. An index out of range or equal
// to the current one is ignored, which the arrow keys at either end rely on.
void LabelTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    // Runs while m_current still names the old page, so what is committed belongs to the label
    // being left. A refusal leaves the selection, the painting and the listeners untouched.
    if (m_leave && m_leave() == PageCommit::Refused)
        return;
    m_current = index;
    update();
    // The tabs are not widgets, so Qt announces nothing for them by itself. The focus event is
    // sent only when the strip has the keyboard focus; otherwise the reader would be drawn away
    // from the field in use.
    if (QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(this)) {
        QAccessibleEvent selected(strip->child(index), QAccessible::Selection);
        QAccessible::updateAccessibility(&selected);
        if (hasFocus()) {
            QAccessibleEvent focused(strip->child(index), QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        }
    }
    // Emitted last, so a handler that asks for the current index gets the new one.
    emit labelChanged(index);
}

QRect LabelTabs::tabRect(int index) const
{
    return index >= 0 && index < m_rects.size() ? m_rects[index] : QRect();
}

// Tabs run left to right and wrap into further rows; every row but the last is stretched to the full width, as a
// multi-row tab strip shows them.
QList<QRect> LabelTabs::layoutTabs(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + kTabPaddingY;
    // Starts with one empty row, so rows.last() is valid from the first caption on.
    QList<QList<int>> rows(1);
    QList<int> widths;
    int used = 0;
    for (const QString& caption : m_captions) {
        const int tab = metrics.horizontalAdvance(caption) + kTabPaddingX;
        // With width 100 and four tabs of 30, the first three use 90 and the fourth would need
        // 120, so it starts a second row. The test on used keeps a tab wider than the strip from
        // leaving an empty row before it; a width of 0 means not laid out yet and puts all tabs in
        // one row.
        if (used > 0 && width > 0 && used + tab > width) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last().append(int(widths.size()));
        widths.append(tab);
        used += tab;
    }
    QList<QRect> rects(widths.size());
    for (int r = 0; r < rows.size(); ++r) {
        int natural = 0;
        for (int i : rows[r])
            natural += widths[i];
        // The row of three from that example, 90 wide, is stretched to 100: 30*100/90 gives 33 and
        // 33, and the last tab takes the remaining 34. Giving it the remainder absorbs the integer
        // rounding, so the row ends flush with the edge.
        const bool stretch = r + 1 < rows.size() && natural > 0 && width > natural;
        int left = 0;
        for (int k = 0; k < rows[r].size(); ++k) {
            const int i = rows[r][k];
            int tab = widths[i];
            if (stretch)
                tab = k + 1 == rows[r].size() ? width - left : widths[i] * width / natural;
            rects[i] = QRect(left, r * height, tab, height);
            left += tab;
        }
    }
    return rects;
}

// Height follows from how many rows the tabs wrap into at the real width, or at m_rowWidth before
// the strip is shown. The width of 0 states no preference. QRect::bottom() is the last pixel
// inside, so 1 is added: a second row 26 high ends at 51 and needs 52.
QSize LabelTabs::sizeHint() const
{
    const QList<QRect> rects = layoutTabs(width() > 0 && isVisible() ? width() : m_rowWidth);
    int bottom = fontMetrics().height() + kTabPaddingY;
    for (const QRect& rect : rects)
        bottom = std::max(bottom, rect.bottom() + 1);
    return {0, bottom};
}

// Equal to the hint, so a layout short of room does not cut off the lower rows.
QSize LabelTabs::minimumSizeHint() const
{
    return sizeHint();
}

bool LabelTabs::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < m_rects.size(); ++i)
            if (m_rects[i].contains(help->pos())) {
                // Passing the tab's rectangle makes the tip disappear once the pointer leaves that
                // tab.
                QToolTip::showText(help->globalPos(), tabToolTip(i), this, m_rects[i]);
                return true;
            }
        // Between or beside tabs an earlier tip is taken down.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void LabelTabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < m_rects.size(); ++i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = m_rects[i];
        option.text = m_captions[i];
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        // initFrom copies the focus state of the whole strip, which would put a focus frame on
        // every tab. Both flags are cleared and set again for the current tab only.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (i == m_current) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        }
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
}

// Tabs do not overlap, so at most one matches; a click to the right of a short last row changes
// nothing.
void LabelTabs::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(event->position().toPoint()))
            setCurrentIndex(i);
}

// Unlike the Ctrl keys, the arrows stop at the ends: Left on tab 0 asks for -1, which
// setCurrentIndex ignores. The key counts as handled even then.
void LabelTabs::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        setCurrentIndex(m_current + (event->key() == Qt::Key_Left ? -1 : 1));
        return;
    }
    QWidget::keyPressEvent(event);
}

// The width decides the number of rows and so the height wanted. The rectangles are redone first,
// as painting and hit testing use them. The layout is told only if the height differs, which lets
// the exchange settle instead of repeating at each resize.
void LabelTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_rects = layoutTabs(width());
    if (sizeHint().height() != height())
        updateGeometry();
}

QScrollArea* MakeItemScrollArea(QWidget* parent, QWidget* panel, const ScreenMetrics& screen)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("picItem"));
    area->setAccessibleName(QCoreApplication::translate("kestro::EditDialogs", "項目の一覧"));
    // The panel is resized to the viewport's width, so only vertical scrolling is offered. The
    // vertical bar is always shown, which keeps that width the same whether or not the rows fit.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->verticalScrollBar()->setObjectName(QStringLiteral("vscItem"));
    panel->setObjectName(QStringLiteral("picItemScroll"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kItemPanelColour);
    panel->setPalette(palette);
    // The scroll area takes ownership of the panel here and deletes it along with itself.
    area->setWidget(panel);
    area->setWidgetResizable(true);
    area->verticalScrollBar()->setSingleStep(screen.pixelsY(kScrollSmallChangeTwips));
    area->verticalScrollBar()->setPageStep(screen.pixelsY(kScrollLargeChangeTwips));
    return area;
}

// The remembered corner is in twips and is converted to pixels for the present screen; the owner
// is passed along with it for the placement.
void MoveToRememberedPosition(QWidget& dialog, float left, float top, const ScreenMetrics& screen)
{
    const QPoint corner = screen.pixelPoint(left, top);
    MoveWindowOnScreen(dialog, dialog.parentWidget(), corner.x(), corner.y());
}

// The reverse of MoveToRememberedPosition. When no corner is reported, left and top keep their
// earlier values, so the last known position is not overwritten.
void RememberPosition(const QWidget& dialog, float& left, float& top, const ScreenMetrics& screen)
{
    if (const std::optional<QPoint> corner = ReportedWindowCorner(dialog)) {
        left = float(screen.twipsX(corner->x()));
        top = float(screen.twipsY(corner->y()));
    }
}

} // namespace kestro
