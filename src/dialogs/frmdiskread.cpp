// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmdiskread.h"

#include "base/numbertext.h"
#include "base/product.h"
#include "dialogs/editdialogs.h"
#include "dialogs/jobprogress.h"
#include "document/diskcontainer.h"
#include "platform/dialogbuttons.h"
#include "platform/filedialogs.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace kestro {

namespace {

// Fills one label from a mounted volume or a disk image, showing its present items beside the
// proposed ones until the user confirms. The read button, the browse button and the disk list lead
// to ReadChosenDisk, which runs the read as a job and, once it succeeds, replaces m_contents and
// calls showDisks and showPlan. showPlan derives m_plan from m_contents and the layout controls,
// and runs again when label, layout or names per line change, without another read. After OK,
// ChooseDiskLabel returns the label index and m_plan through outcome; the preview itself only
// changes a copy of the texts.
QString CaptionText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ディスクから読み込む");
}
QString VolumeOptionText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ドライブ(&V):");
}
QString ImageOptionText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "イメージファイル(&F):");
}
QString BrowseButtonText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "参照(&B)...");
}
QString ReadButtonText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "読み込む(&R)");
}
QString DiskLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ディスク(&D):");
}
QString ImageFactsText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "イメージ: %1");
}
QString LabelLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ラベル(&L):");
}
QString LayoutLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "書式(&T):");
}
QString NamesPerLineLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "1 項目の名前の数(&N):");
}
QString PreviewLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ラベルの内容(&P):");
}
QString MessagesLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "切り捨てるもの、入力できないもの(&M):");
}
QString NowHeaderText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "今の内容");
}
QString AfterHeaderText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "読み込んだ後");
}
QString NoVolumesText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "(マウントされたボリュームがありません)");
}
QString NotReadYetText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "まだ読み込んでいません.");
}
// showPlan fills the six places with one arg() call of six arguments. Qt replaces them in a single
// pass, so a volume label that itself contains "%2" is not taken for a place to fill.
QString SummaryText()
{
    return QCoreApplication::translate("kestro::frmDiskRead",
                                       "ボリュームラベル: %1    ファイルシステム: %2    最新の日付: %3\n"
                                       "使用: %4 バイト / 全体: %5 バイト    最上位の名前: %6 個");
}
QString NoLabelText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "(なし)");
}
QString NothingLeftOutText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ありません.");
}
QString NothingChangesText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ラベルの内容は今と変わりません.");
}
QString ImageDialogTitleText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ディスクイメージを開く");
}
QString ReadingText()
{
    return QCoreApplication::translate("kestro::frmDiskRead", "ディスクを読み込んでいます...");
}
QString ReadTimedOutText()
{
    return QCoreApplication::translate("kestro::frmDiskRead",
                                       "ディスクの読み込みが %1 秒で終わらないため、中止しました.");
}
constexpr int kReadTimeMarginMs = 5000;
const QString kImageFilterDescription = QStringLiteral("Disk image (%1)");
const QColor kRefusalColour(192, 0, 0);

// The English locale groups digits the same way whatever the user's locale: 1457664 becomes
// "1,457,664".
QString SizeText(qint64 bytes)
{
    return QLocale(QLocale::English).toString(bytes);
}

// "/media/floppy  (DISK1, vfat, 1.4 MB)"
QString VolumeCaption(const MountedVolume& volume)
{
    // A volume without a name contributes no entry, so the brackets then start with the file
    // system rather than with an empty item and a comma.
    QStringList facts;
    if (!volume.name.isEmpty())
        facts << volume.name;
    // SI units count in thousands, so 1457664 bytes with one decimal read as "1.5 MB".
    facts << volume.fileSystem
          << QLocale(QLocale::English).formattedDataSize(volume.bytesTotal, 1, QLocale::DataSizeSIFormat);
    return QDir::toNativeSeparators(volume.rootPath) + QStringLiteral("  (") + facts.join(QStringLiteral(", ")) + u')';
}

} // namespace

// Builds the widgets, fills them from the target and the mounted volumes, and connects them last.
// No disk is read here, so m_contents stays empty until the first ReadChosenDisk.
frmDiskRead::frmDiskRead(QWidget* owner, DiskReadServices services, DiskLabelTarget target)
    : QDialog(owner, EditDialogFlags())
    , m_services(std::move(services))
    , m_target(std::move(target))
    , optVolume(new QRadioButton(VolumeOptionText(), this))
    , cmbVolume(new QComboBox(this))
    , optImage(new QRadioButton(ImageOptionText(), this))
    , txtImage(new QLineEdit(this))
    , cmdBrowse(MakeDialogButton(BrowseButtonText(), QStringLiteral("cmdBrowse"), this))
    , cmdRead(MakeDialogButton(ReadButtonText(), QStringLiteral("cmdRead"), this))
    , cmbDisk(new QComboBox(this))
    , spnLabel(new QSpinBox(this))
    , cmbLayout(new QComboBox(this))
    , spnNamesPerLine(new QSpinBox(this))
    , lblRead(new QLabel(NotReadYetText(), this))
    , txtCrc32(new QLineEdit(this))
    , txtMd5(new QLineEdit(this))
    , txtSha1(new QLineEdit(this))
    , grdPreview(new QTableWidget(kItemsPerLabel, 2, this))
    , lstMessages(new QListWidget(this))
    , cmdDecision(MakeDialogButton(QStringLiteral("OK"), QStringLiteral("cmdDecision"), this))
    , cmdCancel(MakeDialogButton(CancelButtonText(), QStringLiteral("cmdCancel"), this))
{
    setObjectName(QStringLiteral("frmDiskRead"));
    setWindowTitle(CaptionText());
    optVolume->setObjectName(QStringLiteral("optVolume"));
    cmbVolume->setObjectName(QStringLiteral("cmbVolume"));
    optImage->setObjectName(QStringLiteral("optImage"));
    txtImage->setObjectName(QStringLiteral("txtImage"));
    txtImage->setAccessibleName(tr("イメージファイルのパス"));
    spnLabel->setObjectName(QStringLiteral("spnLabel"));
    cmbLayout->setObjectName(QStringLiteral("cmbLayout"));
    spnNamesPerLine->setObjectName(QStringLiteral("spnNamesPerLine"));
    lblRead->setObjectName(QStringLiteral("lblRead"));
    cmbDisk->setObjectName(QStringLiteral("cmbDisk"));
    cmbDisk->setEnabled(false);
    // The third value is the length of the checksum in hexadecimal digits: 32 bits make 8, 128
    // bits make 32 and 160 bits make 40.
    for (auto [field, name, digits] :
         {std::tuple{txtCrc32, "txtCrc32", 8}, {txtMd5, "txtMd5", 32}, {txtSha1, "txtSha1", 40}}) {
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(true);
        // Wide enough for the whole checksum whatever its digits, with room for the frame and the cursor.
        int widestDigit = 0;
        for (const QChar digit : QStringLiteral("0123456789abcdef"))
            widestDigit = std::max(widestDigit, field->fontMetrics().horizontalAdvance(digit));
        field->setMinimumWidth(widestDigit * digits + 2 * field->fontMetrics().averageCharWidth());
    }
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    lstMessages->setObjectName(QStringLiteral("lstMessages"));
    grdPreview->setAccessibleName(tr("ラベルの項目の今と読み込み後"));
    lstMessages->setAccessibleName(tr("読み込みのメッセージ"));

    {
        // The listing runs on the window's own thread, so the window cannot react until it
        // returns. The braces end the busy cursor's scope before the rest of the dialog is built.
        BusyCursor busy;
        m_volumes = ListMountedVolumes();
    }
    // Entries are added in the order of m_volumes, because ReadChosenDisk uses the index of the
    // combo box as an index into that vector. Sorting or filtering one without the other would
    // read the wrong volume.
    for (const MountedVolume& volume : m_volumes)
        cmbVolume->addItem(VolumeCaption(volume));
    // The entry added here has no volume behind it, so its index 0 must not reach m_volumes. The
    // disabled option prevents the choice, and ReadChosenDisk also tests for an empty list.
    if (m_volumes.empty()) {
        cmbVolume->addItem(NoVolumesText());
        optVolume->setEnabled(false);
        cmbVolume->setEnabled(false);
    }
    auto* sources = new QButtonGroup(this);
    sources->addButton(optVolume);
    sources->addButton(optImage);
    optImage->setChecked(true);
    // Alt with the option's key chooses the image and goes on to its path, which is what the user types next.
    optImage->setFocusProxy(txtImage);
    txtImage->setMinimumWidth(360);

    // The user counts labels from 1 while the target counts from 0, so label 2 is shown as 3. The
    // lower bound of 1 for the maximum keeps the range valid when the count is zero.
    spnLabel->setRange(1, std::max(1, m_target.labelCount));
    spnLabel->setValue(m_target.label + 1);
    spnLabel->setEnabled(!m_target.fixed);
    // The layouts go in by ascending value from 0, so showPlan can cast the current index straight
    // back to a DiskLabelLayout.
    for (int layout = 0; layout < kDiskLabelLayoutCount; ++layout)
        cmbLayout->addItem(DiskLabelLayoutName(DiskLabelLayout(layout)));
    spnNamesPerLine->setRange(1, kMaxNamesPerLine);
    // The starting value comes from a default DiskLabelChoice, so the dialog follows that default
    // if it changes.
    spnNamesPerLine->setValue(DiskLabelChoice{}.namesPerLine);

    grdPreview->setHorizontalHeaderLabels({NowHeaderText(), AfterHeaderText()});
    QStringList rows;
    for (int item = 0; item < kItemsPerLabel; ++item)
        rows << ItemRowCaption(item);
    grdPreview->setVerticalHeaderLabels(rows);
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->setSelectionMode(QAbstractItemView::NoSelection);
    grdPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdPreview->setMinimumSize(720, 330);
    lstMessages->setMinimumHeight(70);
    lstMessages->setWordWrap(true);
    lblRead->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* source = new QGridLayout;
    source->addWidget(optVolume, 0, 0);
    source->addWidget(cmbVolume, 0, 1, 1, 2);
    source->addWidget(optImage, 1, 0);
    source->addWidget(txtImage, 1, 1);
    source->addWidget(cmdBrowse, 1, 2);
    auto* disk = new QLabel(DiskLabelText(), this);
    disk->setBuddy(cmbDisk);
    source->addWidget(disk, 2, 0);
    source->addWidget(cmbDisk, 2, 1);
    source->addWidget(cmdRead, 2, 2);
    source->setColumnStretch(1, 1);
    const auto buddyLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* choice = new QHBoxLayout;
    for (auto [text, widget] : {std::pair<QString, QWidget*>{LabelLabelText(), spnLabel},
                                {LayoutLabelText(), cmbLayout},
                                {NamesPerLineLabelText(), spnNamesPerLine}}) {
        choice->addWidget(buddyLabel(text, widget));
        choice->addWidget(widget);
        choice->addSpacing(12);
    }
    choice->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(lblRead);
    auto* checksums = new QHBoxLayout;
    for (auto [caption, field] : {std::pair{"CRC32:", txtCrc32}, {"MD5:", txtMd5}, {"SHA-1:", txtSha1}}) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(field); // which also names the field for a screen reader
        checksums->addWidget(label);
        // The two longer checksums get three times the spare width of the CRC32, beyond the
        // minimum widths set above.
        checksums->addWidget(field, field == txtCrc32 ? 1 : 3);
    }
    layout->addLayout(checksums);
    layout->addLayout(choice);
    layout->addWidget(buddyLabel(PreviewLabelText(), grdPreview));
    // The grid takes three parts of the spare height for each one the messages get.
    layout->addWidget(grdPreview, 3);
    layout->addWidget(buddyLabel(MessagesLabelText(), lstMessages));
    layout->addWidget(lstMessages, 1);
    layout->addLayout(buttons);
    cmdDecision->setDefault(true);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmDiskRead::browseImage);
    connect(cmdRead, &QPushButton::clicked, this, &frmDiskRead::ReadChosenDisk);
    // textEdited is emitted for the user's typing but not for setText, so browseImage has to do
    // these two steps itself.
    connect(txtImage, &QLineEdit::textEdited, this, [this] {
        optImage->setChecked(true);
        m_diskChoice = 0;
    });
    // activated is emitted only when the user picks an entry. showDisks can therefore refill the
    // list and set its index without starting another read.
    connect(cmbDisk, &QComboBox::activated, this, [this](int index) {
        m_diskChoice = index;
        ReadChosenDisk();
    });
    // Picking a volume only selects the source; the read waits for the read button.
    connect(cmbVolume, &QComboBox::activated, this, [this] { optVolume->setChecked(true); });
    // These three are connected after their ranges and first values are set, so filling the
    // controls does not run showPlan at each step.
    connect(spnLabel, &QSpinBox::valueChanged, this, &frmDiskRead::showPlan);
    connect(cmbLayout, &QComboBox::currentIndexChanged, this, &frmDiskRead::showPlan);
    connect(spnNamesPerLine, &QSpinBox::valueChanged, this, &frmDiskRead::showPlan);
    connect(cmdDecision, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without contents this shows the label's present texts and the message that nothing was read
    // yet, and leaves OK disabled.
    showPlan();
}

void frmDiskRead::browseImage()
{
    const QString patterns = QString::fromLatin1(kDiskImagePatterns);
    const QString path = m_services.fileDialogs.openFileName(
        {ImageDialogTitleText(), kImageFilterDescription.arg(patterns), patterns, QString(), txtImage->text()});
    // An empty path leaves the source option, the path and the disk choice as they were, and
    // starts no read.
    if (path.isEmpty())
        return;
    // The path is shown with the platform's separators; ReadChosenDisk turns them back before the
    // read.
    txtImage->setText(QDir::toNativeSeparators(path));
    optImage->setChecked(true);
    // An index chosen for the previous image means nothing in this one, so the read starts with
    // the first choice again.
    m_diskChoice = 0;
    ReadChosenDisk();
}

// Collects all that the read needs from the widgets first, then hands it to the job. The members
// change only after the job has ended well, on the window's thread.
bool frmDiskRead::ReadChosenDisk()
{
    // The read runs off the window's thread, where a slow drive or a stalled mount cannot hold the window; the job
    // keeps what it fills until it ends, even when the dialog stopped waiting for it.
    const auto read = std::make_shared<DiskReadResult>();
    JobWork work;
    if (optVolume->isChecked() && !m_volumes.empty()) {
        // The path is copied before the job starts, so the job touches neither the combo box nor
        // m_volumes from its thread.
        const QString root = m_volumes[std::size_t(cmbVolume->currentIndex())].rootPath;
        work = [read, root](JobControl& control) {
            *read = ReadMountedVolume(root);
            // A stop request counts even when the read got to its end, so its result is dropped
            // like that of an interrupted one.
            return control.stopRequested() ? JobOutcome::Cancelled : JobOutcome::Done;
        };
    } else {
        const QString image = QDir::fromNativeSeparators(txtImage->text());
        // The job owns a copy of the tool options and is mutable so that it can set the stop
        // callback in that copy; m_services.tools stays unchanged for the next read.
        work = [read, image, tools = m_services.tools, choice = m_diskChoice](JobControl& control) mutable {
            // Passes the Cancel of the progress dialog on to the tools, which can then ask for it
            // while the image is being read.
            tools.stopRequested = [&control] { return control.stopRequested(); };
            *read = ReadDiskImage(image, tools, choice);
            return control.stopRequested() ? JobOutcome::Cancelled : JobOutcome::Done;
        };
    }
    QString timedOut;
    const JobOutcome outcome = RunDiskReadJob(this, m_services.tools, work, timedOut);
    // The user asked for the stop, so no message follows, and the preview goes on showing the
    // contents read before.
    if (outcome == JobOutcome::Cancelled)
        return false;
    if (outcome == JobOutcome::TimedOut)
        read->error = timedOut;
    if (!read->ok()) {
        m_services.messages.show(read->error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    // Reached only after the returns above, so m_contents either keeps the previous read whole or
    // takes the new one whole.
    m_contents = std::move(read->contents);
    showDisks();
    showPlan();
    return true;
}

// Needs m_contents to be filled, since it is dereferenced without a test; ReadChosenDisk calls it
// right after storing a read.
void frmDiskRead::showDisks()
{
    const DiskContents& disk = *m_contents;
    cmbDisk->clear();
    cmbDisk->addItems(disk.volumes);
    // Shows the disk that the result says was read, rather than relying on the index asked for.
    cmbDisk->setCurrentIndex(disk.volume);
    // With one entry or none there is nothing to choose, so the list stays disabled.
    cmbDisk->setEnabled(disk.volumes.size() > 1);
    txtCrc32->setText(disk.crc32);
    txtMd5->setText(disk.md5);
    txtSha1->setText(disk.sha1);
}

// Recomputes the plan, the summary, the preview and the messages from the present state. It keeps
// nothing from its last run, so any control may call it in any order, even before a read.
void frmDiskRead::showPlan()
{
    // The box counts from 1 and the texts from 0: a 3 in the box fetches the texts of label 2.
    const LabelTexts now = m_target.texts(spnLabel->value() - 1);
    m_plan = m_contents
                 ? PlanDiskLabel(*m_contents, {DiskLabelLayout(cmbLayout->currentIndex()), spnNamesPerLine->value()})
                 : DiskLabelPlan{};
    if (m_contents) {
        const DiskContents& disk = *m_contents;
        lblRead->setText(SummaryText().arg(
            disk.volumeLabel.isEmpty() ? NoLabelText() : disk.volumeLabel, disk.fileSystem,
            disk.newest.isValid() ? disk.newest.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : NoLabelText(),
            SizeText(disk.usedBytes), SizeText(disk.totalBytes), QString::number(disk.top.size())));
        const QStringList facts = DiskImageFacts(disk);
        // The lines start from the summary just set, not from what an earlier call left there, so
        // image facts and bad sectors are not added twice.
        QStringList lines{lblRead->text()};
        if (!facts.isEmpty())
            lines << ImageFactsText().arg(facts.join(QStringLiteral(", ")));
        if (disk.badSectors > 0)
            lines << BadSectorsText(disk, QStringLiteral(", "));
        lblRead->setText(lines.join(u'\n'));
    }
    // The plan is applied to a copy, so `now` stays available for the comparison and the label
    // itself is not touched by the preview.
    LabelTexts after = now;
    const bool changes = ApplyDiskLabel(m_plan, after);
    for (int item = 0; item < kItemsPerLabel; ++item) {
        // Both sides go through TrimBlanks before they are compared, so a difference it removes
        // does not make an item bold.
        const QString before = TrimBlanks(now.ItemText[item]).toString();
        const QString text = TrimBlanks(after.ItemText[item]).toString();
        auto* nowCell = new QTableWidgetItem(before);
        // An item the plan writes shows the plan's own text; the others show what stays on the
        // label.
        auto* afterCell = new QTableWidgetItem(m_plan.written[item] ? m_plan.texts[item] : text);
        // Bold marks a real change: an item written with the text it already had keeps the normal
        // font.
        if (m_plan.written[item] && text != before) {
            QFont bold = afterCell->font();
            bold.setBold(true);
            afterCell->setFont(bold);
        }
        // The columns share the width of the grid, so a long text can be cut short in its cell;
        // the tool tip gives it whole.
        nowCell->setToolTip(before);
        afterCell->setToolTip(afterCell->text());
        // The table owns its items and deletes the one it replaces, so repeated calls do not pile
        // up cells.
        grdPreview->setItem(item, 0, nowCell);
        grdPreview->setItem(item, 1, afterCell);
    }

    lstMessages->clear();
    // Refusals come first and in their own colour, ahead of the cuts. An item built with the list
    // as its parent adds itself to the list, which then owns it.
    for (const QString& refusal : std::as_const(m_plan.refusals))
        (new QListWidgetItem(refusal, lstMessages))->setForeground(kRefusalColour);
    lstMessages->addItems(m_plan.cuts);
    // Explains the disabled OK when the plan is allowed but would leave the label as it is.
    if (m_contents && !m_plan.refused() && !changes)
        lstMessages->addItem(NothingChangesText());
    // The list is never left empty: without refusals, cuts or the line above, it says that nothing
    // was left out, or that nothing was read yet.
    if (lstMessages->count() == 0)
        lstMessages->addItem(m_contents ? NothingLeftOutText() : NotReadYetText());
    // Must be set on each run, because a change of label or layout alone can turn a usable plan
    // into a refused one or one without effect.
    cmdDecision->setEnabled(m_contents && !m_plan.refused() && changes);
}

// Checks the contents and the plan itself instead of relying on the state of OK, so a caller that
// asks before a read gets nothing. The label is returned counted from 0.
std::optional<DiskLabelOutcome> frmDiskRead::outcome() const
{
    if (!m_contents || m_plan.refused())
        return std::nullopt;
    return DiskLabelOutcome{spnLabel->value() - 1, m_plan};
}

JobOutcome RunDiskReadJob(QWidget* owner, const DiskToolOptions& tools, const JobWork& work, QString& timedOut)
{
    // The tools' own limit ends an image read first and says which; this one is for a read of the system that
    // never returns.
    const int limitMs = tools.timeLimitMs + kReadTimeMarginMs;
    const JobOutcome outcome = RunWithProgress(owner, ReadingText(), 0, work, std::chrono::milliseconds(limitMs));
    // The message names the whole wait, margin included: a tool limit of 60000 ms gives 65000 ms
    // and "65". On other outcomes the caller's string is left untouched.
    if (outcome == JobOutcome::TimedOut)
        timedOut = ReadTimedOutText().arg(limitMs / 1000);
    return outcome;
}

// Blocks until the dialog closes. Cancelling gives nothing, and the caller has to write the
// returned plan to the label.
std::optional<DiskLabelOutcome> ChooseDiskLabel(QWidget* owner, const DiskReadServices& services,
                                                DiskLabelTarget target)
{
    frmDiskRead dialog(owner, services, std::move(target));
    // The size has to be settled before centring, which would otherwise work from a size that
    // changes afterwards.
    dialog.adjustSize();
    CentreWindowOverOwner(dialog, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.outcome();
}

} // namespace kestro
