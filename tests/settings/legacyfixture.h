// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cp932.h"
#include "settings/appsettings.h"
#include "settings/legacymigration.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>

namespace kestro::test {

// A store after its first start beside a Windows folder that may hold the legacy file.
class LegacyFixture : public StoreFixture {
protected:
    // Gives only the path. The folder does not exist until writeLegacyFile creates it, which lets
    // a test run without a legacy file.
    QString windowsFolder() const { return m_dir.filePath(QStringLiteral("windows")); }

    // Writes the text as CP932 bytes and replaces an earlier file of that name. Text that cannot
    // be encoded fails the test, but the assertions leave only this helper, so the caller still
    // runs on.
    void writeLegacyFile(const QString& text, const QString& name = QStringLiteral("KESTRO-V.INI"))
    {
        ASSERT_TRUE(QDir().mkpath(windowsFolder()));
        QFile file(QDir(windowsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const auto bytes = cp932::Encode(text);
        ASSERT_TRUE(bytes.has_value());
        file.write(*bytes);
    }

    // Fills the fixture's own settings and document. Tests that skip this call work with
    // default-constructed ones.
    void firstStart()
    {
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, FixedScreen());
    }

    AppSettings settings;
    LabelDocument document;
};

// Mixes settings with keys that are ignored, such as PrintViewPos, and has blank lines between
// keys, so reading must go on past both.
inline const QString kLegacyFile =
    QStringLiteral("[Settings]\r\n"
                   "MainPos=300,450,5000,8000\r\n"
                   "\r\n"
                   "TextEditPos=120,240\r\n"
                   "MainWindowState=2\r\n"
                   "MainViewZoomType=2\r\n"
                   "PrintViewPos=1,2,3,4\r\n"
                   "MnuToolBer=1\r\n"
                   "AboutAppVersion=Ver 1.10\r\n"
                   "SetLabelStyle=ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)\r\n"
                   "SetItem=1,1,1,1,1,0,0,0,0,0\r\n"
                   "SetFontName=ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,"
                   "ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝\r\n"
                   "SetFontSize=10,10,12,12,12,12,12,12,12,12\r\n"
                   "\r\n"
                   "SetCuttingLineType=4\r\n"
                   "PosCorrect=-2,3\r\n");

} // namespace kestro::test
