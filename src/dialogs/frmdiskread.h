// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/disklabel.h"
#include "document/diskread.h"
#include "document/labeldocument.h"
#include "print/longjob.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kestro {

class FileDialogService;
class MessageBoxService;

struct DiskReadServices {
    MessageBoxService& messages;
    FileDialogService& fileDialogs;
    DiskToolOptions tools;
};

// Where the result goes: the labels' present texts, how many labels the sheet shows, the one chosen first, and
// whether the user may choose another (not from the text entry dialog, which edits one label).
struct DiskLabelTarget {
    std::function<LabelTexts(int label)> texts;
    int labelCount = 1;
    int label = 0;
    bool fixed = false;
};

struct DiskLabelOutcome {
    int label = 0;
    DiskLabelPlan plan;
};

// A label from a disk: a mounted volume or a disk image is read off the window's thread behind a progress dialog
// with Cancel, laid out by the chosen layout and shown beside the label's present texts, with what is cut or refused,
// before anything changes. Of an image file that holds several disks or partitions the user chooses one; its
// container's facts, unreadable sectors and checksums are shown, the checksums in fields to copy from. OK is only
// offered for a read that succeeded and a plan that is not refused; a failed read is shown in a message box and leaves
// the last good one as it was.
class frmDiskRead : public QDialog {
    Q_OBJECT
public:
    frmDiskRead(QWidget* owner, DiskReadServices services, DiskLabelTarget target);

    // Reads what the source options name and shows its plan; false after a message box when it could not be read.
    bool ReadChosenDisk();
    std::optional<DiskLabelOutcome> outcome() const;

private:
    void browseImage();
    void showDisks();
    void showPlan();

    DiskReadServices m_services;
    DiskLabelTarget m_target;
    std::vector<MountedVolume> m_volumes;
    std::optional<DiskContents> m_contents;
    int m_diskChoice = 0; // of the disks or partitions of the image last read; 0 for another image
    DiskLabelPlan m_plan;

    QRadioButton* optVolume;
    QComboBox* cmbVolume;
    QRadioButton* optImage;
    QLineEdit* txtImage;
    QPushButton* cmdBrowse;
    QPushButton* cmdRead;
    QComboBox* cmbDisk;
    QSpinBox* spnLabel;
    QComboBox* cmbLayout;
    QSpinBox* spnNamesPerLine;
    QLabel* lblRead;
    QLineEdit* txtCrc32;
    QLineEdit* txtMd5;
    QLineEdit* txtSha1;
    QTableWidget* grdPreview;
    QListWidget* lstMessages;
    QPushButton* cmdDecision;
    QPushButton* cmdCancel;
};

// The dialog, centred over its owner; what the user confirmed, or nothing.
// Runs a read of disks off the window's thread behind a progress dialog with Cancel: `work` hands `tools` a stop
// request and says JobControl::pageDone after each disk, which starts the limit again (the tools' own, with a margin
// for a read of the system that never returns). On TimedOut, `timedOut` is the message to show.
JobOutcome RunDiskReadJob(QWidget* owner, const DiskToolOptions& tools, const JobWork& work, QString& timedOut);

std::optional<DiskLabelOutcome> ChooseDiskLabel(QWidget* owner, const DiskReadServices& services,
                                                DiskLabelTarget target);

} // namespace kestro
