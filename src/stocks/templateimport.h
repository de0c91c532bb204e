// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/userstock.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestro {

// No template file of the open label-template format comes near this size; a larger one is refused.
inline constexpr qint64 kMaxTemplateFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxTemplates = 20000;

// One template of a template file: what it is, and the sheet it makes, or why it makes none.
struct LabelTemplate {
    QString brand;
    QString part;
    QString description;
    QString size;                             // the paper as the file names it, or its width × height
    std::optional<UserStockDefinition> stock; // named "<brand> <part>"
    QString refusal;
};

// The templates of a file in the open label-template format (root element Glabels-templates), in file order; an
// error and no templates when the bytes are no such file. Only templates of one rectangular label shape in one grid
// on a paper of a known size that can be printed make a sheet; the others are kept with the reason.
struct TemplateFileRead {
    std::vector<LabelTemplate> templates;
    QString error;
};
TemplateFileRead ParseLabelTemplates(QByteArrayView bytes);
TemplateFileRead ReadLabelTemplateFile(const QString& path);

// The sheets of the chosen templates added to `stocks`; a template whose sheet is refused, or whose name the
// products or `stocks` already have, is left out and named in the result with the reason. Once `stocks` holds
// kMaxUserStocks the rest are only counted.
struct TakenTemplates {
    int taken = 0;
    QStringList refused; // "<brand> <part>: <reason>"
    int overLimit = 0;   // sheets that could be taken but found the list full
};
// What the result says of the sheets that found the list full; empty when none did.
QString OverLimitText(const TakenTemplates& taken);
TakenTemplates TakeTemplates(const std::vector<LabelTemplate>& chosen, std::vector<UserStockDefinition>& stocks);

} // namespace kestro
