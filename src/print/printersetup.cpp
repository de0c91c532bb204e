#include "print/printersetup.h"

#include "platform/printer.h"

#include <QString>

namespace kestro {

void ShowPrinterSetup(PrinterDevice& printer, QWidget* owner)
{
    printer.showSetup(owner, QStringLiteral("プリンタの設定"));
}

} // namespace kestro
