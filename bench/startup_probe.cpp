// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "app/startup.h"
#include "base/product.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtchoosers.h"
#include "platform/gui/qtplatform.h"
#include "platform/gui/qtprinter.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using namespace kestro;

// Calls back once, when the control has been painted for the first time and the event loop is idle again.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* control, std::function<void()> then)
        : m_then(std::move(then))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, m_then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// The program's start-up as main() runs it, over a fresh store in a temporary folder (a first start), ended at
// once when the sheet has been painted for the first time; hyperfine times it. With a label file named, it opens
// that file with a 1 mm grid, shows it at every zoom and prints the peak resident memory in kilobytes.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductTitle);
    const InterfaceLanguage language(UserUiLanguage());
    InstallJapaneseFontSubstitutions();

    QTemporaryDir root;
    SettingsStore store(root.path());
    StockCatalogue stocks;
    QtMessageBoxService messages;
    QtFileDialogService fileDialogs;
    QtChooserService choosers;
    QtScreenMetrics screen;
    QtPrinterDevice printer;
    frmMain window({store, stocks, messages, fileDialogs, choosers, screen, printer, root.path()});
    if (!window.Load())
        return 1;
    const QString file = QCoreApplication::arguments().value(1);
    auto* paper = window.findChild<QWidget*>(QStringLiteral("picPaper"));
    FirstPaint firstPaint(paper, [&] {
        if (!file.isEmpty()) {
            window.settings().MainGridLine = 1;
            window.settings().MainGridLineSpase = 1;
            window.OpenDocumentFile(file);
            for (int zoom = 0; zoom < 4; ++zoom) {
                window.SetZoom(zoom);
                paper->repaint();
            }
            QTextStream(stdout) << PeakResidentKilobytes() << '\n';
        }
        // Nothing after the first picture is start-up: the process ends without the shutdown's work.
        root.remove();
        std::_Exit(0);
    });
    window.show();
    return app.exec();
}
