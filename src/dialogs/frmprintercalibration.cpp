// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmprintercalibration.h"

#include "platform/dialogbuttons.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kestro {

namespace {

// Edits one printer's offsets and scales, which the store holds as whole tenths and the boxes show
// with one decimal. ShowCalibration divides the stored numbers by ten to fill the boxes,
// TakeCalibration turns them back into whole tenths, and decide writes them under the printer's
// name and closes the dialog. The constructor does not read the store, so ShowCalibration has to
// run before the dialog is shown, as OpenPrinterCalibrationDialog does. With an empty printer name
// the boxes and the decision button are disabled and the store is neither read nor written.
QDoubleSpinBox* TenthsBox(QWidget* owner, const char* name, int lowest, int highest, const QString& unit)
{
    auto* box = new QDoubleSpinBox(owner);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(lowest / 10.0, highest / 10.0);
    box->setSuffix(u' ' + unit);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// Rounds to the nearest tenth, because a decimal such as 0.3 has no exact binary form and plain
// truncation could lose a whole step. A box at -0.3 gives -3, and one at 100.0 gives 1000.
int Tenths(const QDoubleSpinBox* box)
{
    return int(std::lround(box->value() * 10));
}

} // namespace

frmPrinterCalibration::frmPrinterCalibration(QWidget* owner, SettingsStore& store, QString printer)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_store(store)
    , m_printer(std::move(printer))
    , lblPrinter(new QLabel(this))
    , lblGuide(new QLabel(this))
    , spnOffsetX(TenthsBox(this, "spnOffsetX", -kCalibrationOffsetLimit, kCalibrationOffsetLimit, tr("㎜")))
    , spnOffsetY(TenthsBox(this, "spnOffsetY", -kCalibrationOffsetLimit, kCalibrationOffsetLimit, tr("㎜")))
    , spnScaleX(TenthsBox(this, "spnScaleX", kCalibrationScaleLowest, kCalibrationScaleHighest, QStringLiteral("%")))
    , spnScaleY(TenthsBox(this, "spnScaleY", kCalibrationScaleLowest, kCalibrationScaleHighest, QStringLiteral("%")))
    , cmdCancel(new QPushButton(CancelButtonText(), this))
    , cmdDecision(new QPushButton(DecisionButtonText(), this))
{
    setObjectName(QStringLiteral("frmPrinterCalibration"));
    setWindowTitle(tr("プリンタの調整"));
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);

    // An empty name stands for no printer; it selects the caption here and decides below whether
    // the controls can be used.
    const bool present = !m_printer.isEmpty();
    lblPrinter->setText(present ? tr("プリンタ：%1").arg(m_printer) : tr("プリンタがありません."));
    lblGuide->setText(
        tr("このプリンタで「位置合わせ用紙の印刷」をして、用紙の目盛りと副尺で読んだ値をそのまま入力します。\n"
           "ずれ：印刷が右(下)へ動くのが正の値、0.1 ㎜ 単位。倍率：100 % より大きいと大きく印刷、0.1 % 単位。\n"
           "ラベルファイルの位置の補正に加えて、このプリンタのすべての印刷に効きます(PDF ファイルには効きません)。"));
    lblGuide->setWordWrap(true);
    lblGuide->setMinimumWidth(420);

    auto* values = new QFormLayout;
    values->addRow(tr("横のずれ："), spnOffsetX);
    values->addRow(tr("縦のずれ："), spnOffsetY);
    values->addRow(tr("横の倍率："), spnScaleX);
    values->addRow(tr("縦の倍率："), spnScaleY);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblPrinter);
    layout->addWidget(lblGuide);
    layout->addLayout(values);
    layout->addLayout(buttons);
    // The cancel button is left out of this list, so the dialog can still be closed from its
    // buttons when there is no printer.
    for (QWidget* control : std::initializer_list<QWidget*>{spnOffsetX, spnOffsetY, spnScaleX, spnScaleY, cmdDecision})
        control->setEnabled(present);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDecision, &QPushButton::clicked, this, &frmPrinterCalibration::decide);
}

void frmPrinterCalibration::ShowCalibration()
{
    // Without a printer the boxes show the default calibration, and the store is not asked for an
    // empty name.
    const PrinterCalibration stored =
        m_printer.isEmpty() ? PrinterCalibration{} : ReadPrinterCalibration(m_store, m_printer);
    spnOffsetX->setValue(stored.offsetX / 10.0);
    spnOffsetY->setValue(stored.offsetY / 10.0);
    spnScaleX->setValue(stored.scaleX / 10.0);
    spnScaleY->setValue(stored.scaleY / 10.0);
}

PrinterCalibration frmPrinterCalibration::TakeCalibration() const
{
    return {Tenths(spnOffsetX), Tenths(spnOffsetY), Tenths(spnScaleX), Tenths(spnScaleY)};
}

void frmPrinterCalibration::decide()
{
    // Repeats the condition that disables the button, so that no record can be written under an
    // empty name.
    if (m_printer.isEmpty())
        return;
    BusyCursor busy;
    const PrinterCalibration chosen = TakeCalibration();
    // Once a record exists, default values are written too; otherwise going back to no calibration
    // would leave the old record in force.
    if (chosen != PrinterCalibration{} || HasPrinterCalibration(m_store, m_printer))
        WritePrinterCalibration(m_store, m_printer, chosen);
    accept();
}

void OpenPrinterCalibrationDialog(QWidget* owner, SettingsStore& store, const QString& printer)
{
    frmPrinterCalibration dialog(owner, store, printer);
    {
        // The block ends the busy cursor's life before exec starts to wait for the user. The size
        // is settled before centring, which depends on it.
        BusyCursor busy;
        dialog.ShowCalibration();
        dialog.adjustSize();
        CentreWindowOverOwner(dialog, owner);
    }
    dialog.exec();
}

} // namespace kestro
