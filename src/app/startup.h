// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/services.h"

namespace kestro {

struct AppSettings;
struct SetAsideStoreFile;

struct LabelDocument;
struct WorkingCopies;

// Start-up's part in the store: tells, once, of a damaged settings file set aside, clears the document, brings the
// store up to date on a first run or after an update, and reads the window, dialog, view, default item,
// position-correction, grid and version settings.
void ReadStartupSettings(const MainWindowServices& services, AppSettings& settings, LabelDocument& document,
                         WorkingCopies& working);

// What the user is told of a damaged settings file that was set aside: where it is kept, and whether the program
// starts with the settings that could still be read or as on its first start.
QString SetAsideStoreNotice(const SetAsideStoreFile& file);

// Whether the legacy settings file is still to be looked for: the store has not yet said no, and there is a Windows
// folder to look in.
bool LegacyMigrationDue(const AppSettings& settings, const QString& windowsFolder);

enum class MigrationOutcome { Continue, EndProgram };

// Offers to take the legacy file in the Windows folder over. Without a file nothing is shown; EndProgram when the
// user answers Cancel, with nothing written. Otherwise MainIniSetup becomes 0 in memory. Neither the label count
// nor the window is brought up to date here.
MigrationOutcome MigrateLegacySettings(const QString& windowsFolder, SettingsStore& store, AppSettings& settings,
                                       LabelDocument& document, MessageBoxService& boxes);

// Shutdown's part in the store: the window's rectangle, the dialogs' places, the window state and the zoom.
void WriteShutdownSettings(SettingsStore& store, const AppSettings& settings, const LabelDocument& document);

} // namespace kestro
