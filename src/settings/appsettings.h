// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"
#include "base/product.h"
#include "document/labeldocument.h"
#include "settings/settingskeys.h"

#include <QString>

#include <cstdint>

namespace kestro {

class ScreenMetrics;
class SettingsStore;

// Designed sizes of the windows, in twips, from which the first start centres them on the screen.
inline constexpr double kMainDesignWidth = 6795;
inline constexpr double kMainDesignHeight = 5310;
inline constexpr double kMainStartWidth = 7000;
inline constexpr double kMainStartHeight = 6000;
inline constexpr double kTextEditDesignWidth = 6300;
inline constexpr double kTextEditDesignHeight = 5610;
inline constexpr double kItemSettingDesignWidth = 8145;
inline constexpr double kItemSettingDesignHeight = 7635;

// The application, view and window settings held for the run. Lengths are twips. The window places start at 0
// here; BuiltInAppSettings centres them on a screen.
struct AppSettings {
    float MainLeft = 0;
    float MainTop = 0;
    float MainHeight = float(kMainStartHeight);
    float MainWidth = float(kMainStartWidth);
    std::int16_t MainWindowState = kMainWindowState.builtIn;
    std::int16_t ZoomType = kMainViewZoomType.builtIn;
    std::int16_t MainIniSetup = kMainIniSetup.builtIn;
    float TextEditLeft = 0;
    float TextEditTop = 0;
    float ItemSettingLeft = 0;
    float ItemSettingTop = 0;
    std::int16_t MainGridLine = kMainGridLine.builtIn;
    std::int16_t MainGridLineSpase = kMainGridLineSpase.builtIn; // mm
    OleColor MainGridLineColor = kMainGridLineColor.builtIn;
    QString AboutAppVersion = kAboutAppVersion.builtIn;

    bool operator==(const AppSettings&) const = default;
};

// The built-in settings for a screen: the main window centred by its designed size and then given 7000 x 6000,
// the two dialogs centred by their designed sizes, and the other fields' defaults.
AppSettings BuiltInAppSettings(const ScreenMetrics& screen);

// One reader and one writer per key group. A reader never fails: a missing key, a value that is not a number,
// a missing field or a window state or zoom outside its range gives that field its built-in value. Writers sync
// the store.
void ReadMainPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen);
void WriteMainPos(SettingsStore& store, const AppSettings& settings);
void ReadTextEditPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen);
void WriteTextEditPos(SettingsStore& store, const AppSettings& settings);
void ReadItemSettingPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen);
void WriteItemSettingPos(SettingsStore& store, const AppSettings& settings);
// MainWindowState, MainViewZoomType and MainIniSetup, in this order.
void ReadWindowState(const SettingsStore& store, AppSettings& settings);
void WriteWindowState(SettingsStore& store, const AppSettings& settings);
// The stored position correction goes straight to the document's PosCorrectX and PosCorrectY.
void ReadPosCorrect(const SettingsStore& store, LabelDocument& document);
void WritePosCorrect(SettingsStore& store, const LabelDocument& document);
// MainGridLine, MainGridLineSpase and MainGridLineColor, in this order.
void ReadGridSettings(const SettingsStore& store, AppSettings& settings);
void WriteGridSettings(SettingsStore& store, const AppSettings& settings);
void ReadAboutAppVersion(const SettingsStore& store, AppSettings& settings);
void WriteAboutAppVersion(SettingsStore& store, const AppSettings& settings);

// The occasions on which settings are written, each with its own groups: a first start writes them all, taking
// over a legacy file writes what such a file can hold (all but the grid), and the end of a run writes the window
// places and states. Each rewrites the file once at most, and not at all when the store holds every value already.
enum class SettingsWrite { FirstStart, LegacyTakeOver, Shutdown };
void WriteSettings(SettingsStore& store, const AppSettings& settings, const LabelDocument& document,
                   SettingsWrite occasion);
// Every group's reader, as a start runs them after its check of the store. LabelCount is left to the caller.
void ReadSettings(const SettingsStore& store, AppSettings& settings, LabelDocument& document,
                  const ScreenMetrics& screen);

// Start-up's check of the store: an empty store is initialised, one written by another version gets the grid
// keys it lacks and the current version text; other keys are left as they are. A store without the version but
// with other keys (what a damaged file leaves) is initialised except for the keys it has, which keep their values;
// the fields in memory are then the first-start ones, so the readers must follow. The file is rewritten once at most.
void FirstRunCheck(SettingsStore& store, AppSettings& settings, LabelDocument& document, const ScreenMetrics& screen);
// Sets every setting, the document's default item settings and position correction to the built-in values and
// writes all of them.
void InitialiseSettings(SettingsStore& store, AppSettings& settings, LabelDocument& document,
                        const ScreenMetrics& screen);

} // namespace kestro
