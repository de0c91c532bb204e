// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kestro {

class PrinterDevice;

// The platform's printer setup on the kept printer, so that later jobs use the printer, paper and orientation
// chosen there. Cancel and a failure of the dialog (no printer installed) change nothing and say nothing.
void ShowPrinterSetup(PrinterDevice& printer, QWidget* owner);

} // namespace kestro
