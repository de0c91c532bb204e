#include "dialogs/editdialogs.h"

#include "base/cp932.h"
#include "platform/dialogplacement.h"
#include "platform/screenmetrics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace kestro {

namespace {

const QString kTabToolTipTail = QStringLiteral("枚目のラベルの編集を行ないます.");
const QColor kItemPanelColour(0xC0, 0xC0, 0xC0);
constexpr int kScrollSmallChangeTwips = 300;
constexpr int kScrollLargeChangeTwips = 1500;
constexpr int kTwipsPerPixel = 15;

// The label number as the tabs write it: with one leading blank from label 2 on.
QString LabelNumber(int label)
{
    return label == 1 ? QStringLiteral("1") : QStringLiteral(" ") + QString::number(label);
}

const QScreen* ScreenOf(const QWidget* widget)
{
    return widget ? widget->screen() : QGuiApplication::primaryScreen();
}

// Until the dialog is shown its frame is unknown; the owner's frame under the same window manager is the best
// estimate of it.
QSize EstimatedFrameSize(const QWidget& dialog, const QWidget* owner)
{
    QSize size = dialog.frameGeometry().size();
    if (owner && size == dialog.size())
        size += owner->frameGeometry().size() - owner->size();
    return size;
}

} // namespace

Qt::WindowFlags EditDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QPushButton* MakeDialogButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void ChainTabOrder(const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QString ItemRowCaption(int item)
{
    static const QString kFullWidthDigits = QStringLiteral("１２３４５６７８９");
    return QStringLiteral("項目") + (item < 9 ? QString(kFullWidthDigits[item]) : QString::number(item + 1));
}

std::optional<QString> FirstUnstorableCharacter(QStringView text)
{
    if (cp932::CanEncode(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!cp932::CanEncode(character))
            return character.toString();
        i += length;
    }
    return text.toString();
}

QString LabelTabCaption(int label)
{
    return QStringLiteral("№") + LabelNumber(label);
}

QString LabelTabToolTip(int label)
{
    return LabelNumber(label) + kTabToolTipTail;
}

LabelTabs::LabelTabs(QWidget* parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QTabBar::currentChanged, this, &LabelTabs::onCurrentChanged);
}

void LabelTabs::rebuild(int count)
{
    m_quiet = true;
    while (this->count() > 1)
        removeTab(this->count() - 1);
    if (this->count() == 0)
        addTab(QString());
    for (int label = 1; label <= std::max(count, 1); ++label) {
        if (label > 1)
            addTab(QString());
        setTabText(label - 1, LabelTabCaption(label));
        setTabToolTip(label - 1, LabelTabToolTip(label));
    }
    setCurrentIndex(0);
    m_shown = 0;
    m_quiet = false;
}

QSize LabelTabs::sizeHint() const
{
    return {0, QTabBar::sizeHint().height()};
}

QSize LabelTabs::minimumSizeHint() const
{
    return {0, QTabBar::minimumSizeHint().height()};
}

void LabelTabs::onCurrentChanged(int index)
{
    if (m_quiet || index < 0 || index == m_shown)
        return;
    if (m_refuses && m_refuses()) {
        m_quiet = true;
        setCurrentIndex(m_shown);
        m_quiet = false;
        return;
    }
    m_shown = index;
    emit labelChanged(index);
}

QScrollArea* MakeItemScrollArea(QWidget* parent, QWidget* panel)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("picItem"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->verticalScrollBar()->setObjectName(QStringLiteral("vscItem"));
    panel->setObjectName(QStringLiteral("picItemScroll"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kItemPanelColour);
    panel->setPalette(palette);
    area->setWidget(panel);
    area->setWidgetResizable(true);
    area->verticalScrollBar()->setSingleStep(kScrollSmallChangeTwips / kTwipsPerPixel);
    area->verticalScrollBar()->setPageStep(kScrollLargeChangeTwips / kTwipsPerPixel);
    return area;
}

void MoveToRememberedPosition(QWidget& dialog, float left, float top, const ScreenMetrics& screen)
{
    const QScreen* display = ScreenOf(dialog.parentWidget());
    const QRect area = display ? display->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QSize size = EstimatedFrameSize(dialog, dialog.parentWidget());
    const WindowPosition kept = KeepOnScreen(std::lround(left / screen.twipsPerPixelX()) - area.left(),
                                             std::lround(top / screen.twipsPerPixelY()) - area.top(), size.width(),
                                             size.height(), area.width(), area.height());
    dialog.move(area.left() + int(std::lround(kept.left)), area.top() + int(std::lround(kept.top)));
}

void RememberPosition(const QWidget& dialog, float& left, float& top, const ScreenMetrics& screen)
{
    left = float(dialog.pos().x() * screen.twipsPerPixelX());
    top = float(dialog.pos().y() * screen.twipsPerPixelY());
}

void PlaceOverOwner(QWidget& dialog, const QWidget* owner)
{
    const QScreen* screen = ScreenOf(owner);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect ownerFrame = owner ? owner->frameGeometry() : area;
    const QSize size = EstimatedFrameSize(dialog, owner);
    // The placement works in screen coordinates from the screen's own corner, which need not be (0, 0).
    const WindowPosition pos =
        CentreOverOwner(ownerFrame.left() - area.left(), ownerFrame.top() - area.top(), ownerFrame.width(),
                        ownerFrame.height(), size.width(), size.height(), area.width(), area.height());
    dialog.move(area.left() + qRound(pos.left), area.top() + qRound(pos.top));
}

} // namespace kestro
