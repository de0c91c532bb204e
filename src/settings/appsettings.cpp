// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/appsettings.h"

#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "platform/screenmetrics.h"
#include "platform/settingsstore.h"
#include "settings/defaultitemsettings.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace kestro {

namespace {

// Moves the program's settings between a key-and-text store and the AppSettings and LabelDocument
// structures. Each group of settings has a read function, which replaces missing or unreadable
// values with built-in ones, and a write function, which ends with a Sync. ReadSettings and
// WriteSettings run the groups in a fixed order, the latter leaving some out depending on the
// occasion. FirstRunCheck prepares the store by its version text: none leads to a first-start
// setup, a different one to adding missing grid keys.
QString ReadSetting(const SettingsStore& store, QStringView key)
{
    return store.Read(kProductTitle, kSettingsSection, key.toString());
}

void WriteSetting(SettingsStore& store, QStringView key, const QString& value)
{
    store.Write(kProductTitle, kSettingsSection, key.toString(), value);
}

// Text that ParseSetting rejects gives the built-in value, so the caller cannot tell a fallback
// from a stored value.
template <typename T> T ReadInteger(const SettingsStore& store, const IntegerSetting<T>& setting)
{
    return ParseSetting(ReadSetting(store, setting.key), setting).value_or(setting.builtIn);
}

// The value is written unchecked; ParseSetting judges it when it is read back.
template <typename T> void WriteInteger(SettingsStore& store, const IntegerSetting<T>& setting, T value)
{
    WriteSetting(store, setting.key, FormatInteger(value));
}

// The comma separates the fields that ReadFields later takes by position, so the order of the
// values is part of the stored format.
QString JoinNumbers(std::initializer_list<double> values)
{
    QStringList texts;
    for (const double value : values)
        texts.append(FormatStoreNumber(value));
    return texts.join(u',');
}

// Takes the fields of a several-number value one after the other; a field that is missing or unreadable gives
// its target the fallback paired with it.
template <typename T, typename Parse>
void ReadFields(const QString& value, Parse parse, std::initializer_list<std::pair<T*, T>> targets)
{
    FieldReader fields(value);
    // The loop goes on after the fields run out, so every target is assigned and no earlier value
    // survives. With four targets and two readable fields, the first two take the fields and the
    // last two their fallbacks.
    for (const auto& [target, fallback] : targets) {
        QStringView text;
        std::optional<T> parsed;
        if (fields.next(text))
            parsed = parse(text);
        *target = parsed.value_or(fallback);
    }
}

} // namespace

AppSettings BuiltInAppSettings(const ScreenMetrics& screen)
{
    const double width = screen.screenWidthTwips();
    const double height = screen.screenHeightTwips();
    // Members not set below keep the defaults of AppSettings itself.
    AppSettings settings;
    // Centred as if the main window had its designed size, then given its start size.
    settings.MainLeft = float(width / 2 - kMainDesignWidth / 2);
    settings.MainTop = float(height / 2 - kMainDesignHeight / 2);
    settings.MainHeight = float(kMainStartHeight);
    settings.MainWidth = float(kMainStartWidth);
    // Half the screen less half the window: a screen 15360 twips wide and a window of 6000 give
    // 7680 - 3000 = 4680. A window larger than the screen gets a negative position.
    settings.TextEditLeft = float(width / 2 - kTextEditDesignWidth / 2);
    settings.TextEditTop = float(height / 2 - kTextEditDesignHeight / 2);
    settings.ItemSettingLeft = float(width / 2 - kItemSettingDesignWidth / 2);
    settings.ItemSettingTop = float(height / 2 - kItemSettingDesignHeight / 2);
    return settings;
}

void ReadMainPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen)
{
    // The fallbacks are computed for the present screen, so a missing coordinate is centred on the
    // screen in use now.
    const AppSettings builtIn = BuiltInAppSettings(screen);
    // Height comes before width here, as in WriteMainPos. Changing the order in one place, or in
    // both with stores already written, would swap the two sizes.
    ReadFields<float>(ReadSetting(store, kKeyMainPos), ParseFloat,
                      {{&settings.MainLeft, builtIn.MainLeft},
                       {&settings.MainTop, builtIn.MainTop},
                       {&settings.MainHeight, builtIn.MainHeight},
                       {&settings.MainWidth, builtIn.MainWidth}});
}

void WriteMainPos(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyMainPos,
                 JoinNumbers({settings.MainLeft, settings.MainTop, settings.MainHeight, settings.MainWidth}));
    store.Sync();
}

void ReadTextEditPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen)
{
    const AppSettings builtIn = BuiltInAppSettings(screen);
    // Each coordinate falls back by itself: a readable left with no top keeps the left and centres
    // the window vertically.
    ReadFields<float>(ReadSetting(store, kKeyTextEditPos), ParseFloat,
                      {{&settings.TextEditLeft, builtIn.TextEditLeft}, {&settings.TextEditTop, builtIn.TextEditTop}});
}

void WriteTextEditPos(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyTextEditPos, JoinNumbers({settings.TextEditLeft, settings.TextEditTop}));
    store.Sync();
}

void ReadItemSettingPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen)
{
    const AppSettings builtIn = BuiltInAppSettings(screen);
    ReadFields<float>(
        ReadSetting(store, kKeyItemSettingPos), ParseFloat,
        {{&settings.ItemSettingLeft, builtIn.ItemSettingLeft}, {&settings.ItemSettingTop, builtIn.ItemSettingTop}});
}

void WriteItemSettingPos(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyItemSettingPos, JoinNumbers({settings.ItemSettingLeft, settings.ItemSettingTop}));
    store.Sync();
}

// Three separate keys, so an unreadable one falls back without affecting the others.
void ReadWindowState(const SettingsStore& store, AppSettings& settings)
{
    settings.MainWindowState = ReadInteger(store, kMainWindowState);
    settings.ZoomType = ReadInteger(store, kMainViewZoomType);
    settings.MainIniSetup = ReadInteger(store, kMainIniSetup);
}

void WriteWindowState(SettingsStore& store, const AppSettings& settings)
{
    WriteInteger(store, kMainWindowState, settings.MainWindowState);
    WriteInteger(store, kMainViewZoomType, settings.ZoomType);
    WriteInteger(store, kMainIniSetup, settings.MainIniSetup);
    store.Sync();
}

// The correction lives in the document's options, not in AppSettings. X and Y share one key and
// one built-in value, but each field is parsed alone, so a rejected X leaves Y as stored.
void ReadPosCorrect(const SettingsStore& store, LabelDocument& document)
{
    ReadFields<std::int16_t>(
        ReadSetting(store, kPosCorrect.key), [](QStringView text) { return ParseSetting(text, kPosCorrect); },
        {{&document.Options.PosCorrectX, kPosCorrect.builtIn}, {&document.Options.PosCorrectY, kPosCorrect.builtIn}});
}

void WritePosCorrect(SettingsStore& store, const LabelDocument& document)
{
    // X first, then Y, as ReadPosCorrect takes them: 30 and -15 are stored as 30,-15.
    WriteSetting(store, kPosCorrect.key,
                 FormatInteger(document.Options.PosCorrectX) + u',' + FormatInteger(document.Options.PosCorrectY));
    store.Sync();
}

void ReadGridSettings(const SettingsStore& store, AppSettings& settings)
{
    settings.MainGridLine = ReadInteger(store, kMainGridLine);
    settings.MainGridLineSpase = ReadInteger(store, kMainGridLineSpase);
    settings.MainGridLineColor = ReadInteger(store, kMainGridLineColor);
}

void WriteGridSettings(SettingsStore& store, const AppSettings& settings)
{
    WriteInteger(store, kMainGridLine, settings.MainGridLine);
    WriteInteger(store, kMainGridLineSpase, settings.MainGridLineSpase);
    WriteInteger(store, kMainGridLineColor, settings.MainGridLineColor);
    store.Sync();
}

void ReadAboutAppVersion(const SettingsStore& store, AppSettings& settings)
{
    const QString version = ReadSetting(store, kAboutAppVersion.key);
    // The fallback hides whether the store had a version at all, which is why FirstRunCheck looks
    // at the stored text directly.
    settings.AboutAppVersion = version.isEmpty() ? kAboutAppVersion.builtIn : version;
}

void WriteAboutAppVersion(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kAboutAppVersion.key, settings.AboutAppVersion);
    store.Sync();
}

// The groups in the order a first start writes them, which is also the order of a start's reads.
void WriteSettings(SettingsStore& store, const AppSettings& settings, const LabelDocument& document,
                   SettingsWrite occasion)
{
    // The batch stays open until the function returns, the early return at shutdown included, and
    // so spans the Sync calls of the single groups.
    const SettingsBatch batch(store);
    WriteMainPos(store, settings);
    WriteTextEditPos(store, settings);
    WriteItemSettingPos(store, settings);
    WriteWindowState(store, settings);
    // At shutdown only window positions and window state are saved; item defaults, position
    // correction, grid and version stay as the store has them.
    if (occasion == SettingsWrite::Shutdown)
        return;
    WriteDefaultItemSettings(store, document);
    WritePosCorrect(store, document);
    // On other occasions the grid is not written here, so a changed grid reaches the store only
    // through WriteGridSettings.
    if (occasion == SettingsWrite::FirstStart)
        WriteGridSettings(store, settings);
    // FirstRunCheck takes a version in the store as the sign that it has been set up, so this
    // follows the groups it stands for.
    WriteAboutAppVersion(store, settings);
}

// Adds nothing to the store: a missing key gets its fallback in memory only.
void ReadSettings(const SettingsStore& store, AppSettings& settings, LabelDocument& document,
                  const ScreenMetrics& screen)
{
    ReadMainPos(store, settings, screen);
    ReadTextEditPos(store, settings, screen);
    ReadItemSettingPos(store, settings, screen);
    ReadWindowState(store, settings);
    ReadDefaultItemSettings(store, document);
    ReadPosCorrect(store, document);
    ReadGridSettings(store, settings);
    ReadAboutAppVersion(store, settings);
}

void FirstRunCheck(SettingsStore& store, AppSettings& settings, LabelDocument& document, const ScreenMetrics& screen)
{
    const SettingsBatch batch(store);
    const QString version = ReadSetting(store, kAboutAppVersion.key);
    if (version.isEmpty()) {
        // A store that lost its version to a damaged file keeps the settings it still has; only the missing keys
        // get their first-start values.
        QList<std::pair<QString, QString>> kept;
        // The copy has to be taken before InitialiseSettings, which overwrites the keys of every
        // group with first-start values.
        for (const QString& key : store.Keys(kProductTitle, kSettingsSection))
            kept.append({key, ReadSetting(store, key)});
        InitialiseSettings(store, settings, document, screen);
        // Only the store gets the kept values back; the structures still hold the built-in ones
        // until the settings are read again.
        if (!kept.isEmpty()) {
            for (const auto& [key, value] : kept)
                WriteSetting(store, key, value);
            store.Sync();
        }
        return;
    }
    // The same version means nothing to add; neither the store nor the structures are touched.
    if (version == kAppVersionText)
        return;

    // Another version's store gets the grid keys it lacks; those it has stay as they are.
    auto addIfMissing = [&store](const auto& setting) {
        // Only an empty value counts as missing. One that is present but unreadable stays in the
        // store, and ReadInteger falls back when reading it.
        if (ReadSetting(store, setting.key).isEmpty())
            WriteInteger(store, setting, setting.builtIn);
    };
    addIfMissing(kMainGridLine);
    addIfMissing(kMainGridLineSpase);
    addIfMissing(kMainGridLineColor);
    // Brings the mix of kept and newly added grid values into memory.
    ReadGridSettings(store, settings);
    // Marks the store as belonging to this version, so the next start returns at the comparison
    // above.
    settings.AboutAppVersion = kAppVersionText;
    WriteAboutAppVersion(store, settings);
}

void InitialiseSettings(SettingsStore& store, AppSettings& settings, LabelDocument& document,
                        const ScreenMetrics& screen)
{
    // Replaces the whole structure, so anything the caller had set in it is lost.
    settings = BuiltInAppSettings(screen);
    ApplyBuiltInItemDefaults(document);
    document.Options.PosCorrectX = kPosCorrect.builtIn;
    document.Options.PosCorrectY = kPosCorrect.builtIn;
    // Comes last because WriteSettings stores what the two structures hold at this point.
    WriteSettings(store, settings, document, SettingsWrite::FirstStart);
}

} // namespace kestro
