#include "settings/appsettings.h"

#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "platform/screenmetrics.h"
#include "platform/settingsstore.h"
#include "settings/defaultitemsettings.h"
#include "settings/settingskeys.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace kestro {

namespace {

QString ReadSetting(const SettingsStore& store, const QString& key)
{
    return store.Read(kProductTitle, kSettingsSection, key);
}

void WriteSetting(SettingsStore& store, const QString& key, const QString& value)
{
    store.Write(kProductTitle, kSettingsSection, key, value);
}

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
    AppSettings settings;
    // Centred as if the main window had its designed size, then given its start size.
    settings.MainLeft = float(width / 2 - kMainDesignWidth / 2);
    settings.MainTop = float(height / 2 - kMainDesignHeight / 2);
    settings.MainHeight = float(kMainStartHeight);
    settings.MainWidth = float(kMainStartWidth);
    settings.TextEditLeft = float(width / 2 - kTextEditDesignWidth / 2);
    settings.TextEditTop = float(height / 2 - kTextEditDesignHeight / 2);
    settings.ItemSettingLeft = float(width / 2 - kItemSettingDesignWidth / 2);
    settings.ItemSettingTop = float(height / 2 - kItemSettingDesignHeight / 2);
    return settings;
}

void ReadMainPos(const SettingsStore& store, AppSettings& settings, const ScreenMetrics& screen)
{
    const AppSettings builtIn = BuiltInAppSettings(screen);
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

void ReadWindowState(const SettingsStore& store, AppSettings& settings)
{
    const AppSettings builtIn;
    settings.MainWindowState =
        ParseCode(ReadSetting(store, kKeyMainWindowState), 0, kMaxMainWindowState).value_or(builtIn.MainWindowState);
    settings.ZoomType = ParseCode(ReadSetting(store, kKeyMainViewZoomType), 0, kMaxZoomType).value_or(builtIn.ZoomType);
    settings.MainIniSetup = ParseInt16(ReadSetting(store, kKeyMainIniSetup)).value_or(builtIn.MainIniSetup);
}

void WriteWindowState(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyMainWindowState, FormatInteger(settings.MainWindowState));
    WriteSetting(store, kKeyMainViewZoomType, FormatInteger(settings.ZoomType));
    WriteSetting(store, kKeyMainIniSetup, FormatInteger(settings.MainIniSetup));
    store.Sync();
}

void ReadPosCorrect(const SettingsStore& store, LabelDocument& document)
{
    ReadFields<std::int16_t>(
        ReadSetting(store, kKeyPosCorrect), ParseInt16,
        {{&document.Options.PosCorrectX, std::int16_t(0)}, {&document.Options.PosCorrectY, std::int16_t(0)}});
}

void WritePosCorrect(SettingsStore& store, const LabelDocument& document)
{
    WriteSetting(store, kKeyPosCorrect,
                 FormatInteger(document.Options.PosCorrectX) + u',' + FormatInteger(document.Options.PosCorrectY));
    store.Sync();
}

void ReadGridSettings(const SettingsStore& store, AppSettings& settings)
{
    const AppSettings builtIn;
    settings.MainGridLine = ParseInt16(ReadSetting(store, kKeyMainGridLine)).value_or(builtIn.MainGridLine);
    settings.MainGridLineSpase =
        ParseInt16(ReadSetting(store, kKeyMainGridLineSpase)).value_or(builtIn.MainGridLineSpase);
    settings.MainGridLineColor =
        ParseInt32(ReadSetting(store, kKeyMainGridLineColor)).value_or(builtIn.MainGridLineColor);
}

void WriteGridSettings(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyMainGridLine, FormatInteger(settings.MainGridLine));
    WriteSetting(store, kKeyMainGridLineSpase, FormatInteger(settings.MainGridLineSpase));
    WriteSetting(store, kKeyMainGridLineColor, FormatInteger(settings.MainGridLineColor));
    store.Sync();
}

void ReadAboutAppVersion(const SettingsStore& store, AppSettings& settings)
{
    const QString version = ReadSetting(store, kKeyAboutAppVersion);
    settings.AboutAppVersion = version.isEmpty() ? kAppVersionText : version;
}

void WriteAboutAppVersion(SettingsStore& store, const AppSettings& settings)
{
    WriteSetting(store, kKeyAboutAppVersion, settings.AboutAppVersion);
    store.Sync();
}

void FirstRunCheck(SettingsStore& store, AppSettings& settings, LabelDocument& document, const ScreenMetrics& screen)
{
    const QString version = ReadSetting(store, kKeyAboutAppVersion);
    if (version.isEmpty()) {
        // A store that lost its version to a damaged file keeps the settings it still has; only the missing keys
        // get their first-start values.
        QList<std::pair<QString, QString>> kept;
        for (const QString& key : store.Keys(kProductTitle, kSettingsSection))
            kept.append({key, ReadSetting(store, key)});
        InitialiseSettings(store, settings, document, screen);
        if (!kept.isEmpty()) {
            for (const auto& [key, value] : kept)
                WriteSetting(store, key, value);
            store.Sync();
        }
        return;
    }
    if (version == kAppVersionText)
        return;

    const AppSettings builtIn;
    const bool lineMissing = ReadSetting(store, kKeyMainGridLine).isEmpty();
    const bool spacingMissing = ReadSetting(store, kKeyMainGridLineSpase).isEmpty();
    const bool colourMissing = ReadSetting(store, kKeyMainGridLineColor).isEmpty();
    if (lineMissing) {
        settings.MainGridLine = builtIn.MainGridLine;
        WriteSetting(store, kKeyMainGridLine, FormatInteger(settings.MainGridLine));
    }
    if (spacingMissing) {
        settings.MainGridLineSpase = builtIn.MainGridLineSpase;
        WriteSetting(store, kKeyMainGridLineSpase, FormatInteger(settings.MainGridLineSpase));
    }
    if (colourMissing) {
        settings.MainGridLineColor = builtIn.MainGridLineColor;
        WriteSetting(store, kKeyMainGridLineColor, FormatInteger(settings.MainGridLineColor));
    }
    settings.AboutAppVersion = kAppVersionText;
    WriteAboutAppVersion(store, settings);
}

void InitialiseSettings(SettingsStore& store, AppSettings& settings, LabelDocument& document,
                        const ScreenMetrics& screen)
{
    settings = BuiltInAppSettings(screen);
    ApplyBuiltInItemDefaults(document);
    document.Options.PosCorrectX = 0;
    document.Options.PosCorrectY = 0;

    WriteMainPos(store, settings);
    WriteTextEditPos(store, settings);
    WriteItemSettingPos(store, settings);
    WriteWindowState(store, settings);
    WriteDefaultItemSettings(store, document);
    WritePosCorrect(store, document);
    WriteGridSettings(store, settings);
    WriteAboutAppVersion(store, settings);
}

} // namespace kestro
