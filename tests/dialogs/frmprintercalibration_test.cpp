// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmprintercalibration.h"

#include "base/product.h"
#include "platform/settingsstore.h"
#include "support/modal.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

// Enters printer offsets and scales in the calibration dialog and checks what is then stored under
// the printer's name. A test names a printer, works the dialog inside withDialog, and reads the
// calibration back through the store once the dialog has closed. The boxes show decimals while the
// stored calibration holds whole tenths, so the expected numbers are ten times those entered.
// Tests that expect no write look for the settings file itself, after a Sync.
class PrinterCalibrationDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // An empty printer name opens the dialog as it appears when there is no printer.
    void withDialog(const QString& printer, const std::function<void(QDialog&)>& whileOpen)
    {
        bool seen = false;
        test::OnNextModal([&](QDialog* dialog) {
            seen = true;
            whileOpen(*dialog);
        });
        OpenPrinterCalibrationDialog(nullptr, store, printer);
        EXPECT_TRUE(seen);
    }

    static QDoubleSpinBox* box(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QDoubleSpinBox*>(QLatin1String(name));
    }

    // setValue limits a number to the range of its box, so values beyond the range can be passed
    // in to test the ends.
    static void enter(QDialog& dialog, double offsetX, double offsetY, double scaleX, double scaleY)
    {
        box(dialog, "spnOffsetX")->setValue(offsetX);
        box(dialog, "spnOffsetY")->setValue(offsetY);
        box(dialog, "spnScaleX")->setValue(scaleX);
        box(dialog, "spnScaleY")->setValue(scaleY);
    }

    static void press(QDialog& dialog, const char* name)
    {
        dialog.findChild<QPushButton*>(QLatin1String(name))->click();
    }

    QTemporaryDir m_root;
    SettingsStore store{m_root.path()};
};

TEST_F(PrinterCalibrationDialogTest, confirmedValuesAreStoredForThatPrinterAndShownAgain)
{
    withDialog(QStringLiteral("KestroPDF"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プリンタの調整"));
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lblPrinter"))->text().contains(u"KestroPDF"));
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lblGuide"))->text().contains(u"位置合わせ用紙"));
        EXPECT_EQ(box(dialog, "spnScaleX")->value(), 100.0);
        enter(dialog, 1.3, -0.7, 100.5, 99.6);
        press(dialog, "cmdDecision");
    });
    // Tenths: 1.3 is stored as 13, -0.7 as -7, 100.5 as 1005 and 99.6 as 996.
    EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("KestroPDF")), (PrinterCalibration{13, -7, 1005, 996}));
    // This name begins with the stored one, so a lookup that matched only the beginning would
    // wrongly find the values.
    EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("KestroPDF2")), PrinterCalibration{});

    // The range ends, and what the boxes do beyond them.
    withDialog(QStringLiteral("KestroPDF"), [&](QDialog& dialog) {
        EXPECT_DOUBLE_EQ(box(dialog, "spnOffsetX")->value(), 1.3);
        EXPECT_DOUBLE_EQ(box(dialog, "spnOffsetY")->value(), -0.7);
        EXPECT_DOUBLE_EQ(box(dialog, "spnScaleX")->value(), 100.5);
        EXPECT_DOUBLE_EQ(box(dialog, "spnScaleY")->value(), 99.6);
        enter(dialog, 12, -12, 97, 103);
        press(dialog, "cmdDecision");
    });
    // The offsets 12 and -12 are cut to 10 and -10, stored as 100 and -100. The scales 97 and 103
    // are cut to 98 and 102, stored as 980 and 1020.
    EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("KestroPDF")), (PrinterCalibration{100, -100, 980, 1020}));

    // Back to no calibration, once one was stored, is stored too.
    withDialog(QStringLiteral("KestroPDF"), [&](QDialog& dialog) {
        enter(dialog, 0, 0, 100, 100);
        press(dialog, "cmdDecision");
    });
    EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("KestroPDF")), PrinterCalibration{});
    // Reading gives the default calibration for an unknown printer too, so only this check shows
    // that an entry exists.
    EXPECT_TRUE(HasPrinterCalibration(store, QStringLiteral("KestroPDF")));
}

// Until a user sets a calibration, the store stays as a first start left it.
TEST_F(PrinterCalibrationDialogTest, cancelOrNoCalibrationWritesNothing)
{
    withDialog(QStringLiteral("KestroPDF"), [&](QDialog& dialog) {
        enter(dialog, 2, 2, 101, 101);
        press(dialog, "cmdCancel");
    });
    // Confirming untouched values for a printer without an entry must not create one, unlike the
    // return to zero after a stored calibration.
    withDialog(QStringLiteral("KestroPDF"), [&](QDialog& dialog) { press(dialog, "cmdDecision"); });
    // Sync writes out anything pending; without it a missing file would prove nothing.
    store.Sync();
    EXPECT_FALSE(QFile::exists(SettingsStore::StoreFilePath(m_root.path(), kProductTitle)));
}

TEST_F(PrinterCalibrationDialogTest, withoutAPrinterItSaysSoAndTakesNothing)
{
    withDialog(QString(), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblPrinter"))->text(),
                  QStringLiteral("プリンタがありません."));
        // With no name to store values under, the boxes and cmdDecision are disabled and cmdCancel
        // is the way out.
        EXPECT_FALSE(box(dialog, "spnOffsetX")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cmdDecision"))->isEnabled());
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled());
    });
    store.Sync();
    EXPECT_FALSE(QFile::exists(SettingsStore::StoreFilePath(m_root.path(), kProductTitle)));
}

} // namespace
} // namespace kestro
