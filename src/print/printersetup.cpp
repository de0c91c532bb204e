// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printersetup.h"

#include "platform/printer.h"

#include <QCoreApplication>
#include <QString>

namespace kestro {

// Leaves the dialog to the printer device, adding only the translated title; callers get no result
// back.
void ShowPrinterSetup(PrinterDevice& printer, QWidget* owner)
{
    printer.showSetup(owner, QCoreApplication::translate("kestro::PrinterSetup", "プリンタの設定"));
}

} // namespace kestro
