// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/copydialog.h"

#include "base/product.h"
#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"
#include "platform/dialogbuttons.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

QString CopyCaptionText()
{
    return QCoreApplication::translate("kestro::CopyDialog", "複写先の指定");
}
// The order is that of CopyTarget: the index of a caption becomes the button's id, and request()
// casts that index back to the enum.
std::array<QString, 4> OptionCaptions()
{
    return {QCoreApplication::translate("kestro::CopyDialog", "他のすべての項目に複写する"),
            QCoreApplication::translate("kestro::CopyDialog", "指定した項目に複写する"),
            QCoreApplication::translate("kestro::CopyDialog", "他のすべてのラベルに複写する"),
            QCoreApplication::translate("kestro::CopyDialog", "指定したラベルに複写する")};
}
constexpr int kListIndent = 24;

// The returned row has no parent until the caller adds it to a layout. The stretch at the end
// keeps the list and its label at the left, under the option they belong to.
QHBoxLayout* IndentedRow(QWidget* list, QWidget* label)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(kListIndent);
    row->addWidget(list);
    row->addWidget(label);
    row->addStretch();
    return row;
}

} // namespace

// Labels and items are 0-based. The two "all" targets do not leave out the source: with source 2
// and current 0, AllItems gives {0,0}, {0,1}, {0,2} and so on, so whoever applies the list must
// cope with an item copied onto itself. The single targets pass the request's number through
// without a range check.
std::vector<ItemPosition> CopyDestinations(const CopyRequest& request, int source, int current, int labelCount)
{
    std::vector<ItemPosition> to;
    switch (request.target) {
    case CopyTarget::AllItems:
        for (int item = 0; item < kItemsPerLabel; ++item)
            to.push_back({current, item});
        break;
    case CopyTarget::OneItem:
        to.push_back({current, request.item});
        break;
    case CopyTarget::AllLabels:
        // Bounded by both the caller's count and the positions a label sheet can have; a count of
        // 3 gives labels 0 to 2, and a count of 0 gives an empty list.
        for (int label = 0; label < std::min(labelCount, kLabelPositions); ++label)
            to.push_back({label, source});
        break;
    case CopyTarget::OneLabel:
        to.push_back({request.label, source});
        break;
    }
    return to;
}

// Numbers are shown 1-based, as in the lists: source 0 and request.item 4 ask about copying item 1
// to item 5.
QString CopyQuestion(const CopyRequest& request, int source)
{
    switch (request.target) {
    case CopyTarget::AllItems:
        return CopyDialog::tr("項目 %1 に入力されている設定情報を、すべての項目に複写します、よろしいですか？")
            .arg(source + 1);
    case CopyTarget::OneItem:
        return CopyDialog::tr("項目 %1 に入力されている設定情報を、項目 %2 に複写します、よろしいですか？")
            .arg(source + 1)
            .arg(request.item + 1);
    case CopyTarget::AllLabels:
        return CopyDialog::tr("項目 %1 に入力されている設定情報を、すべてのラベルに複写します、よろしいですか？")
            .arg(source + 1);
    case CopyTarget::OneLabel:
        return CopyDialog::tr("項目 %1 に入力されている設定情報を、ラベル %2 に複写します、よろしいですか？")
            .arg(source + 1)
            .arg(request.label + 1);
    }
    // Reached only by a value outside the enumerators; the switch returns for the four named ones.
    return QString();
}

// Builds the controls but leaves both lists empty and enabled. FillCopyLists and EnableCopyLists
// have to be called before the dialog is used, and again to reset the lists for a later opening.
// The message service is held by reference and must outlive the dialog.
CopyDialog::CopyDialog(QWidget* owner, const QString& stem, int sourceItem, int labelCount, MessageBoxService& messages)
    : QDialog(owner, EditDialogFlags())
    , m_sourceItem(sourceItem)
    , m_labelCount(labelCount)
    , m_messages(messages)
    , m_itemList(new QComboBox(this))
    , m_itemLabel(new QLabel(tr("番目の項目に複写する"), this))
    , m_labelList(new QComboBox(this))
    , m_labelLabel(new QLabel(tr("番目のラベルに複写する"), this))
    , m_cancel(new QPushButton(CancelButtonText(), this))
    , m_decision(new QPushButton(tr("実行"), this))
{
    setWindowTitle(CopyCaptionText());
    auto* group = new QButtonGroup(this);
    // The button id, the array index and the CopyTarget value are one number; reordering the
    // options means reordering the enum and the captions too.
    for (int i = 0; i < int(m_options.size()); ++i) {
        m_options[i] = new QRadioButton(OptionCaptions()[i], this);
        m_options[i]->setObjectName(QStringLiteral("opt%1Copy%2").arg(stem).arg(i));
        group->addButton(m_options[i], i);
    }
    m_itemList->setObjectName(QStringLiteral("cmd%1CopyItem").arg(stem));
    m_itemLabel->setObjectName(QStringLiteral("lbl%1CopyItem").arg(stem));
    m_labelList->setObjectName(QStringLiteral("cmd%1CopyLabel").arg(stem));
    m_labelLabel->setObjectName(QStringLiteral("lbl%1CopyLabel").arg(stem));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_decision->setObjectName(QStringLiteral("cmdDecision"));
    // Inside a dialog a push button is auto-default, so focus on cancel would make Enter cancel.
    // With this off, Enter goes to the default button set below.
    m_cancel->setAutoDefault(false);
    m_decision->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    // The dialog always takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_options[0]);
    layout->addWidget(m_options[1]);
    layout->addLayout(IndentedRow(m_itemList, m_itemLabel));
    layout->addWidget(m_options[2]);
    layout->addWidget(m_options[3]);
    layout->addLayout(IndentedRow(m_labelList, m_labelLabel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_decision);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Checked before the signal is connected, so this first selection does not run
    // EnableCopyLists.
    m_options[0]->setChecked(true);
    // A change of option toggles two buttons, the old one off and the new one on. Acting on the
    // second alone updates the lists once, when request() already sees the new choice.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            EnableCopyLists();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_decision, &QPushButton::clicked, this, &CopyDialog::run);
}

// Clearing first lets this run again without doubling the entries. Entries start at "1" with no
// gaps, so an entry's index is the 0-based number that request() returns: "3" sits at index 2.
void CopyDialog::FillCopyLists()
{
    m_itemList->clear();
    for (int item = 1; item <= kItemsPerLabel; ++item)
        m_itemList->addItem(QString::number(item));
    m_labelList->clear();
    for (int label = 1; label <= m_labelCount; ++label)
        m_labelList->addItem(QString::number(label));
    m_itemList->setCurrentIndex(0);
    m_labelList->setCurrentIndex(0);
}

// Each list and its caption are live only for the option that reads them; for the two "all"
// options both pairs are disabled.
void CopyDialog::EnableCopyLists()
{
    const CopyTarget target = request().target;
    m_itemList->setEnabled(target == CopyTarget::OneItem);
    m_itemLabel->setEnabled(target == CopyTarget::OneItem);
    m_labelList->setEnabled(target == CopyTarget::OneLabel);
    m_labelLabel->setEnabled(target == CopyTarget::OneLabel);
}

// Reads the controls afresh on each call. Option 2 checked gives CopyTarget(2), AllLabels; with no
// option checked the struct's default, AllItems, stands.
CopyRequest CopyDialog::request() const
{
    CopyRequest request;
    for (int i = 0; i < int(m_options.size()); ++i)
        if (m_options[i]->isChecked())
            request.target = CopyTarget(i);
    // An empty combo box reports index -1, which becomes 0 here. Both numbers are filled in
    // whatever the target, and only the matching one is used.
    request.item = std::max(m_itemList->currentIndex(), 0);
    request.label = std::max(m_labelList->currentIndex(), 0);
    return request;
}

// The request is read once, so the copy carries out exactly what the question described. Any
// answer other than Ok returns before copy() and accept(), so nothing is written.
void CopyDialog::run()
{
    const CopyRequest chosen = request();
    if (m_messages.show(CopyQuestion(chosen, m_sourceItem), kProductTitle, MessageButtons::OkCancel,
                        MessageIcon::Question) != MessageAnswer::Ok)
        return;
    copy(chosen);
    accept();
}

} // namespace kestro
