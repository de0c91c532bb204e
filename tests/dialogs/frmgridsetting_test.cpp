// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmgridsetting.h"

#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "support/beepcounter.h"
#include "support/modal.h"
#include "support/scriptedchoosers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

// Drives the grid setting dialog with mouse clicks and key presses and compares what it shows,
// stores and redraws. A test puts its starting values into settings and then calls withDialog,
// whose callback acts while the dialog is open. The dialog works on the fixture's own settings,
// store and choosers, so their state can be checked after it has closed. Leaving with Escape
// changes nothing, while cmdDecision or Enter hands the values over. Stored values are read back
// from the ini file, not through the store.
class GridSettingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    void withDialog(const std::function<void(QDialog&)>& whileOpen)
    {
        // Guards against a dialog that never opens: the checks inside whileOpen would then be
        // skipped in silence and the test would pass.
        bool seen = false;
        test::OnNextModal([&](QDialog* dialog) {
            seen = true;
            whileOpen(*dialog);
        });
        OpenGridSettingDialog(nullptr, {settings, store, choosers, [this] { ++redraws; }});
        EXPECT_TRUE(seen);
    }

    template <typename T> static T* child(QDialog& dialog, const char* name)
    {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A wrong
        // name is reported by name, but the null pointer still goes back to the caller.
        T* found = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void press(QDialog& dialog, const char* arrow)
    {
        // The arrows are tool buttons inside the spin widget and are found there by object name,
        // so arrow has to be "Up" or "Down".
        QTest::mouseClick(child<QWidget>(dialog, "spnGridLineSpase")->findChild<QToolButton*>(QLatin1String(arrow)),
                          Qt::LeftButton);
    }

    static QString spacing(QDialog& dialog) { return child<QLabel>(dialog, "lblGridLineSpaseField")->text(); }

    // Opens the file afresh and returns its Settings group as text, without the blanks around a
    // value. An empty map means that nothing was written to that group.
    QMap<QString, QString> stored()
    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        QMap<QString, QString> all;
        ini.beginGroup(QStringLiteral("Settings"));
        for (const QString& key : ini.allKeys())
            all.insert(key, ini.value(key).toString().trimmed());
        return all;
    }

    // Declared before store, which takes its path on construction. Members are destroyed in
    // reverse order, so the directory also outlives the store.
    QTemporaryDir m_root;
    test::BeepCounter beeps;
    SettingsStore store{m_root.path()};
    AppSettings settings;
    test::ScriptedChoosers choosers;
    int redraws = 0;
};

TEST_F(GridSettingTest, opensWithTheDefaultsTickedAtTen)
{
    withDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グリッドの設定"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "chkShowGridLine")->isChecked());
        EXPECT_EQ(spacing(dialog), QStringLiteral("10"));
        EXPECT_TRUE(child<QWidget>(dialog, "spnGridLineSpase")->isEnabled());
    });
}

TEST_F(GridSettingTest, theArrowsKeepTheSpacingBetween0And100AndBeepBeyond)
{
    struct Case {
        std::int16_t start;
        const char* arrow;
        const char* shown;
        int beeps;
    };
    // A step that would leave the range is refused with a beep. A start outside it is not clamped
    // on opening and may move back towards it: 150 Down gives 149 and -5 Up gives -4, both
    // silently.
    const Case cases[] = {{1, "Down", "0", 0},  {0, "Down", "0", 1},     {100, "Up", "100", 1},
                          {99, "Up", "100", 0}, {150, "Down", "149", 0}, {-5, "Up", "-4", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + c.arrow);
        settings.MainGridLineSpase = c.start;
        beeps.reset();
        withDialog([&](QDialog& dialog) {
            press(dialog, c.arrow);
            EXPECT_EQ(spacing(dialog), QLatin1String(c.shown));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(beeps.count(), c.beeps);
        EXPECT_EQ(settings.MainGridLineSpase, c.start);
    }
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(GridSettingTest, tabReachesTheSpinButtonWhoseArrowKeysStepTheSpacingWithTheSameLimits)
{
    settings.MainGridLineSpase = 99;
    withDialog([&](QDialog& dialog) {
        QStringList reached;
        child<QWidget>(dialog, "chkShowGridLine")->setFocus();
        // Ends when the focus returns to a widget already seen, so the list holds one round of
        // Tab. The limit of 10 stops a walk that never repeats.
        for (int i = 0; i < 10 && !reached.contains(dialog.focusWidget()->objectName()); ++i) {
            reached.append(dialog.focusWidget()->objectName());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        }
        for (const char* name : {"chkShowGridLine", "spnGridLineSpase", "cmdGridLineColor", "cmdDecision"})
            EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " in " << reached.join(u' ').toStdString();

        QWidget* spin = child<QWidget>(dialog, "spnGridLineSpase");
        spin->setFocus();
        // The beep counts add up, as nothing resets the counter between steps: 99 goes to 100, the
        // second Up is refused with the first beep, and Down to 99 leaves the count at 1.
        const struct {
            Qt::Key key;
            const char* shown;
            int beeps;
        } steps[] = {{Qt::Key_Up, "100", 0}, {Qt::Key_Up, "100", 1}, {Qt::Key_Down, "99", 1}};
        for (const auto& step : steps) {
            QTest::keyClick(spin, step.key);
            EXPECT_EQ(spacing(dialog), QLatin1String(step.shown));
            EXPECT_EQ(beeps.count(), step.beeps);
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

TEST_F(GridSettingTest, untickingDisablesTheFrameAndDecisionStoresAllThreeAndRedraws)
{
    settings.MainGridLineColor = Rgb(1, 2, 3);
    withDialog([&](QDialog& dialog) {
        // Stepped before the tick is removed, because unticking disables the spin button. 10
        // becomes 11, and that number must survive the disabling.
        press(dialog, "Up");
        QTest::mouseClick(child<QCheckBox>(dialog, "chkShowGridLine"), Qt::LeftButton);
        for (const char* name :
             {"fraSettingGridLine", "lblGridLineSpase0", "lblGridLineSpase1", "lblGridLineSpaseField",
              "spnGridLineSpase", "lblGridLineColor", "lblGridLineColorField", "cmdGridLineColor"})
            EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
        EXPECT_EQ(spacing(dialog), QStringLiteral("11"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdDecision"), Qt::LeftButton);
    });
    EXPECT_EQ(settings.MainGridLine, 0);
    EXPECT_EQ(settings.MainGridLineSpase, 11);
    EXPECT_EQ(settings.MainGridLineColor, Rgb(1, 2, 3));
    EXPECT_EQ(redraws, 1);
    const auto keys = stored();
    EXPECT_EQ(keys.value(QStringLiteral("MainGridLine")), QStringLiteral("0"));
    EXPECT_EQ(keys.value(QStringLiteral("MainGridLineSpase")), QStringLiteral("11"));
    EXPECT_TRUE(keys.contains(QStringLiteral("MainGridLineColor")));
}

TEST_F(GridSettingTest, theColourFieldAndButtonOpenTheChooserAndACancelledChoiceChangesNothing)
{
    settings.MainGridLineColor = Rgb(10, 20, 30);
    withDialog([&](QDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "cmdGridLineColor"), Qt::LeftButton); // cancelled
        choosers.answerColour(Rgb(255, 0, 0));
        QTest::mouseClick(child<QLabel>(dialog, "lblGridLineColorField"), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(dialog, "lblGridLineColorField")->palette().color(QPalette::Window), QColor(255, 0, 0));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    // Both openings start from the stored colour, which shows that the cancelled first one left
    // the dialog's colour alone.
    EXPECT_EQ(choosers.colourStarts, (QList<OleColor>{Rgb(10, 20, 30), Rgb(10, 20, 30)}));
    EXPECT_EQ(settings.MainGridLineColor, Rgb(255, 0, 0));
}

// The first start's grid colour is the button face, a system colour: shown as the palette has it, and handed to the
// chooser as it is stored.
TEST_F(GridSettingTest, aSystemColourIsShownAsThePaletteHasItAndOfferedAsStored)
{
    settings.MainGridLineColor = kSystemButtonFace;
    withDialog([&](QDialog& dialog) {
        EXPECT_EQ(child<QLabel>(dialog, "lblGridLineColorField")->palette().color(QPalette::Window),
                  QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdGridLineColor"), Qt::LeftButton);
        dialog.reject();
    });
    // No answer was queued, so the choice counts as cancelled. The check is that the chooser
    // received the system value and not the palette's RGB.
    EXPECT_EQ(choosers.colourStarts, QList<OleColor>{kSystemButtonFace});
}

} // namespace
} // namespace kestro
