/*
 * Checks where TPositionStoreAdapter puts windows. The first test feeds the static place()
 * function a table of stored values, window sizes, roles and cascade anchors on a fixed 1280×800
 * screen. The second runs the full round trip on real windows: stored keys in the WindowPositions
 * section are read when the adapter is built, and storeAllWindows writes them back. Together they
 * cover centring, the main window's top-left default, clamping a window that reaches past an edge,
 * shrinking a resizable window to the screen and cascading. A fixed window keeps its own size and
 * stores none.
 */
#include "TestForm.h"
#include "client/platform/Settings.h"
#include "client/shell/TPositionStoreAdapter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace plj::client {
namespace {

using Role = TPositionStoreAdapter::Role;
using Stored = TPositionStoreAdapter::Stored;
using test::TestForm;

// Each row gives place() one stored record and expects one rectangle. A stored width or height of
// -1 means no size was stored, so the window's own size is used; a negative x or y counts as no
// position.
TEST(TPositionStoreAdapterTest, PlacementTable) {
    // The screen size is fixed so the expected rectangles are exact. Centring a 400×300 window
    // gives ((1280−400)/2, (800−300)/2) = (440, 250). A stored x of 1000 with width 400 ends at
    // 1400 > 1280, so x falls back to 0 while y 100 stays.
    const QSize screen(1280, 800);
    const struct {
        const char* name;
        Stored stored;
        QSize window;
        bool resizable;
        Role role;
        // Used only when nothing is stored: the anchor (200, 100) yields (230, 130), 30 pixels
        // right of and below it.
        std::optional<QPoint> cascade;
        // Expected rectangle as x, y, width, height.
        QRect expected;
    } cases[] = {
        {"stored and on screen",
         {100, 50, -1, -1},
         {400, 300},
         false,
         Role::Other,
         {},
         {100, 50, 400, 300}},
        {"stored size of a resizable window",
         {10, 20, 500, 400},
         {400, 300},
         true,
         Role::Other,
         {},
         {10, 20, 500, 400}},
        {"stored size ignored for a fixed window",
         {10, 20, 500, 400},
         {400, 300},
         false,
         Role::Other,
         {},
         {10, 20, 400, 300}},
        {"nothing stored: centred", {}, {400, 300}, false, Role::Other, {}, {440, 250, 400, 300}},
        {"nothing stored: main window top left",
         {},
         {640, 120},
         false,
         Role::Main,
         {},
         {0, 0, 640, 120}},
        {"beyond the right and bottom edge (display changed)",
         {1900, 1100, -1, -1},
         {400, 300},
         false,
         Role::Other,
         {},
         {0, 0, 400, 300}},
        {"a negative stored value counts as none: centred",
         {-50, -10, -1, -1},
         {400, 300},
         false,
         Role::Other,
         {},
         {440, 250, 400, 300}},
        {"reaching over the right edge only",
         {1000, 100, -1, -1},
         {400, 300},
         false,
         Role::Other,
         {},
         {0, 100, 400, 300}},
        {"resizable and larger than the screen: shrunk",
         {0, 0, 2000, 1000},
         {400, 300},
         true,
         Role::Other,
         {},
         {0, 0, 1280, 800}},
        {"second discipline window cascades",
         {},
         {400, 300},
         false,
         Role::Other,
         QPoint(200, 100),
         {230, 130, 400, 300}},
        {"zero is a stored position",
         {0, 0, 0, 0},
         {400, 300},
         true,
         Role::Other,
         {},
         {0, 0, 400, 300}},
    };
    for (const auto& c : cases) {
        // place() needs no windows, so the whole table runs without showing anything; the case
        // name is printed on a mismatch.
        EXPECT_EQ(TPositionStoreAdapter::place(c.stored, c.window, c.resizable, c.role, screen,
                                               c.cascade),
                  c.expected)
            << c.name;
    }
}

// Uses the real primary screen, so every expectation is written in terms of its size.
TEST(TPositionStoreAdapterTest, StoredPositionBeyondTheScreenIsClampedOnAWindow) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QString section = QStringLiteral("WindowPositions");
    // An x 500 pixels past the right edge and a width of twice the screen. The window moves to x 0
    // and, being resizable, is shrunk to the screen width, while y 40 and height 200 fit and stay.
    WriteIniInteger(section, QStringLiteral("FarForm.PosX"), screen.width() + 500);
    WriteIniInteger(section, QStringLiteral("FarForm.PosY"), 40);
    WriteIniInteger(section, QStringLiteral("FarForm.Width"), screen.width() * 2);
    WriteIniInteger(section, QStringLiteral("FarForm.Height"), 200);

    // Nothing is stored for MainForm or FreshForm: MainForm ends at the top left and FreshForm is
    // centred.
    TestForm main(QStringLiteral("MainForm"));
    main.setFixedSize(300, 100);
    TestForm far(QStringLiteral("FarForm"));
    // resize rather than setFixedSize keeps FarForm resizable, which is what lets its stored width
    // apply.
    far.resize(300, 100);
    TestForm fresh(QStringLiteral("FreshForm"));
    fresh.setFixedSize(200, 100);
    // Building the adapter already places the windows, so positions are checked right after it.
    TPositionStoreAdapter store({&main, &far, &fresh}, 1);

    EXPECT_EQ(main.pos(), QPoint(0, 0));
    EXPECT_EQ(far.pos(), QPoint(0, 40));
    EXPECT_EQ(far.size(), QSize(screen.width(), 200));
    // For the fixed 200×100 window, (width − 200)/2 equals width/2 − 100.
    EXPECT_EQ(fresh.pos(), QPoint(screen.width() / 2 - 100, screen.height() / 2 - 50));

    // What is stored comes back at the next start; a fixed window stores no size.
    far.move(20, 30);
    far.resize(250, 150);
    fresh.move(60, 70);
    // Writes the current geometry of each window to the settings.
    store.storeAllWindows();
    // -1 is the default returned when the key is absent.
    EXPECT_EQ(ReadIniInteger(section, QStringLiteral("FreshForm.Width"), -1), -1);
    // New windows with the same object names stand for the next start; a second adapter reads back
    // what was just stored.
    TestForm far2(QStringLiteral("FarForm"));
    TestForm fresh2(QStringLiteral("FreshForm"));
    fresh2.setFixedSize(200, 100);
    TPositionStoreAdapter again({&main, &far2, &fresh2}, 1);
    EXPECT_EQ(far2.geometry(), QRect(20, 30, 250, 150));
    EXPECT_EQ(fresh2.pos(), QPoint(60, 70));
}

}  // namespace
}  // namespace plj::client
