// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/services.h"
#include "dialogs/frmlabelselect.h"
#include "print/sheetprinter.h"

#include <QString>

#include <functional>

class QWidget;

namespace kestro {

struct LabelDocument;
struct PrintSelection;

// The print menu's flows over the window's document: the sheet, chosen labels, the alignment sheet and the PDF
// export. A print runs off the window's thread behind a progress dialog that cancels. Those that return a bool say
// whether the focus goes back to the sheet (a print answered "no" leaves it where its dialogs put it).
class PrintCommands {
public:
    PrintCommands(QWidget* owner, const MainWindowServices& services, const LabelDocument& document,
                  std::function<void(const QString& text)> showNotice);

    SheetPrinter& printer() { return m_printer; }

    bool Print();
    // The label picker, then the chosen labels printed or exported.
    bool PrintSelected();
    // Of `document`, which may carry a correction not yet stored.
    bool PrintAlignment(const LabelDocument& document);
    // A written file is told by a passing notice, a failure by a message.
    void ExportPdf(const PrintSelection& selection);

private:
    QWidget* m_owner;
    const MainWindowServices& m_services;
    const LabelDocument& m_document;
    std::function<void(const QString& text)> m_showNotice;
    SheetPrinter m_printer;
    LabelSelectionMemory m_labelSelection;
};

} // namespace kestro
