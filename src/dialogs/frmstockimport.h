// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/templateimport.h"

#include <QCoreApplication>
#include <QDialog>

#include <functional>
#include <vector>

class QTableWidget;

namespace kestro {

class FileDialogService;
class MessageBoxService;

// The templates of a template file, each with its brand, part, description and paper; those that make a sheet can
// be ticked to be taken, the others show why not.
class frmStockImport : public QDialog {
    Q_OBJECT
public:
    frmStockImport(QWidget* owner, std::vector<LabelTemplate> templates);

    std::vector<LabelTemplate> chosen() const;

private:
    std::vector<LabelTemplate> m_templates;
    QTableWidget* grdTemplates;
};

inline QString TemplateDialogTitleText()
{
    return QCoreApplication::translate("kestro::frmStockImport", "ラベルのテンプレートを読み込む");
}

// Asks for a template file, shows its templates, adds the chosen ones' sheets to `stocks` and says what was taken
// and what refused and why. `run` shows the dialog (tests answer it).
void ImportTemplatesInto(
    QWidget* owner, std::vector<UserStockDefinition>& stocks, MessageBoxService& messages,
    FileDialogService& fileDialogs,
    const std::function<int(frmStockImport&)>& run = [](frmStockImport& d) { return d.exec(); });

} // namespace kestro
