// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <map>

namespace kestro {

class SettingsStore;

// A printer's own fine adjustment of the whole page, read off the alignment sheet and kept per printer: an offset
// in tenths of a millimetre (right and down) and a scale in tenths of a percent, in each direction. It comes on top
// of the label file's position correction and applies to every stock; PDF files are never calibrated.
struct PrinterCalibration {
    int offsetX = 0;
    int offsetY = 0;
    int scaleX = 1000;
    int scaleY = 1000;
    bool operator==(const PrinterCalibration&) const = default;
};

inline constexpr int kCalibrationOffsetLimit = 100; // ±10.0 mm
inline constexpr int kCalibrationScaleLowest = 980; // 98.0 %
inline constexpr int kCalibrationScaleHighest = 1020;

// Each value brought into its range.
PrinterCalibration ClampedCalibration(const PrinterCalibration& calibration);

// Where the calibration puts a point of the page given in twips from the corner of the printable area: scaled
// about that corner, then moved, x' = scaleX × x + offsetX and y' likewise.
struct PageTransform {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0; // twips
    double offsetY = 0;
};
PageTransform CalibrationTransform(const PrinterCalibration& calibration);

// The settings section that holds one key per printer name. Nothing is stored for a printer until a calibration
// is set for it.
inline const QString kCalibrationSection = QStringLiteral("PrinterCalibration");

// The printer's stored calibration, each value brought into its range; none (the identity) when nothing readable
// is stored for it.
PrinterCalibration ReadPrinterCalibration(const SettingsStore& store, const QString& printer);
bool HasPrinterCalibration(const SettingsStore& store, const QString& printer);

// Every printer's stored calibration, read at once, so that a job on another thread looks its printer up without
// reaching the store; a printer without an entry has none.
using PrinterCalibrations = std::map<QString, PrinterCalibration>;
PrinterCalibrations ReadPrinterCalibrations(const SettingsStore& store);
PrinterCalibration CalibrationFor(const PrinterCalibrations& calibrations, const QString& printer);
void WritePrinterCalibration(SettingsStore& store, const QString& printer, const PrinterCalibration& calibration);

} // namespace kestro
