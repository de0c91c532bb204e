#include "cleaner/fontsubstitutes.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widgets, fonts and key events need a QApplication; the offscreen platform runs them without a display.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    purgella::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
