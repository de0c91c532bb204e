/*
 * Runs modal message boxes and file dialogs with Qt widgets, and converts the primary screen's
 * size to twips. Each dialog is built on the stack for one call, with m_owner as its parent, so no
 * choice is carried over in the dialog object. Open and save share one preparation and one way of
 * reading the result, and differ only in their modes. The screen is looked up again on each call,
 * so the figures follow a change of primary screen.
 */
#include "platform/qtplatform.h"


#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace kestro {

MessageAnswer QtMessageBoxService::show(const QString& text, const QString& title, MessageButtons buttons,
                                        MessageIcon icon)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    // Buttons not offered stay null, which the default button and the answer below rely on.
    QAbstractButton* ok = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case MessageButtons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MessageButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Enter confirms: OK where there is one, otherwise Yes.
    box.setDefaultButton(qobject_cast<QPushButton*>(ok ? ok : yes));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // The null check matters because clickedButton() can be null too, and would then equal a
    // button that was not added.
    if (clicked == yes && yes)
        return MessageAnswer::Yes;
    if (clicked == no && no)
        return MessageAnswer::No;
    if (clicked == ok && ok)
        return MessageAnswer::Ok;
    // Reached for the cancel button or when no button is reported.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

namespace {

void PrepareFileDialog(QFileDialog& dialog, const FileDialogService::Request& request)
{
    dialog.setWindowTitle(request.title);
    // Qt's own dialog: it appends the default suffix before it asks about replacing a file, which native dialogs
    // do not, and it speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt takes the patterns from the parentheses: "Text" with "*.txt" becomes "Text (*.txt)",
    // while a description already ending in "(*.txt)" is kept as it is.
    const QString pattern = QStringLiteral("(") + request.filterPattern + u')';
    dialog.setNameFilter(request.filterDescription.endsWith(pattern) ? request.filterDescription
                                                                     : request.filterDescription + u' ' + pattern);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
}

QString ChosenFile(QFileDialog& dialog)
{
    // An empty string tells the caller that the user cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileDialogService::openFileName(const Request& request)
{
    QFileDialog dialog(m_owner);
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only the name of a file that exists is accepted here; saving uses AnyFile so that a new name
    // can be typed.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

QString QtFileDialogService::saveFileName(const Request& request)
{
    QFileDialog dialog(m_owner);
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return ChosenFile(dialog);
}

namespace {

double TwipsPerPixel(double logicalDpi)
{
    // An inch is 1440 twips, so 96 dpi gives 15 and 120 dpi gives 12. A resolution of zero or less
    // falls back to 15, which keeps the result a usable divisor.
    return logicalDpi > 0 ? 1440.0 / logicalDpi : 15.0;
}

} // namespace

double QtScreenMetrics::screenWidthTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 1920 pixels at 96 dpi make 28800 twips; without a screen the size is 0, though the twips per
    // pixel stay 15.
    return screen ? screen->geometry().width() * twipsPerPixelX() : 0.0;
}

double QtScreenMetrics::screenHeightTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * twipsPerPixelY() : 0.0;
}

double QtScreenMetrics::twipsPerPixelX() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

double QtScreenMetrics::twipsPerPixelY() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace kestro
