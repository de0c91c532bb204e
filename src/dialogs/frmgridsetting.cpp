// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmgridsetting.h"

#include "dialogs/spinbutton.h"
#include "platform/choosers.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/beep.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/qtcolour.h"
#include "platform/gui/widgetplacement.h"
#include "settings/appsettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Edits whether the grid is shown, its spacing in millimetres and its colour.
// OpenGridSettingDialog fills the controls with ShowGridSetting and then calls EnableGridSetting,
// which needs the check box already set. Until the user confirms, changes live only in the widgets
// and m_colour; the spacing has no member of its own, as the text of its label is the value.
// decide then copies everything to m_context.settings, stores it, redraws the preview and closes,
// while Cancel skips all of that.
constexpr int kMaxSpacing = 100; // mm

} // namespace

// Builds and connects the controls without reading the settings, so the spacing and colour mean
// nothing until ShowGridSetting has run.
frmGridSetting::frmGridSetting(QWidget* owner, GridSettingContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_context(std::move(context))
    , chkShowGridLine(new QCheckBox(tr("グリッドを表示する"), this))
    , fraSettingGridLine(new QGroupBox(tr(" 設定 "), this))
    , lblGridLineSpase0(new QLabel(tr("間隔："), fraSettingGridLine))
    , lblGridLineSpaseField(new QLabel(fraSettingGridLine))
    , lblGridLineSpase1(new QLabel(tr("㎜"), fraSettingGridLine))
    , spnGridLineSpase(new SpinButton(Qt::Vertical, fraSettingGridLine))
    , lblGridLineColor(new QLabel(tr("色："), fraSettingGridLine))
    , lblGridLineColorField(new QLabel(fraSettingGridLine))
    , cmdGridLineColor(new QPushButton(tr("Color..."), fraSettingGridLine))
    , cmdCancel(new QPushButton(CancelButtonText(), this))
    , cmdDecision(new QPushButton(DecisionButtonText(), this))
{
    setObjectName(QStringLiteral("frmGridSetting"));
    chkShowGridLine->setObjectName(QStringLiteral("chkShowGridLine"));
    fraSettingGridLine->setObjectName(QStringLiteral("fraSettingGridLine"));
    lblGridLineSpase0->setObjectName(QStringLiteral("lblGridLineSpase0"));
    lblGridLineSpaseField->setObjectName(QStringLiteral("lblGridLineSpaseField"));
    lblGridLineSpase1->setObjectName(QStringLiteral("lblGridLineSpase1"));
    spnGridLineSpase->setObjectName(QStringLiteral("spnGridLineSpase"));
    spnGridLineSpase->setAccessibleName(tr("グリッドの間隔の増減"));
    lblGridLineSpaseField->setAccessibleName(tr("グリッドの間隔 (㎜)"));
    lblGridLineColor->setObjectName(QStringLiteral("lblGridLineColor"));
    lblGridLineColorField->setObjectName(QStringLiteral("lblGridLineColorField"));
    cmdGridLineColor->setObjectName(QStringLiteral("cmdGridLineColor"));
    cmdGridLineColor->setAccessibleName(tr("グリッドの色"));
    cmdGridLineColor->setAccessibleDescription(tr("グリッドの色を選びます"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);

    lblGridLineSpaseField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGridLineSpaseField->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the white set below would
    // not show.
    lblGridLineSpaseField->setAutoFillBackground(true);
    QPalette white = lblGridLineSpaseField->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblGridLineSpaseField->setPalette(white);
    lblGridLineSpaseField->setMinimumWidth(48);
    spnGridLineSpase->setFixedSize(18, 28);
    lblGridLineColorField->setFrameShape(QFrame::Box);
    // Lets the palette colour set by showColour appear as the swatch.
    lblGridLineColorField->setAutoFillBackground(true);
    lblGridLineColorField->setMinimumSize(48, 22);
    // QLabel has no clicked signal, so eventFilter turns a mouse release on the swatch into a
    // click.
    lblGridLineColorField->installEventFilter(this);

    auto* frame = new QGridLayout(fraSettingGridLine);
    frame->addWidget(lblGridLineSpase0, 0, 0);
    frame->addWidget(lblGridLineSpaseField, 0, 1);
    frame->addWidget(lblGridLineSpase1, 0, 2);
    frame->addWidget(spnGridLineSpase, 0, 3);
    frame->addWidget(lblGridLineColor, 1, 0);
    frame->addWidget(lblGridLineColorField, 1, 1);
    frame->addWidget(cmdGridLineColor, 1, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(chkShowGridLine);
    layout->addWidget(fraSettingGridLine);
    layout->addLayout(buttons);

    // clicked is not emitted by setChecked, so loading the settings does not update the controls;
    // the opener calls EnableGridSetting itself.
    connect(chkShowGridLine, &QCheckBox::clicked, this, &frmGridSetting::EnableGridSetting);
    connect(spnGridLineSpase, &SpinButton::upOrLeftPressed, this, [this] { stepSpacing(+1); });
    connect(spnGridLineSpase, &SpinButton::downOrRightPressed, this, [this] { stepSpacing(-1); });
    connect(cmdGridLineColor, &QPushButton::clicked, this, &frmGridSetting::chooseColour);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDecision, &QPushButton::clicked, this, &frmGridSetting::decide);
}

void frmGridSetting::ShowGridSetting()
{
    // Only a stored 1 counts as shown; any other value leaves the box unchecked and is written
    // back as 0 on confirming.
    chkShowGridLine->setChecked(m_context.settings.MainGridLine == 1);
    lblGridLineSpaseField->setText(QString::number(m_context.settings.MainGridLineSpase));
    showColour(m_context.settings.MainGridLineColor);
}

// Each control is switched by itself as well as through its frame. One disabled this way stays
// disabled when only the frame comes back, so the same list has to serve both directions.
void frmGridSetting::EnableGridSetting()
{
    const bool on = chkShowGridLine->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{fraSettingGridLine, lblGridLineSpase0, lblGridLineSpase1,
                                                            lblGridLineSpaseField, spnGridLineSpase, lblGridLineColor,
                                                            lblGridLineColorField, cmdGridLineColor})
        control->setEnabled(on);
}

// Spacing and colour are taken even when the grid is off, so they are still there when it is
// turned on again.
void frmGridSetting::TakeGridSetting()
{
    m_context.settings.MainGridLine = chkShowGridLine->isChecked() ? 1 : 0;
    // The label starts with the stored number and is changed only by stepSpacing, so its text
    // reads back as a whole number.
    m_context.settings.MainGridLineSpase = std::int16_t(lblGridLineSpaseField->text().toInt());
    m_context.settings.MainGridLineColor = m_colour;
}

// A stored spacing beyond the range is shown as it is; the arrows only bring it back.
void frmGridSetting::stepSpacing(int delta)
{
    const int spacing = lblGridLineSpaseField->text().toInt();
    // The arrows stop at 0 and 100: 99 goes up to 100, where the next step up beeps. A stored 150
    // can only go down, to 149, and a stored -5 only up, to -4.
    if ((delta < 0 && spacing < 1) || (delta > 0 && spacing > kMaxSpacing - 1)) {
        SystemBeep::sound();
        return;
    }
    lblGridLineSpaseField->setText(QString::number(spacing + delta));
}

void frmGridSetting::showColour(OleColor colour)
{
    // Keeps the colour as it was given; the resolved one serves the swatch only, so confirming
    // stores the unresolved value.
    m_colour = colour;
    QPalette palette = lblGridLineColorField->palette();
    palette.setColor(QPalette::Window, ResolveColour(colour));
    lblGridLineColorField->setPalette(palette);
}

void frmGridSetting::chooseColour()
{
    // The chooser works on a copy that starts with the present colour, so m_colour stays as it is
    // when the call returns false.
    if (OleColor chosen = m_colour; m_context.choosers.ChooseColour(chosen))
        showColour(chosen);
}

void frmGridSetting::decide()
{
    BusyCursor busy;
    // Has to come before the write, which stores m_context.settings and not the widgets.
    TakeGridSetting();
    WriteGridSettings(m_context.store, m_context.settings);
    // Runs once the settings hold the new values and before the dialog closes.
    m_context.redrawPreview();
    accept();
}

bool frmGridSetting::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the event before a disabled label would ignore it, so the enabled test is what
    // keeps the swatch from opening the chooser while the grid is off.
    if (watched == lblGridLineColorField && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblGridLineColorField->isEnabled()) {
        chooseColour();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenGridSettingDialog(QWidget* owner, GridSettingContext context)
{
    frmGridSetting dialog(owner, std::move(context));
    {
        // The braces end the busy cursor's scope before exec, which would otherwise keep it for as
        // long as the dialog is open.
        BusyCursor busy;
        dialog.adjustSize();
        CentreWindowOverOwner(dialog, owner);
        dialog.setWindowTitle(frmGridSetting::tr("グリッドの設定"));
        dialog.ShowGridSetting();
        dialog.EnableGridSetting();
    }
    dialog.exec();
}

} // namespace kestro
