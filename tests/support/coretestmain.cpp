// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testenvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Model tests link no Gui: a QCoreApplication is all they may have.
int main(int argc, char* argv[])
{
    const kestro::test::TestEnvironment environment;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
