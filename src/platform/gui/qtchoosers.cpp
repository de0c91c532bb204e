// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtchoosers.h"

#include "platform/gui/qtcolour.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kestro {

namespace {

// Runs the font and colour choosers. For each font request QtChooserService builds a new
// FontChooserDialog from the start font and, once it is accepted, reads the answer through
// chosen(). Inside the dialog a change of family, style or size runs updateSample(), which reads
// chosen() too, so the sample shows what OK would return. The list of sizes only writes into the
// size box, and the box alone decides the size. Cancelling leaves the remembered bold and italic
// switches as they were.
QString FontTitleText()
{
    return QCoreApplication::translate("kestro::QtChooserService", "フォントの指定");
}
QString ColourTitleText()
{
    return QCoreApplication::translate("kestro::QtChooserService", "色の設定");
}
// The names a sheet made here must carry so that Windows finds the font.
const QStringList kWindowsJapaneseFonts = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                                           QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")};
// The order must match StyleRow(), where italic counts 1 and bold 2: row 0 is regular, 1 italic, 2
// bold and 3 both. chosen() takes the two bits back out of the row number.
const QStringList kStyleCaptions = {QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                                    QStringLiteral("Bold Italic")};
constexpr double kMinimumSize = 1;
constexpr double kMaximumSize = 999;
constexpr int kListWidth = 170;

int StyleRow(bool bold, bool italic)
{
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// Returns null when no item has exactly this text, and the first one when several do.
QListWidgetItem* FindExact(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

QStringList FontChooserDialog::Families()
{
    // The Windows names are offered whether or not they are installed; if one is, the check below
    // keeps it from appearing twice.
    QStringList families = kWindowsJapaneseFonts;
    for (const QString& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed))
            continue;
        // A family that several foundries provide is listed as "Name [foundry]"; a label file names the family.
        const qsizetype foundry = listed.indexOf(QStringLiteral(" ["));
        const QString family = foundry < 0 ? listed : listed.left(foundry);
        // "Name [a]" and "Name [b]" are both cut to "Name", so the second is dropped here.
        if (!families.contains(family))
            families.append(family);
    }
    return families;
}

FontChooserDialog::FontChooserDialog(QWidget* owner, const ChosenFont& start, bool bold, bool italic)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_families(new QListWidget(this))
    , m_styles(new QListWidget(this))
    , m_size(new QLineEdit(this))
    , m_sizes(new QListWidget(this))
    , m_sample(new QLabel(QStringLiteral("Aa あア亜"), this))
{
    setObjectName(QStringLiteral("FontChooserDialog"));
    setWindowTitle(FontTitleText());
    m_families->setObjectName(QStringLiteral("families"));
    m_styles->setObjectName(QStringLiteral("styles"));
    m_size->setObjectName(QStringLiteral("size"));
    m_sizes->setObjectName(QStringLiteral("sizes"));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_families->setMinimumWidth(kListWidth);

    for (const QString& family : Families()) {
        // Giving the list as parent appends the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(family, m_families);
        QFont font(family);
        // Keeps the list's own text size, so that the rows differ only in their family.
        font.setPointSizeF(m_families->font().pointSizeF());
        item->setFont(font);
    }
    m_styles->addItems(kStyleCaptions);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_sizes->addItem(QString::number(size));
    auto* validator = new QDoubleValidator(kMinimumSize, kMaximumSize, 2, m_size);
    // Standard notation rules out exponents such as 1e2.
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The C locale fixes the decimal sign as a point, which is what QString::number() writes into
    // the box and what chosen() parses.
    validator->setLocale(QLocale::c());
    m_size->setValidator(validator);

    // A start font that is not listed selects the first row, which is the first of the Windows
    // names.
    if (QListWidgetItem* item = FindExact(m_families, start.name))
        m_families->setCurrentItem(item);
    else
        m_families->setCurrentRow(0);
    m_styles->setCurrentRow(StyleRow(bold, italic));
    m_size->setText(QString::number(start.size));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("kestro::QtChooserService", "キャンセル"));
    auto* layout = new QGridLayout(this);
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup happens in the
    // loop below. The letter after & moves the focus to the buddy, which for the size is the edit
    // box and not the list.
    const struct {
        const char* text;
        QWidget* buddy;
    } captions[] = {{QT_TRANSLATE_NOOP("kestro::QtChooserService", "フォント名(&F):"), m_families},
                    {QT_TRANSLATE_NOOP("kestro::QtChooserService", "スタイル(&Y):"), m_styles},
                    {QT_TRANSLATE_NOOP("kestro::QtChooserService", "サイズ(&S):"), m_size}};
    for (int column = 0; column < 3; ++column) {
        auto* caption =
            new QLabel(QCoreApplication::translate("kestro::QtChooserService", captions[column].text), this);
        caption->setBuddy(captions[column].buddy);
        layout->addWidget(caption, 0, column);
    }
    // Families and styles span two rows, beside the size box and the list of sizes under it.
    layout->addWidget(m_families, 1, 0, 2, 1);
    layout->addWidget(m_styles, 1, 1, 2, 1);
    layout->addWidget(m_size, 1, 2);
    layout->addWidget(m_sizes, 2, 2);
    layout->addWidget(m_sample, 3, 0, 1, 3);
    layout->addWidget(buttons, 4, 0, 1, 3);
    m_sample->setMinimumHeight(60);
    m_sample->setAlignment(Qt::AlignCenter);

    // Connected after the start values are set, so filling in the dialog does not run these slots;
    // the call at the end draws the first sample.
    connect(m_sizes, &QListWidget::currentTextChanged, m_size, &QLineEdit::setText);
    connect(m_families, &QListWidget::currentRowChanged, this, &FontChooserDialog::updateSample);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontChooserDialog::updateSample);
    connect(m_size, &QLineEdit::textChanged, this, [this, buttons] {
        // The validator lets unfinished input such as an empty box stand while the user types, so
        // OK is switched off until the text is a whole valid size.
        buttons->button(QDialogButtonBox::Ok)->setEnabled(m_size->hasAcceptableInput());
        updateSample();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateSample();
}

ChosenFont FontChooserDialog::chosen() const
{
    // currentRow() is -1 when no style is selected, which counts as regular.
    const int style = std::max(m_styles->currentRow(), 0);
    const QListWidgetItem* family = m_families->currentItem();
    return ChosenFont{family ? family->text() : QString(), QLocale::c().toDouble(m_size->text()), (style & 2) != 0,
                      (style & 1) != 0};
}

void FontChooserDialog::updateSample()
{
    const ChosenFont font = chosen();
    QFont sample(font.name);
    // An empty box parses as 0, and Qt rejects point sizes that are not positive, so the sample
    // then keeps the default size.
    if (font.size > 0)
        sample.setPointSizeF(font.size);
    sample.setBold(font.bold.value_or(false));
    sample.setItalic(font.italic.value_or(false));
    m_sample->setFont(sample);
}

std::optional<ChosenFont> QtChooserService::ChooseItemFont(const ChosenFont& start)
{
    // Bold and italic given by the start font win; a switch it leaves open takes the value from
    // the last accepted dialog.
    FontChooserDialog dialog(m_owner, start, start.bold.value_or(m_bold), start.italic.value_or(m_italic));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ChosenFont chosen = dialog.chosen();
    m_bold = chosen.bold.value_or(false);
    m_italic = chosen.italic.value_or(false);
    return chosen;
}

bool QtChooserService::ChooseColour(OleColor& colour)
{
    // A cancelled dialog returns an invalid colour, and the caller's value is then left untouched.
    const QColor chosen = QColorDialog::getColor(ResolveColour(colour), m_owner, ColourTitleText());
    if (!chosen.isValid())
        return false;
    // The result is always plain RGB: a system colour that is accepted unchanged is replaced by
    // the RGB value it resolved to, and no longer follows the palette.
    colour = ToOleColour(chosen);
    return true;
}

} // namespace kestro
