// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testenvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every widget test runs inside a QApplication so that widgets, fonts and painters work on the offscreen platform.
int main(int argc, char* argv[])
{
    const kestro::test::TestEnvironment environment;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
