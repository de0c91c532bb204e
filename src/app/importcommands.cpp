// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/importcommands.h"

#include "dialogs/frmcsvimport.h"
#include "dialogs/frmdiskread.h"
#include "dialogs/frmstockimport.h"
#include "dialogs/frmstocks.h"
#include "document/labeldocument.h"
#include "platform/filedialogs.h"
#include "platform/gui/busycursor.h"
#include "stocks/stockcatalogue.h"

#include <optional>
#include <utility>

namespace kestro {

// Carries out three commands from dialog to result: filling the labels from a comma-separated
// file, filling one label from a disk, and editing the user's own stocks. Both label commands get
// a plan from a dialog first and apply it to the document only if there is one, so cancelling ends
// them with false.
bool ImportCsvInto(QWidget* owner, const MainWindowServices& services, LabelDocument& document,
                   QString& lastCsvFileName)
{
    const QString path = services.fileDialogs.openFileName(CsvOpenRequest(lastCsvFileName));
    if (path.isEmpty())
        return false;
    // Kept before the file is read, so the next open dialog starts here even when reading fails or
    // the preview is cancelled.
    lastCsvFileName = path;
    // The lambda limits the busy pointer to the read, so it is gone before an error message or the
    // preview appears.
    CsvReadResult read = [&] {
        BusyCursor busy;
        return ReadCsvFile(path, CsvEncoding::Detect);
    }();
    if (!read.ok()) {
        ShowFileError(services.messages, read.error);
        return false;
    }
    const std::optional<CsvImportPlan> plan =
        ChooseCsvImport(owner, path, document, services.stocks.find(document.LabelStyleName), std::move(read));
    return plan && ApplyCsvImport(*plan, document);
}

bool ReadDiskInto(QWidget* owner, const MainWindowServices& services, LabelDocument& document)
{
    const auto outcome =
        ChooseDiskLabel(owner, {services.messages, services.fileDialogs, {}},
                        {[&document](int label) { return document.Texts[label]; }, document.LabelCount, 0, false});
    // The label written to is the one the dialog returned.
    return outcome && ApplyDiskLabel(outcome->plan, document.Texts[outcome->label]);
}

bool EditUserStocks(QWidget* owner, const MainWindowServices& services, UserStockLibrary& stocks,
                    const QString& sheetStock)
{
    const auto import = [&services](QWidget* dialog, std::vector<UserStockDefinition>& definitions) {
        ImportTemplatesInto(dialog, definitions, services.messages, services.fileDialogs);
    };
    return OpenStocksDialog(owner, stocks, {services.messages, services.fileDialogs, import, sheetStock});
}

} // namespace kestro
