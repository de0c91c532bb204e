// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printercalibration.h"

#include "base/fixedtext.h"
#include "base/product.h"
#include "base/units.h"
#include "platform/settingsstore.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kestro {

namespace {

// Stores each printer's calibration as one settings value of four comma-separated integers and
// turns it into a page transform. The order is offsetX, offsetY, scaleX, scaleY, and the parser
// here and WritePrinterCalibration must agree on it. Values are clamped both when read and when
// written, so a value edited by hand in the store cannot leave the ranges either.
PrinterCalibration ParsedCalibration(const QString& value)
{
    FieldReader fields(value);
    std::array<int, 4> numbers{};
    for (int& number : numbers) {
        QStringView field;
        bool read = false;
        if (fields.next(field))
            number = field.trimmed().toInt(&read);
        // One missing or non-numeric field discards the whole value and gives the identity, so
        // half a calibration is never applied.
        if (!read)
            return {};
    }
    QStringView rest;
    // A fifth field means the value is not in this format, and it is discarded as well.
    if (fields.next(rest))
        return {};
    // For example, "150,0,1000,1050" comes out as offsetX 100 and scaleY 1020, with the other two
    // unchanged.
    return ClampedCalibration({numbers[0], numbers[1], numbers[2], numbers[3]});
}

} // namespace

PrinterCalibration ClampedCalibration(const PrinterCalibration& calibration)
{
    return {std::clamp(calibration.offsetX, -kCalibrationOffsetLimit, kCalibrationOffsetLimit),
            std::clamp(calibration.offsetY, -kCalibrationOffsetLimit, kCalibrationOffsetLimit),
            std::clamp(calibration.scaleX, kCalibrationScaleLowest, kCalibrationScaleHighest),
            std::clamp(calibration.scaleY, kCalibrationScaleLowest, kCalibrationScaleHighest)};
}

PageTransform CalibrationTransform(const PrinterCalibration& calibration)
{
    // No clamping happens here. A scale of 1005 becomes the factor 1.005, and an offset of 10 is 1
    // mm, given in twips.
    return {calibration.scaleX / 1000.0, calibration.scaleY / 1000.0, TwipsFromTenthMillimetres(calibration.offsetX),
            TwipsFromTenthMillimetres(calibration.offsetY)};
}

PrinterCalibration ReadPrinterCalibration(const SettingsStore& store, const QString& printer)
{
    return ParsedCalibration(store.Read(kProductTitle, kCalibrationSection, StoreKeyOf(printer)));
}

PrinterCalibrations ReadPrinterCalibrations(const SettingsStore& store)
{
    PrinterCalibrations calibrations;
    // The map is keyed by the printer's name and not by its store key, because CalibrationFor
    // looks up the plain name.
    for (const QString& key : store.Keys(kProductTitle, kCalibrationSection))
        calibrations[NameOfStoreKey(key)] = ParsedCalibration(store.Read(kProductTitle, kCalibrationSection, key));
    return calibrations;
}

PrinterCalibration CalibrationFor(const PrinterCalibrations& calibrations, const QString& printer)
{
    const auto found = calibrations.find(printer);
    return found == calibrations.end() ? PrinterCalibration{} : found->second;
}

bool HasPrinterCalibration(const SettingsStore& store, const QString& printer)
{
    // A stored value that cannot be parsed still counts as present here, although reading it gives
    // the identity.
    return !store.Read(kProductTitle, kCalibrationSection, StoreKeyOf(printer)).isEmpty();
}

void WritePrinterCalibration(SettingsStore& store, const QString& printer, const PrinterCalibration& calibration)
{
    const PrinterCalibration kept = ClampedCalibration(calibration);
    store.Write(kProductTitle, kCalibrationSection, StoreKeyOf(printer),
                QStringList{QString::number(kept.offsetX), QString::number(kept.offsetY), QString::number(kept.scaleX),
                            QString::number(kept.scaleY)}
                    .join(u','));
    store.Sync();
}

} // namespace kestro
