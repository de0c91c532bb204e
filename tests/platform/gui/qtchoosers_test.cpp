// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtchoosers.h"

#include "support/modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

// Drives the font and colour choosers the way a user would and checks what they hand back. A modal
// chooser does not return until its dialog closes, so each test first registers a handler with
// OnNextModal, which inspects the open dialog, changes it and accepts or rejects it; only then
// does the test call the service. The handlers find the fields by object name, so "families",
// "styles" and "size" must stay in step with the dialog.
QListWidget* List(QDialog* dialog, const char* name)
{
    return dialog->findChild<QListWidget*>(QLatin1String(name));
}

TEST(FontChooser, offersTheWindowsJapaneseNamesFirstAndEachFamilyOnce)
{
    const QStringList families = FontChooserDialog::Families();
    ASSERT_GE(families.size(), 4);
    EXPECT_EQ(families.mid(0, 4), (QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                                               QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")}));
    // A set drops duplicates, so equal sizes prove that no family is listed twice.
    EXPECT_EQ(QSet<QString>(families.begin(), families.end()).size(), families.size());
    // Qt appends the foundry in brackets when several foundries supply one family; such a suffix
    // must not reach the list.
    for (const QString& family : families)
        EXPECT_FALSE(family.contains(QStringLiteral(" ["))) << family.toStdString();
}

TEST(FontChooser, startsOnTheRowsFontAndReportsTheChoiceOrTheCancel)
{
    QtChooserService choosers;
    test::OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("フォントの指定"));
        EXPECT_EQ(List(dialog, "families")->currentItem()->text(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(List(dialog, "styles")->currentItem()->text(), QStringLiteral("Italic"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("size"))->text(), QStringLiteral("9.5"));
        // Row 3 is the fourth family checked in the test above, ＭＳ Ｐ明朝, and the fourth style,
        // which has to set both bold and italic. Reordering either list breaks the expectations
        // after the call.
        List(dialog, "families")->setCurrentRow(3);
        List(dialog, "styles")->setCurrentRow(3);
        dialog->findChild<QLineEdit*>(QStringLiteral("size"))->setText(QStringLiteral("10.5"));
        dialog->accept();
    });
    const auto chosen = choosers.ChooseItemFont({QStringLiteral("ＭＳ 明朝"), 9.5, false, true});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_DOUBLE_EQ(chosen->size, 10.5);
    EXPECT_EQ(chosen->bold, true);
    EXPECT_EQ(chosen->italic, true);

    // A row without a known style starts on the switches of the previous use.
    test::OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(List(dialog, "styles")->currentItem()->text(), QStringLiteral("Bold Italic"));
        dialog->reject();
    });
    EXPECT_FALSE(choosers.ChooseItemFont({QStringLiteral("ＭＳ 明朝"), 12, std::nullopt, std::nullopt}).has_value());
}

// Each caption underlines its key, and Alt with the key takes the focus to the field under it.
TEST(FontChooser, altWithACaptionsKeyGoesToItsField)
{
    FontChooserDialog dialog(nullptr, {QStringLiteral("ＭＳ 明朝"), 9.5, false, false}, false, false);
    dialog.show();
    dialog.activateWindow();
    // Qt delivers shortcuts and keyboard focus only in the active window, so the key presses must
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const struct {
        Qt::Key key;
        const char* field;
    } keys[] = {{Qt::Key_S, "size"}, {Qt::Key_Y, "styles"}, {Qt::Key_F, "families"}};
    // Each step moves the focus away from the field the previous one reached, so a key that does
    // nothing is noticed at the second and third steps at the latest.
    for (const auto& [key, field] : keys) {
        SCOPED_TRACE(field);
        QTest::keyClick(&dialog, key, Qt::AltModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(field));
    }
}

TEST(ColourChooser, startsOnTheGivenColourAndCancelLeavesIt)
{
    QtChooserService choosers;
    // The variable is both input and result: it sets the starting colour, receives the accepted
    // one, and then serves as the start of the cancelled run, which must leave it at 200, 0, 100.
    OleColor colour = Rgb(10, 20, 30);
    test::OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("色の設定"));
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentColor(), QColor(10, 20, 30));
        colours->setCurrentColor(QColor(200, 0, 100));
        dialog->accept();
    });
    EXPECT_TRUE(choosers.ChooseColour(colour));
    EXPECT_EQ(colour, Rgb(200, 0, 100));

    test::OnNextModal([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(choosers.ChooseColour(colour));
    EXPECT_EQ(colour, Rgb(200, 0, 100));
}

// A system colour (&H8000000F, the button face; &H80000008, the window text) starts the dialog on the palette's
// colour, not on the colour its low bytes would spell.
TEST(ColourChooser, startsASystemColourOnThePalettesColour)
{
    QtChooserService choosers;
    // The expected colours come from the running application's palette, so the test holds under
    // whatever theme is in use.
    const QPalette palette = QGuiApplication::palette();
    for (const auto& [system, shown] :
         {std::pair{kSystemButtonFace, palette.color(QPalette::Active, QPalette::Button)},
          std::pair{kSystemWindowText, palette.color(QPalette::Active, QPalette::Text)}}) {
        // Read as plain RGB, the low bytes of &H8000000F would give red 15, green 0, blue 0,
        // almost black instead of the button face.
        OleColor colour = system;
        test::OnNextModal([shown](QDialog* dialog) {
            auto* colours = qobject_cast<QColorDialog*>(dialog);
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(colours->currentColor(), shown);
            dialog->reject();
        });
        EXPECT_FALSE(choosers.ChooseColour(colour));
        // Cancelling must keep the system value itself; storing the palette's RGB in its place
        // would tie the setting to the present theme.
        EXPECT_EQ(colour, system);
    }
}

} // namespace
} // namespace kestro
