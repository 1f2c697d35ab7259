// Esc while a pop-up of a window is open (a combo list, a calendar, a completion list, a
// menu) closes only the pop-up: the window stays open with its edits, and asks nothing. The
// window-level Esc (the main window's key handling) closes the window once no pop-up is open.
#include "ConnectFixture.h"
#include "DesktopKeys.h"
#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "WaitFor.h"
#include "client/participants/TAthleteForm.h"
#include "client/shell/TDateEdit.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace plj::client::test {
namespace {

using EscapeInPopupTest = ConnectTest;

// Opens the pop-up, presses Esc in it; true when the pop-up closed.
bool escapeClosesOnlyThePopup(const std::function<QWidget*()>& open) {
    // open does whatever opens the pop-up and returns the widget whose visibility shows it. A null
    // return, or no visibility within 3000 ms, counts as a failure.
    QWidget* popup = open();
    if (popup == nullptr || !waitFor([&] { return popup->isVisible(); }, 3000)) {
        ADD_FAILURE() << "the pop-up did not open";
        return false;
    }
    // keyWindow prefers the active pop-up, so this Esc reaches the pop-up and not the window.
    pressKey(Qt::Key_Escape);
    return waitFor([&] { return !popup->isVisible(); }, 3000);
}

TEST_F(EscapeInPopupTest, EscClosesTheOpenPopupButNotTheWindowNorItsEdits) {
    PLJ_REQUIRE_X_DISPLAY();
    makeWindows();
    main->show();
    // The registry takes ownership, and window stays a plain pointer to the registered form.
    auto owned = std::make_unique<TestForm>(roles::ClubForm.name());
    TestForm* window = owned.get();
    WindowRegistry::instance().adopt(roles::ClubForm, std::move(owned));
    auto* layout = new QVBoxLayout(window);
    auto* edit = new QLineEdit(window);
    auto* combo = new QComboBox(window);
    combo->addItems({QStringLiteral("männlich"), QStringLiteral("weiblich")});
    auto* date = new TDateEdit(window);
    date->setAllowsEmpty(true);
    auto* completing = new QLineEdit(window);
    // The model is parented to window so that it goes away with the window.
    auto* completer = new QCompleter(
        new QStringListModel({QStringLiteral("Schule A"), QStringLiteral("Schule B")}, window),
        window);
    completing->setCompleter(completer);
    // The menu is not placed in the layout; it only ever appears as a pop-up.
    auto* menu = new QMenu(window);
    menu->addAction(QStringLiteral("Löschen"));
    for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, date, completing}) {
        layout->addWidget(w);
    }
    ASSERT_TRUE(showActive(window));
    edit->setFocus();
    typeText(QStringLiteral("Krueger"));
    // Marks "Name" as changed and runs the change check, so the window holds unsaved data. The
    // final Esc then has something to ask about.
    window->changed = {QStringLiteral("Name")};
    window->DoItemChangeCheck(QStringLiteral("Name"));
    ASSERT_TRUE(window->hasOverallDirtyData());

    struct Popup {
        const char* name;
        std::function<QWidget*()> open;
    };
    // Each pop-up is opened differently: Alt+Down for the combo list, a click on the date arrow,
    // typing a prefix that fits both completions, and popup() at a point for the menu. For the
    // combo list and the calendar, the returned widget is the top-level window around the view.
    const Popup popups[] = {
        {"combo list",
         [&]() -> QWidget* {
             combo->setFocus();
             pressKey(Qt::Key_Down, Qt::AltModifier);
             return combo->view()->window();
         }},
        {"calendar",
         [&]() -> QWidget* {
             // A click on the field's arrow.
             QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               date->mapTo(window, QPoint(date->width() - 6, date->height() / 2)));
             return date->calendarWidget()->window();
         }},
        {"completion list",
         [&]() -> QWidget* {
             completing->setFocus();
             typeText(QStringLiteral("Sch"));
             return completer->popup();
         }},
        {"menu",
         [&]() -> QWidget* {
             menu->popup(window->mapToGlobal(QPoint(20, 20)));
             return menu;
         }},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.name);
        // No question is scripted while this pop-up's Esc is handled.
        PrompterScript noQuestion;
        EXPECT_TRUE(escapeClosesOnlyThePopup(popup.open));
        // Whatever the Esc went on to would arrive now.
        QTest::qWait(100);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(edit->text(), QStringLiteral("Krueger"));
        EXPECT_TRUE(window->hasOverallDirtyData());
    }

    // Esc while a date is half typed drops the typed text only.
    ASSERT_TRUE(showActive(window));
    date->setFocus();
    const QDate before = date->date();
    // "15.0" is an unfinished date; Esc should revert only this text.
    typeText(QStringLiteral("15.0"));
    {
        PrompterScript noQuestion;
        pressKey(Qt::Key_Escape);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(date->date(), before) << date->date().toString().toStdString();
    EXPECT_FALSE(date->text().startsWith(QStringLiteral("15.0"))) << "the typed text is dropped";

    // No pop-up open: Esc closes the window, asking first about the unsaved edits.
    {
        PrompterScript script;
        // One question is expected, titled with the window title and containing "schließen?".
        // Answering No keeps the window open, as checked below.
        script->expect(window->windowTitle(), Prompter::Answer::No, QStringLiteral("schließen?"));
        edit->setFocus();
        pressKey(Qt::Key_Escape);
    }
    EXPECT_TRUE(window->isVisible());
    // main is hidden so that it is not left shown after the test.
    main->hide();
}

TEST_F(EscapeInPopupTest, EscInTheAthletesWindowsGenderListKeepsTheWindowAndItsEdits) {
    PLJ_REQUIRE_X_DISPLAY();
    makeWindows();
    main->show();
    const plj::ws::CompetitionType event = createEvent();
    CurrentCompetition::instance().set(event);
    auto owned = std::make_unique<TAthleteForm>();
    TAthleteForm* athletes = owned.get();
    athletes->replaceLanguageLables();
    WindowRegistry::instance().adopt(roles::AthleteForm, std::move(owned));
    athletes->show();
    // The athletes window must have no request left running before input begins.
    ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    ASSERT_TRUE(showActive(athletes));

    auto* surname = athletes->findChild<QLineEdit*>(QStringLiteral("SurNameEdit"));
    auto* gender = athletes->findChild<QComboBox*>(QStringLiteral("GenderBox"));
    ASSERT_NE(surname, nullptr);
    ASSERT_NE(gender, nullptr);
    surname->setFocus();
    typeText(QStringLiteral("Koch"));
    // Esc in the open list must not change the chosen entry, so the index is compared afterwards.
    const int genderBefore = gender->currentIndex();

    {
        PrompterScript noQuestion;
        EXPECT_TRUE(escapeClosesOnlyThePopup([&]() -> QWidget* {
            gender->setFocus();
            pressKey(Qt::Key_Down, Qt::AltModifier);
            return gender->view()->window();
        }));
        QTest::qWait(100);
    }
    EXPECT_TRUE(athletes->isVisible());
    EXPECT_EQ(surname->text(), QStringLiteral("Koch"));
    EXPECT_EQ(gender->currentIndex(), genderBefore);
    athletes->hide();
    main->hide();
    // No request may still run when the fixture tears down.
    ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
}

}  // namespace
}  // namespace plj::client::test
