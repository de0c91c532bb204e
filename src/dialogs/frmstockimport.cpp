// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmstockimport.h"

#include "base/product.h"
#include "platform/dialogbuttons.h"
#include "platform/filedialogs.h"
#include "platform/filemessage.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Lets the user pick label templates from a file and adds them to a list of user stocks.
// ImportTemplatesInto drives the whole path: it asks for a file, reads it, shows the templates in
// frmStockImport, hands the ticked ones to TakeTemplates and reports the outcome in one message.
// The dialog itself only collects ticks and never touches the stock list. This limit keeps that
// message to a readable height when many templates are refused.
constexpr int kMaxRefusalsShown = 20;

} // namespace

// Builds one table row for each template in the same order as the vector. The method chosen relies
// on row and index being equal, so turning on sorting in the table would make it return the wrong
// templates.
frmStockImport::frmStockImport(QWidget* owner, std::vector<LabelTemplate> templates)
    : QDialog(owner)
    , m_templates(std::move(templates))
{
    setObjectName(QStringLiteral("frmStockImport"));
    setWindowTitle(TemplateDialogTitleText());
    grdTemplates = new QTableWidget(int(m_templates.size()), 5, this);
    grdTemplates->setObjectName(QStringLiteral("grdTemplates"));
    grdTemplates->setHorizontalHeaderLabels({QCoreApplication::translate("kestro::frmStockImport", "ブランド"),
                                             QCoreApplication::translate("kestro::frmStockImport", "品番"),
                                             QCoreApplication::translate("kestro::frmStockImport", "説明"),
                                             QCoreApplication::translate("kestro::frmStockImport", "用紙"),
                                             QCoreApplication::translate("kestro::frmStockImport", "備考")});
    grdTemplates->verticalHeader()->setVisible(false);
    grdTemplates->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < int(m_templates.size()); ++row) {
        const LabelTemplate& t = m_templates[row];
        // The last column has two uses: a usable template shows its grid, such as "3 × 8 面" for 3
        // columns and 8 rows, and an unusable one shows the reason for its refusal.
        const QString cells[] = {t.brand, t.part, t.description, t.size,
                                 t.stock ? QCoreApplication::translate("kestro::frmStockImport", "%1 × %2 面")
                                               .arg(t.stock->columns)
                                               .arg(t.stock->rows)
                                         : t.refusal};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // A template without a stock gets neither the selectable nor the checkable flag and no
            // check state, so it has no box to tick.
            if (!t.stock) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setForeground(QColor(128, 128, 128));
            } else if (column == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                // A table item shows a check box only once a check state is set; the flag alone is
                // not enough.
                item->setCheckState(Qt::Unchecked);
            }
            grdTemplates->setItem(row, column, item);
        }
    }
    grdTemplates->resizeColumnsToContents();
    grdTemplates->horizontalHeader()->setStretchLastSection(true);
    grdTemplates->setMinimumSize(860, 340);

    auto* cmdTake = new QPushButton(QCoreApplication::translate("kestro::frmStockImport", "取り込む"), this);
    cmdTake->setObjectName(QStringLiteral("cmdTake"));
    cmdTake->setDefault(true);
    auto* cmdCancel = new QPushButton(CancelButtonText(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdTake, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTake);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("kestro::frmStockImport",
                                               "取り込む用紙にチェックを付けてください. 灰色の用紙は取り込めません "
                                               "(理由は備考にあります)."),
                   this));
    layout->addWidget(grdTemplates);
    layout->addLayout(buttons);
}

std::vector<LabelTemplate> frmStockImport::chosen() const
{
    std::vector<LabelTemplate> chosen;
    for (int row = 0; row < int(m_templates.size()); ++row) {
        // Every cell was filled by the constructor, so item(row, 0) is never null here.
        if (m_templates[row].stock && grdTemplates->item(row, 0)->checkState() == Qt::Checked)
            chosen.push_back(m_templates[row]);
    }
    return chosen;
}

void ImportTemplatesInto(QWidget* owner, std::vector<UserStockDefinition>& stocks, MessageBoxService& messages,
                         FileDialogService& fileDialogs, const std::function<int(frmStockImport&)>& run)
{
    const QString path =
        fileDialogs.openFileName({TemplateDialogTitleText(), QStringLiteral("Label templates (*-templates.xml *.xml)"),
                                  QStringLiteral("*-templates.xml *.xml"), QString(), QString()});
    // An empty path means that no file was picked, and the import ends without a message.
    if (path.isEmpty())
        return;
    // Declared outside the block so that the result outlives the busy cursor, which is gone before
    // a message or the dialog appears.
    TemplateFileRead read;
    {
        BusyCursor busy;
        read = ReadLabelTemplateFile(path);
    }
    if (!read.error.isEmpty()) {
        messages.show(
            QCoreApplication::translate("kestro::frmStockImport", "テンプレートのファイルを読み込めません.\n\n") +
                FileMessage(path, read.error),
            kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    frmStockImport dialog(owner, std::move(read.templates));
    {
        BusyCursor busy;
        dialog.adjustSize();
        CentreWindowOverOwner(dialog, owner);
    }
    // Up to this point the stock list is unchanged, so cancelling has nothing to undo.
    if (run(dialog) != QDialog::Accepted)
        return;
    // Accepting with nothing ticked also gets here, with an empty selection. The stocks are
    // changed in memory only; saving is left to the owner of the list.
    const TakenTemplates taken = TakeTemplates(dialog.chosen(), stocks);
    QString text = QCoreApplication::translate("kestro::frmStockImport",
                                               "%1 件の用紙を一覧に加えました. [確定] か [更新] で保存されます.")
                       .arg(taken.taken);
    if (const QString full = OverLimitText(taken); !full.isEmpty())
        text += u'\n' + full;
    if (!taken.refused.isEmpty()) {
        // With 25 refusals the message lists the first 20 and then says that there are 5 more.
        text += QCoreApplication::translate("kestro::frmStockImport", "\n\n取り込めなかった用紙:\n") +
                taken.refused.mid(0, kMaxRefusalsShown).join(u'\n');
        if (taken.refused.size() > kMaxRefusalsShown)
            text += QCoreApplication::translate("kestro::frmStockImport", "\nほか %1 件")
                        .arg(taken.refused.size() - kMaxRefusalsShown);
    }
    // The plain information icon is used only if nothing was refused and nothing went over the
    // limit.
    messages.show(text, kProductTitle, MessageButtons::Ok,
                  taken.refused.isEmpty() && taken.overLimit == 0 ? MessageIcon::Information
                                                                  : MessageIcon::Exclamation);
}

} // namespace kestro
