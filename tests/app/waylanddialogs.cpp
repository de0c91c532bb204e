// SPDX-License-Identifier: GPL-3.0-or-later
// Opens and closes the text entry and item settings dialogs of a main window over the store in the folder given, and
// closes the window, on whatever platform the environment names; prints the platform and the dialogs it saw.
#include "app/frmmain.h"
#include "platform/gui/qtplatform.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    kestro::SettingsStore store(QString::fromLocal8Bit(argv[1]));
    kestro::StockCatalogue stocks;
    kestro::test::ScriptedMessageBox messages;
    kestro::test::ScriptedFileDialogs files;
    kestro::test::ScriptedChoosers choosers;
    kestro::QtScreenMetrics screen;
    kestro::test::MemoryPrinter printer;
    int seen = 0;
    {
        kestro::frmMain window(
            kestro::MainWindowServices{store, stocks, messages, files, choosers, screen, printer, QString()});
        if (!window.Load())
            return 3;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 4;
        for (const char* command : {"mnuInputGrid", "mnuOtherItem"}) {
            QTimer::singleShot(0, [&seen] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    if (QTest::qWaitForWindowExposed(dialog))
                        ++seen;
                    dialog->reject();
                }
            });
            window.findChild<QAction*>(QLatin1String(command))->trigger();
        }
        window.close();
    }
    std::printf("%s %d\n", qPrintable(QGuiApplication::platformName()), seen);
    return 0;
}
