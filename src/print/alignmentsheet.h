#pragma once

#include "document/labeldocument.h"
#include "layout/drawingsurface.h"
#include "print/printjob.h"

#include <QCoreApplication>
#include <QString>

namespace kestro {

inline QString AlignmentTitleText()
{
    return QCoreApplication::translate("kestro::AlignmentSheet", "位置合わせ用紙");
}

// Half the length of a cross's arm and the reach of each scale either side of its zero, in millimetres.
inline constexpr double kAlignmentCrossArm = 2;
inline constexpr int kAlignmentScaleReach = 5;

// The alignment sheet of the document's stock on plain paper, with the document's position correction where the
// family takes one: every label's outline where the sheet has it, a cross at each label's first text origin (where
// the print job starts its items), and a millimetre scale with a 0.1 mm vernier across the left and top edges of
// the first label and the right and bottom edges of the last one, with instructions. Where the family takes no
// correction the page says so and shows the outlines only. Then NewPage and EndDoc; NotPrinted for a stock without
// a catalogue entry; PrinterError, before the page is ended, when the printer fails.
PrintOutcome PrintAlignmentSheet(DrawingSurface& printer, const LabelDocument& document);

// The document for the alignment sheet of a stock named as the stock list shows it, blanks around it ignored; an
// empty stock name when the catalogue has no such stock.
LabelDocument AlignmentDocument(const QString& stock);

} // namespace kestro
