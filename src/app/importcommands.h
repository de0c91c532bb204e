// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/services.h"

#include <QString>

class QWidget;

namespace kestro {

struct LabelDocument;
class UserStockLibrary;

// Label texts from a comma-separated file, after its preview; `lastCsvFileName` is where the open dialog starts and
// what it chose last. True when the document changed.
bool ImportCsvInto(QWidget* owner, const MainWindowServices& services, LabelDocument& document,
                   QString& lastCsvFileName);

// A label's texts from a disk or disk image, after its preview. True when the document changed.
bool ReadDiskInto(QWidget* owner, const MainWindowServices& services, LabelDocument& document);

// The user's own stocks, with the import of templates; `sheetStock` is the stock of the open sheet. True when the
// list was written.
bool EditUserStocks(QWidget* owner, const MainWindowServices& services, UserStockLibrary& stocks,
                    const QString& sheetStock);

} // namespace kestro
