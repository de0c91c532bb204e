// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtplatform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestro {
namespace {

// Runs `inspect` on the modal window that the next exec() opens; `inspect` must end it.
void WhenModalOpens(std::function<void(QWidget*)> inspect)
{
    // The zero timer fires on the next pass of an event loop, and that is the nested loop the
    // modal exec() spins, so this has to be called before the blocking call. The lambda copies
    // `inspect`, since the parameter is gone by then; what `inspect` itself captured by reference
    // must live until exec() returns.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT_NE returns void, as the lambda does; on failure it leaves the lambda, not the
        // test that set the timer.
        ASSERT_NE(modal, nullptr);
        inspect(modal);
    });
}

// In order: window title, the filter line shown, its bare pattern, the extension to append and an
// empty start folder. The folder chooser test fills that last place to say where its dialog
// begins.
const FileDialogService::Request kRequest{QStringLiteral("ラベルファイルの保存"), QStringLiteral("Data file (*.dat)"),
                                          QStringLiteral("*.dat"), QStringLiteral("dat"), QString()};

TEST(QtFileDialogService, offersOneDataFileFilterAndAppendsTheExtension)
{
    QTemporaryDir folder;
    QtFileDialogService dialogs;
    QStringList filters;
    QString title;
    // Starts as true so that the check below fails if the lambda never gets to the dialog.
    bool native = true;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The fresh folder holds no labels.dat, so accepting raises no question about overwriting.
        dialog->setDirectory(folder.path());
        // The name goes in without an extension: "labels" plus the request's "dat" must come back
        // as labels.dat.
        dialog->selectFile(QStringLiteral("labels"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = dialogs.saveFileName(kRequest);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Data file (*.dat)")});
    EXPECT_EQ(title, QStringLiteral("ラベルファイルの保存"));
    EXPECT_FALSE(native);
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("labels.dat"));
}

// The system's locale here is C; the program's is Japanese, and the file list's dates follow it.
TEST(QtFileDialogService, theFileListsDatesAreInTheProgramsLocale)
{
    // A default-constructed QLocale is a copy of the current default. That default belongs to the
    // whole process, so it is put back once the dialog has closed and later tests do not run in
    // Japanese.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("disks.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // setFileTime() needs an open file, so the time is set before close(). Nothing was written, so
    // closing has nothing to flush that would change the time again.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 21), QTime(9, 13)), QFileDevice::FileModificationTime));
    file.close();
    QtFileDialogService dialogs;
    QString shown;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        dialog->setDirectory(folder.path());
        // "treeView" is the object name of the detail list inside Qt's own dialog; a native dialog
        // would have no such child.
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        const QAbstractItemModel* model = list->model();
        // Taken after setDirectory(), so the index stands for the temporary folder and its rows
        // are that folder's files.
        const QModelIndex root = list->rootIndex();
        // The file system model gathers its entries on another thread, so the row turns up later.
        // QTRY_VERIFY keeps the event loop running until it is there or the wait runs out.
        QTRY_VERIFY(model->rowCount(root) == 1);
        // The columns are name, size, type and date, so column 3 is the modification date as the
        // list displays it.
        shown = model->index(0, 3, root).data().toString();
        dialog->reject();
    });
    dialogs.openFileName(kRequest);
    QLocale::setDefault(before);
    // The Japanese short format puts the year first and gives the hour no leading zero: 21
    // December 2026, 09:13 becomes 2026/12/21 9:13.
    EXPECT_EQ(shown, QStringLiteral("2026/12/21 9:13"));
}

// A file dialog keeps its history in Qt's own settings; under test they are the run's own, and the user's
// ~/.config/QtProject.conf stays as it was.
TEST(QtFileDialogService, keepsItsHistoryInTheTestRunsOwnHomeNotTheUsers)
{
    // The home folder comes from the user database and not from $HOME, which a test run can point
    // elsewhere; line by line the two are then compared as different places.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const QString usersHome = QFile::decodeName(user->pw_dir);
    const QByteArray usersFile = QFile::encodeName(usersHome + QStringLiteral("/.config/QtProject.conf"));
    struct stat before {};
    // A failing stat() just means that the user has no such file; then it must still be missing at
    // the end.
    const bool existed = stat(usersFile.constData(), &before) == 0;
    EXPECT_NE(QDir::homePath(), usersHome);

    QTemporaryDir folder;
    QtFileDialogService dialogs;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder.path());
        dialog->selectFile(QStringLiteral("labels"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Accepting a file is what gives the dialog a folder to remember, so the history is looked at
    // after this call.
    ASSERT_FALSE(dialogs.saveFileName(kRequest).isEmpty());

    QFile own(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/QtProject.conf"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly)) << own.fileName().toStdString();
    // The temporary folder's name is new in this run, so finding it proves that this very dialog
    // wrote the file.
    EXPECT_TRUE(own.readAll().contains(QFile::encodeName(folder.path()))) << "the history went to the run's own";
    EXPECT_TRUE(own.fileName().startsWith(QDir::homePath()));
    struct stat after {};
    const bool exists = stat(usersFile.constData(), &after) == 0;
    EXPECT_EQ(exists, existed);
    // The two stat records are filled in only if the file was there both times. Equal size and
    // equal time down to the nanosecond mean that it was not rewritten.
    if (exists && existed) {
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

// The folder chooser starts where it is told, offers folders only and gives the one chosen.
TEST(QtFileDialogService, theFolderChooserGivesTheChosenFolder)
{
    QTemporaryDir folder;
    // The subfolder makes the chosen path differ from the starting one, so handing back the start
    // folder would not pass.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("disks")));
    QtFileDialogService dialogs;
    QString started;
    bool foldersOnly = false;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        started = dialog->directory().absolutePath();
        // Both are needed: Directory mode makes a folder the answer, ShowDirsOnly keeps files out
        // of the list.
        foldersOnly = dialog->fileMode() == QFileDialog::Directory && dialog->testOption(QFileDialog::ShowDirsOnly);
        dialog->setDirectory(folder.filePath(QStringLiteral("disks")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen =
        dialogs.folderName({QStringLiteral("フォルダの選択"), QString(), QString(), QString(), folder.path()});
    EXPECT_EQ(started, folder.path());
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("disks")));
}

TEST(QtFileDialogService, cancelGivesAnEmptyPath)
{
    QtFileDialogService dialogs;
    // QDialog is enough here, because reject() is public there.
    WhenModalOpens([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_TRUE(dialogs.openFileName(kRequest).isEmpty());
}

TEST(QtMessageBoxService, namesItsButtonsAndEscapeAnswersCancel)
{
    QtMessageBoxService messages;
    QStringList buttons;
    WhenModalOpens([&](QWidget* modal) {
        // The texts are collected before the key press, while the box and its buttons still exist.
        for (const QPushButton* button : modal->findChildren<QPushButton*>())
            buttons << button->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.show(QStringLiteral("保存しますか？"), QStringLiteral("Velmora for Win"),
                            MessageButtons::YesNoCancel, MessageIcon::Question),
              MessageAnswer::Cancel);
    // The order of the buttons depends on the platform's layout, so both lists are sorted and only
    // the texts count.
    buttons.sort();
    // The "&" marks the letter that works with Alt; it is part of text() and so of the comparison.
    QStringList expected{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
}

TEST(QtMessageBoxService, theDefaultButtonAnswersEnter)
{
    QtMessageBoxService messages;
    for (const auto& [buttons, answer] :
         {std::pair{MessageButtons::YesNoCancel, MessageAnswer::Yes},
          std::pair{MessageButtons::OkCancel, MessageAnswer::Ok}, std::pair{MessageButtons::Ok, MessageAnswer::Ok}}) {
        // The timer serves one window, so it is set again for each box. The key goes to the window
        // and not to a button, which leaves the answer to the default button.
        WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        EXPECT_EQ(messages.show(QStringLiteral("text"), QStringLiteral("title"), buttons, MessageIcon::None), answer);
    }
}

// Text, title and icon reach the box as given; Enter takes the default button, Esc the cancel button, and a box with
// OK alone answers OK whichever way it is closed.
TEST(QtMessageBoxService, showsTextTitleAndIconAndReportsTheAnswer)
{
    // Each row gives the request, the key that ends the box, and the icon and answer expected from
    // it.
    const struct {
        MessageButtons buttons;
        MessageIcon icon;
        Qt::Key key;
        // Qt has its own names for the icons: Exclamation is expected to show as Warning.
        QMessageBox::Icon shownIcon;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, MessageIcon::None, Qt::Key_Return, QMessageBox::NoIcon, MessageAnswer::Ok},
        {MessageButtons::Ok, MessageIcon::Critical, Qt::Key_Escape, QMessageBox::Critical, MessageAnswer::Ok},
        {MessageButtons::Ok, MessageIcon::Exclamation, Qt::Key_Escape, QMessageBox::Warning, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Question, Qt::Key_Return, QMessageBox::Question, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Question, Qt::Key_Escape, QMessageBox::Question, MessageAnswer::Cancel},
        {MessageButtons::YesNoCancel, MessageIcon::Question, Qt::Key_Return, QMessageBox::Question, MessageAnswer::Yes},
    };
    QtMessageBoxService messages;
    for (const auto& c : cases) {
        QString text;
        QString title;
        // NoIcon is also what the first row expects; there the text and title checks show that the
        // lambda ran.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(messages.show(QStringLiteral("本文"), QStringLiteral("Purgella"), c.buttons, c.icon), c.answer);
        EXPECT_EQ(text, QStringLiteral("本文"));
        EXPECT_EQ(title, QStringLiteral("Purgella"));
        EXPECT_EQ(icon, c.shownIcon);
    }
}

} // namespace
} // namespace kestro
