// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printercalibration.h"

#include "base/product.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestro {
namespace {

class PrinterCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString storeFile() const { return SettingsStore::StoreFilePath(m_root.path(), kProductTitle); }

    QTemporaryDir m_root;
};

// Names the store would otherwise take as a path, or that look like the escape itself, keep calibrations of their
// own, and read back after a new start.
TEST_F(PrinterCalibrationTest, eachPrinterNameKeepsItsOwnCalibration)
{
    const struct {
        QString printer;
        PrinterCalibration calibration;
    } printers[] = {
        {QStringLiteral("KestroPDF"), {13, -7, 1005, 996}},    {QStringLiteral("server/laser"), {-100, 100, 980, 1020}},
        {QStringLiteral("server\\laser"), {1, 2, 1001, 1002}}, {QStringLiteral("server%2Flaser"), {-1, -2, 999, 998}},
        {QStringLiteral("プリンタ 2"), {5, 0, 1000, 1000}},
    };
    {
        SettingsStore store(m_root.path());
        for (const auto& p : printers)
            WritePrinterCalibration(store, p.printer, p.calibration);
    }
    SettingsStore reopened(m_root.path());
    const PrinterCalibrations all = ReadPrinterCalibrations(reopened);
    EXPECT_EQ(all.size(), std::size(printers));
    for (const auto& p : printers) {
        SCOPED_TRACE(p.printer.toStdString());
        EXPECT_EQ(ReadPrinterCalibration(reopened, p.printer), p.calibration);
        EXPECT_EQ(CalibrationFor(all, p.printer), p.calibration);
        EXPECT_TRUE(HasPrinterCalibration(reopened, p.printer));
    }
    EXPECT_EQ(CalibrationFor(all, QStringLiteral("server")), PrinterCalibration{});
    EXPECT_EQ(ReadPrinterCalibration(reopened, QStringLiteral("server")), PrinterCalibration{});
    EXPECT_FALSE(HasPrinterCalibration(reopened, QStringLiteral("server")));
    // A section of its own: the program's other settings are not touched.
    EXPECT_TRUE(reopened.Read(kProductTitle, QStringLiteral("Settings"), QStringLiteral("server")).isEmpty());
}

// A name that ends in a character the key escapes: the file holds the escape (itself escaped once more by the INI
// format), and the name comes back whole from it.
TEST_F(PrinterCalibrationTest, aNameEndingInAnEscapedCharacterIsStoredAsItsEscapeAndReadBackWhole)
{
    const QByteArray file = "[PrinterCalibration]\n"
                            "laser%2525=\"0,-5,1000,1002\"\n"
                            "laser%252F=\"-3,4,1001,999\"\n"
                            "laser%255C=\"1,2,1000,1000\"\n";
    const PrinterCalibrations expected = {
        {QStringLiteral("laser%"), {0, -5, 1000, 1002}},
        {QStringLiteral("laser/"), {-3, 4, 1001, 999}},
        {QStringLiteral("laser\\"), {1, 2, 1000, 1000}},
    };
    {
        SettingsStore store(m_root.path());
        for (const auto& [printer, calibration] : expected)
            WritePrinterCalibration(store, printer, calibration);
    }
    QFile written(storeFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), file);

    QTemporaryDir byHand;
    const QString path = SettingsStore::StoreFilePath(byHand.path(), kProductTitle);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(file), file.size());
    out.close();
    EXPECT_EQ(ReadPrinterCalibrations(SettingsStore(byHand.path())), expected);
}

// A hand-edited value: numbers beyond the range are brought into it, anything unreadable is no calibration.
TEST_F(PrinterCalibrationTest, aStoredValueIsReadIntoItsRangeOrNotAtAll)
{
    const struct {
        const char* stored;
        PrinterCalibration read;
    } cases[] = {
        {"13,-7,1005,996", {13, -7, 1005, 996}},
        {" 13 , -7 , 1005 , 996 ", {13, -7, 1005, 996}},
        {"150,-150,900,1100", {100, -100, 980, 1020}},
        {"1,2,x,4", {}},
        {"1,2,3", {}},
        {"1,2,1000,1000,5", {}},
        {"", {}},
    };
    SettingsStore store(m_root.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store.Write(kProductTitle, kCalibrationSection, QStringLiteral("P"), QString::fromLatin1(c.stored));
        EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("P")), c.read);
    }
}

TEST_F(PrinterCalibrationTest, readingWritesNothing)
{
    {
        SettingsStore store(m_root.path());
        EXPECT_EQ(ReadPrinterCalibration(store, QStringLiteral("KestroPDF")), PrinterCalibration{});
    }
    EXPECT_FALSE(QFile::exists(storeFile()));
}

} // namespace
} // namespace kestro
