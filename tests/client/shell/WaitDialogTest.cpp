/*
 * Checks the wait dialog TForm10 and its placement. Each Showwaitdialog pushes a message and each
 * CloseWaitdialog removes one matching entry. The newest entry is shown, the dialog stays visible
 * while any entry is left, and closing a text that is not on the stack empties it. Texts are
 * localised when shown, yet closing with the unlocalised text still finds them.
 * WaitMessageStack::placement centres the dialog horizontally on the given screen rectangle and
 * puts its bottom edge at the golden section of the screen height.
 */
#include "client/shell/TForm10.h"
#include "client/shell/WaitMessageStack.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace plj::client {
namespace {

TEST(WaitDialogTest, MessagesStackAndTheDialogHidesWhenNoneIsLeft) {
    TForm10 dialog;
    const QString loading = QStringLiteral("Lade Veranstaltungsdaten.");
    // The same text shown twice makes two entries, so one close leaves the dialog up.
    dialog.Showwaitdialog(loading);
    dialog.Showwaitdialog(loading);
    dialog.CloseWaitdialog(loading);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.shownMessage(), loading);
    dialog.CloseWaitdialog(loading);
    EXPECT_FALSE(dialog.isVisible());

    // The newest is shown; closing it brings back the one below, whatever the order.
    dialog.Showwaitdialog(QStringLiteral("A"));
    dialog.Showwaitdialog(QStringLiteral("B"));
    dialog.Showwaitdialog(QStringLiteral("C"));
    EXPECT_EQ(dialog.shownMessage(), QStringLiteral("C"));
    // Closing an entry below the top leaves the shown message alone.
    dialog.CloseWaitdialog(QStringLiteral("B"));
    EXPECT_EQ(dialog.shownMessage(), QStringLiteral("C"));
    dialog.CloseWaitdialog(QStringLiteral("C"));
    EXPECT_EQ(dialog.shownMessage(), QStringLiteral("A"));
    EXPECT_TRUE(dialog.isVisible());

    // Closing a text that was never shown clears everything.
    dialog.CloseWaitdialog(QStringLiteral("nie gezeigt"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.stack().isEmpty());
}

TEST(WaitDialogTest, MessagesAreLocalisedOnBothWays) {
    TForm10 dialog;
    // The placeholder is replaced in the shown text.
    dialog.Showwaitdialog(QStringLiteral("Lade %lcAth_pl%."));
    EXPECT_EQ(dialog.shownMessage(), QStringLiteral("Lade Teilnehmer."));
    dialog.CloseWaitdialog(QStringLiteral("Lade %lcAth_pl%."));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(WaitDialogTest, PlacedCentredWithItsBottomAtTheGoldenSection) {
    // For a height of 1080 the bottom lands at round(1080 × 0.382) = 413, so y = 413 − 105 = 308,
    // and x = (1920 − 340)/2 = 790. The second screen starts at x 1920, which gives 1920 + 470.
    EXPECT_EQ(WaitMessageStack::placement(QRect(0, 0, 1920, 1080), QSize(340, 105)),
              QPoint(790, 308));
    EXPECT_EQ(WaitMessageStack::placement(QRect(1920, 0, 1280, 1024), QSize(340, 105)),
              QPoint(2390, 286));
    EXPECT_EQ(WaitMessageStack::placement(QRect(0, 0, 801, 600), QSize(341, 105)),
              QPoint(400 - 170, 124));

    TForm10 dialog;
    QScreen* screen = QGuiApplication::primaryScreen();
    dialog.Showwaitdialog(QStringLiteral("x"), screen);
    // The dialog uses the class's client size constants as its size.
    EXPECT_EQ(dialog.pos(),
              WaitMessageStack::placement(screen->geometry(),
                                          QSize(TForm10::kClientWidth, TForm10::kClientHeight)));
    dialog.CloseWaitdialog(QStringLiteral("x"));
}

}  // namespace
}  // namespace plj::client
