// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/product.h"
#include "platform/messagebox.h"

#include <QString>

namespace kestro {

class ChooserService;
class FileDialogService;
class PrinterDevice;
class ScreenMetrics;
class SettingsStore;
class StockCatalogue;

// What the main window reaches of the platform and the program's label stocks. Tests hand in scripted dialogs; the
// store, files and help stay real.
struct MainWindowServices {
    SettingsStore& store;
    StockCatalogue& stocks; // the user's own among them, which the window's stocks dialog changes
    MessageBoxService& messages;
    FileDialogService& fileDialogs;
    ChooserService& choosers;
    const ScreenMetrics& screen;
    PrinterDevice& printer;
    // Where the legacy settings file is looked for; empty offers no migration.
    QString windowsFolder;
};

// A file that could not be read or written: the reason, with OK and the stop icon.
inline void ShowFileError(MessageBoxService& messages, const QString& text)
{
    messages.show(text, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
}

} // namespace kestro
