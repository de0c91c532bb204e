#pragma once

#include <QString>

namespace kestro {

// Every key of the program's settings lives in section "Settings" of application kProductTitle. The names are
// the stored ones, spelling included; the legacy INI file uses the same names for the keys it shares.
inline const QString kSettingsSection = QStringLiteral("Settings");

inline const QString kKeyAboutAppVersion = QStringLiteral("AboutAppVersion");
inline const QString kKeyMainPos = QStringLiteral("MainPos");
inline const QString kKeyTextEditPos = QStringLiteral("TextEditPos");
inline const QString kKeyItemSettingPos = QStringLiteral("ItemSettingPos");
inline const QString kKeyMainWindowState = QStringLiteral("MainWindowState");
inline const QString kKeyMainViewZoomType = QStringLiteral("MainViewZoomType");
inline const QString kKeyMainIniSetup = QStringLiteral("MainIniSetup");
inline const QString kKeyPosCorrect = QStringLiteral("PosCorrect");
inline const QString kKeyMainGridLine = QStringLiteral("MainGridLine");
inline const QString kKeyMainGridLineSpase = QStringLiteral("MainGridLineSpase");
inline const QString kKeyMainGridLineColor = QStringLiteral("MainGridLineColor");

inline const QString kKeySetLabelStyle = QStringLiteral("SetLabelStyle");
inline const QString kKeySetCuttingLine = QStringLiteral("SetCuttingLine");
inline const QString kKeySetCuttingLineType = QStringLiteral("SetCuttingLineType");
inline const QString kKeySetRuledLine = QStringLiteral("SetRuledLine");
inline const QString kKeySetRuledLineLen = QStringLiteral("SetRuledLineLen");

// Stems of the per-position keys: "SetFontName" + "(12)" in the store; the bare stem in the legacy file.
inline const QString kStemSetItem = QStringLiteral("SetItem");
inline const QString kStemSetFontName = QStringLiteral("SetFontName");
inline const QString kStemSetFontSize = QStringLiteral("SetFontSize");
inline const QString kStemSetFontStyle = QStringLiteral("SetFontStyle");
inline const QString kStemSetFontColor = QStringLiteral("SetFontColor");
inline const QString kStemSetUpperLineStartPoi = QStringLiteral("SetUpperLineStartPoi");
inline const QString kStemSetLeftLineStartPoi = QStringLiteral("SetLeftLineStartPoi");

// "RecentFile1" … "RecentFile8": the label files opened or saved last, newest first.
inline const QString kStemRecentFile = QStringLiteral("RecentFile");

// "SetFontName(12)": the stem, "(", the position in plain decimal, ")".
inline QString PositionKey(const QString& stem, int position)
{
    return stem + u'(' + QString::number(position) + u')';
}

} // namespace kestro
