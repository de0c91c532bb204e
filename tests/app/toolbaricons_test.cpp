// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolbaricons.h"
#include "platform/gui/programicon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks that the toolbar's icons and the program's icon are really drawn, by rendering them to
// images and measuring or comparing the pixels. The tests of known keys share this list, so a key
// added here is checked for its sizes, its coverage and its difference from the others.
const char* const kKeys[] = {"NewFile", "OpenFile", "SaveFile", "Input", "Item", "Correct", "Print", "Help"};

// Gives the share of pixels with an alpha above 128, so faint edges do not count. The image must
// have at least one pixel, as its area is the divisor.
double OpaqueShare(const QImage& image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128)
                ++opaque;
        }
    }
    return double(opaque) / (image.width() * image.height());
}

TEST(ToolbarIcons, everyKey_hasAPictureAt16And32Pixels)
{
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const QIcon icon = ToolbarIcon(QLatin1String(key));
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
        for (int size : {16, 32}) {
            const QImage image = icon.pixmap(size, size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size));
            // Something is drawn, and it is not a filled square.
            EXPECT_GT(OpaqueShare(image), 0.15);
            // At 16 by 16 there are 256 pixels, so the two limits allow from 39 to 250 opaque
            // ones.
            EXPECT_LT(OpaqueShare(image), 0.98);
        }
    }
}

TEST(ToolbarIcons, everyKey_hasItsOwnPicture)
{
    for (const char* a : kKeys) {
        for (const char* b : kKeys) {
            // Comparing pointers is enough to skip a key paired with itself, because both loops
            // walk the same array.
            if (a == b)
                continue;
            EXPECT_NE(ToolbarIcon(QLatin1String(a)).pixmap(32, 32).toImage(),
                      ToolbarIcon(QLatin1String(b)).pixmap(32, 32).toImage())
                << a << " and " << b;
        }
    }
}

TEST(ToolbarIcons, unknownKey_givesANullIcon)
{
    // Keys match exactly: another case or a trailing space makes a key unknown.
    for (const char* key : {"", "newfile", "Exit", "Help "})
        EXPECT_TRUE(ToolbarIcon(QLatin1String(key)).isNull()) << '"' << key << '"';
}

TEST(ToolbarIcons, programIcon_isDrawnForTheWindowAndTheAboutBox)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_GT(OpaqueShare(icon.pixmap(size, size).toImage()), 0.25);
    }
}

} // namespace
} // namespace kestro
