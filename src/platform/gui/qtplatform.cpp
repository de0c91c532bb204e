// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtplatform.h"

#include "base/units.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>

namespace kestro {

namespace {

// Qt's file list writes its dates in the system's locale, which may be C; the program's own (Japanese) is used.
class FileDatesInProgramLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the displayed text of the date column; other columns and roles pass through
    // unchanged. The index belongs to this proxy, so it is mapped to the source before the file
    // model is asked.
    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && index.column() == kDateColumn && role == Qt::DisplayRole)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Setup shared by opening and saving; the callers add the accept and file modes afterwards.
void PrepareFileDialog(QFileDialog& dialog, const FileDialogService::Request& request)
{
    dialog.setWindowTitle(request.title);
    // Qt's own dialog: it appends the default suffix before it asks about replacing a file, which native dialogs
    // do not, and it speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent and deletes it. Qt ignores a proxy model on a native
    // dialog, so the option above has to come first.
    dialog.setProxyModel(new FileDatesInProgramLocale(&dialog));
    // Qt reads the patterns from the parentheses. "Text" with "*.txt" becomes "Text (*.txt)",
    // while a description already ending in "(*.txt)" is kept, so the pattern does not show twice.
    const QString pattern = QStringLiteral("(") + request.filterPattern + u')';
    dialog.setNameFilter(request.filterDescription.endsWith(pattern) ? request.filterDescription
                                                                     : request.filterDescription + u' ' + pattern);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
}

// Runs the dialog modally; an empty string means that it was cancelled or nothing was selected.
QString ChosenFile(QFileDialog& dialog)
{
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

// Here initialName is the folder to start in, not a file to select, and neither filter nor suffix
// applies, so the shared setup is not used.
QString QtFileDialogService::folderName(const Request& request)
{
    QFileDialog dialog(m_owner);
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileDatesInProgramLocale(&dialog));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.initialName.isEmpty())
        dialog.setDirectory(request.initialName);
    return ChosenFile(dialog);
}

namespace {

// An unusable resolution of zero or less falls back to 15, the value at 96 dpi, which also avoids
// dividing by zero.
double TwipsPerPixel(double logicalDpi)
{
    return logicalDpi > 0 ? TwipsPerDot(logicalDpi) : 15.0;
}

} // namespace

// Pixels times twips per pixel: 1920 pixels at 96 dpi give 1920 * 15 = 28800. Zero means that
// there is no screen.
double QtScreenMetrics::screenWidthTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * twipsPerPixelX() : 0.0;
}

double QtScreenMetrics::screenHeightTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * twipsPerPixelY() : 0.0;
}

// With no screen 96 dpi is assumed, so callers still get a usable factor of 15 although the width
// and height are then zero.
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
