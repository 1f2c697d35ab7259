/*
 * Tests TPLJForm behaviour through TestForm: dirty-data questions and the one-second rule that
 * skips a repeated question, the part bookkeeping of DoItemChangeCheck, the position store's check
 * across all windows, one-time language placeholder replacement, show after minimising, and popup
 * menu tracking. PrompterScript scripts the answers and records every question asked, and
 * testClock is advanced by hand, so timing is deterministic.
 */
#include "ManualClock.h"
#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "client/platform/Settings.h"
#include "client/shell/TPositionStoreAdapter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plj::client {
namespace {

using test::PrompterScript;
using test::testClock;
using test::TestForm;

// The form's caption, which also captions its whole-window questions.
const QString kCaption = QStringLiteral("Athleten");

TEST(TPLJFormTest, SecondUnsavedChangesQuestionWithinASecondIsNotAsked) {
    PrompterScript script;
    TestForm form(kCaption);
    form.show();
    form.setDirtyData(QStringLiteral("Athlet"));

    // Answered Yes: the reload runs once and the dirty data is gone.
    script->expect(kCaption, Prompter::Answer::Yes, QStringLiteral("Daten neu laden?"));
    EXPECT_TRUE(form.reloadFormData(true));
    EXPECT_EQ(form.reloads, 1);
    EXPECT_FALSE(form.hasOverallDirtyData());

    // Less than a second later: not asked, counts as confirmed.
    form.setDirtyData(QStringLiteral("Athlet"));
    // 999 ms after the asked question, closing is not asked and counts as confirmed, so the form
    // closes.
    testClock().advance(999);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(script->asked().size(), 1);

    // Each skipped question restarts the second.
    form.show();
    form.setDirtyData(QStringLiteral("Athlet"));
    testClock().advance(999);
    // Another skipped question 999 ms later: the reload runs (reloads becomes 2) and still only
    // one question has been asked.
    EXPECT_TRUE(form.reloadFormData(true));
    EXPECT_EQ(script->asked().size(), 1);

    // A second after the last one, the question comes again; declined, nothing happens.
    form.setDirtyData(QStringLiteral("Athlet"));
    // A full 1000 ms after the last skip the question comes; No keeps the window open with its
    // data.
    testClock().advance(1000);
    script->expect(kCaption, Prompter::Answer::No, QStringLiteral("Fenster schließen?"));
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.hasDirtyData(QStringLiteral("Athlet")));

    // A declined question does not start the second either.
    script->expect(kCaption, Prompter::Answer::No, QStringLiteral("Daten neu laden?"));
    // Asked again at once because the declined question started no second; declined, the reload
    // does not run and reloads stays 2.
    EXPECT_FALSE(form.reloadFormData(true));
    EXPECT_EQ(form.reloads, 2);
    EXPECT_EQ(script->asked().size(), 3);
    // Leaves no dirty data behind before the form and the script go out of scope.
    form.clearAllDirtyData();
}

TEST(TPLJFormTest, DirtyPartsAndTheirCallback) {
    PrompterScript script;
    TestForm form;
    form.changed = {QStringLiteral("Name")};
    // The same part checked twice while changed keeps one entry; Verein, not changed, is not
    // added.
    form.DoItemChangeCheck(QStringLiteral("Name"));
    form.DoItemChangeCheck(QStringLiteral("Name"));
    form.DoItemChangeCheck(QStringLiteral("Verein"));
    EXPECT_EQ(form.getDirtyDataParts(), QStringList{QStringLiteral("Name")});
    form.changed.clear();
    form.DoItemChangeCheck(QStringLiteral("Name"));
    // Only one "+Name" despite two checks: the callback fires when a part becomes dirty and when
    // it becomes clean.
    EXPECT_EQ(form.callbacks, (QStringList{QStringLiteral("+Name"), QStringLiteral("-Name")}));
    EXPECT_FALSE(form.hasOverallDirtyData());

    // The per-part question is captioned with the part and runs the callback first.
    form.setDirtyData(QStringLiteral("Name"));
    // A part that is not dirty returns false without a question.
    EXPECT_FALSE(form.checkDirtyDataMessage(QStringLiteral("Verein")));
    TestForm other(QStringLiteral("Other"));
    TPLJForm* seen = nullptr;
    // Five seconds on, so no earlier question falls within the one-second rule.
    testClock().advance(5000);
    script->expect(QStringLiteral("Name"), Prompter::Answer::No,
                   QStringLiteral("Neuladen eines Eintrags"));
    EXPECT_TRUE(form.checkDirtyDataMessage(
        QStringLiteral("Name"), [&](TPLJForm* f) { seen = f; }, &other));
    EXPECT_EQ(seen, &other);
    // Without checking, a reload neither asks nor keeps the parts.
    EXPECT_TRUE(form.reloadFormData(false));
    EXPECT_FALSE(form.hasOverallDirtyData());
}

TEST(TPLJFormTest, SwitchingTheEventAsksPerDirtyPartOfNonMainWindows) {
    PrompterScript script;
    TestForm main(QStringLiteral("MainForm"));
    TestForm choose(QStringLiteral("ChooseCompetitionForm"));
    TestForm athletes(QStringLiteral("AthleteForm"));
    TestForm teams(QStringLiteral("TeamForm"));
    // Four windows for the store; main's dirty data is never asked about, and the choose form,
    // never shown, is not asked either.
    TPositionStoreAdapter store({&main, &choose, &athletes, &teams}, 2, QSize(1600, 1000));
    main.setDirtyData(QStringLiteral("ignored"));
    athletes.show();
    athletes.setDirtyData(QStringLiteral("Athlet"));
    teams.show();
    teams.setDirtyData(QStringLiteral("Mannschaft"));

    testClock().advance(5000);
    // Questions are captioned with the dirty part and come in the order athletes, then teams.
    script->expect(QStringLiteral("Athlet"), Prompter::Answer::Yes);
    script->expect(QStringLiteral("Mannschaft"), Prompter::Answer::No);
    EXPECT_TRUE(store.checkAllDirtyData());
    // The confirmed window dropped its data and closed without a second question.
    EXPECT_EQ(athletes.unloads, 1);
    EXPECT_FALSE(athletes.isVisible());
    EXPECT_TRUE(teams.isVisible());
    EXPECT_EQ(teams.unloads, 0);

    // Closes the remaining non-main window and drops its dirty data; main keeps its own.
    store.closeAllNonMainWindows();
    EXPECT_FALSE(teams.isVisible());
    EXPECT_FALSE(teams.hasOverallDirtyData());
    EXPECT_TRUE(main.hasOverallDirtyData());
    main.clearAllDirtyData();
}

// Placeholders are replaced in the window title, button, group box, check box, plain text, tree
// header, tab and menu texts. Tool tips, label text and tree item texts stay as they are.
TEST(TPLJFormTest, CaptionsAreLocalisedOnceHintsAndListContentsAreNot) {
    TestForm form;
    form.setWindowTitle(QStringLiteral("%lcAth_pl%"));
    auto* layout = new QVBoxLayout(&form);
    auto* button = new QPushButton(QStringLiteral("&%lcAth_pl%%lcMenuDots% (Strg + T)"), &form);
    button->setToolTip(QStringLiteral("%lcAth%"));
    auto* group = new QGroupBox(QStringLiteral("%lcClub%"), &form);
    auto* box = new QCheckBox(QStringLiteral("Alle %lcTeam_pl%"), group);
    auto* label = new QLabel(QStringLiteral("50% von %lcAth_dat%"), &form);
    auto* memo = new QPlainTextEdit(QStringLiteral("Zeile 1\n%lcStart%"), &form);
    auto* tree = new QTreeWidget(&form);
    tree->setHeaderLabels({QStringLiteral("%lcAth%"), QStringLiteral("%lcClub%")});
    new QTreeWidgetItem(tree, {QStringLiteral("%lcAth%")});
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("%lcTeam_pl%"));
    auto* menu = new QMenu(QStringLiteral("&%lcMainMenuParticipants%"), &form);
    menu->addAction(QStringLiteral("%lcClub_pl%%lcMenuDots%"));
    for (QWidget* w : std::initializer_list<QWidget*>{button, group, label, memo, tree, tabs}) {
        layout->addWidget(w);
    }

    // %lcMenuDots% in the button yields nothing in the expected text, and the menu, though outside
    // the layout, is replaced because it is a child of the form.
    form.replaceLanguageLables();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Teilnehmer"));
    EXPECT_EQ(button->text(), QStringLiteral("&Teilnehmer (Strg + T)"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("%lcAth%"));
    EXPECT_EQ(group->title(), QStringLiteral("Schule"));
    EXPECT_EQ(box->text(), QStringLiteral("Alle Mannschaften"));
    EXPECT_EQ(label->text(), QStringLiteral("50% von %lcAth_dat%"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zeile 1\nStarter"));
    EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Teilnehmer"));
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Schule"));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("%lcAth%"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Mannschaften"));
    EXPECT_EQ(menu->title(), QStringLiteral("&Mannschaften"));
    EXPECT_EQ(menu->actions().constFirst()->text(), QStringLiteral("Schulen"));

    // Once only: a caption set afterwards keeps its placeholders until the window builds it.
    button->setText(QStringLiteral("%lcAth%"));
    form.show();
    EXPECT_EQ(button->text(), QStringLiteral("%lcAth%"));
}

TEST(TPLJFormTest, ShowRestoresAMinimisedWindowAndRunsItsShowHandlerAgain) {
    TestForm form;
    form.show();
    EXPECT_EQ(form.shown, 1);
    form.showMinimized();
    ASSERT_TRUE(form.isMinimized());
    const int before = form.shown;
    // show on a minimised window restores it and counts as another run of the show handler.
    form.show();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(form.shown, before + 1);
}

TEST(TPLJFormTest, PopupMenuBookkeeping) {
    TestForm form;
    // -1 means no popup is open.
    EXPECT_TRUE(form.isPopupOpen(-1));
    QMenu menu;
    menu.addAction(QStringLiteral("Eintrag"));
    form.trackPopupMenu(&menu, 1);
    // Signals are emitted by hand, so no real menu has to open and block the test.
    emit menu.aboutToShow();
    EXPECT_TRUE(form.isPopupOpen(1));
    EXPECT_FALSE(form.isPopupOpen(2));
    emit menu.aboutToHide();
    EXPECT_TRUE(form.isPopupOpen(-1));
}

}  // namespace
}  // namespace plj::client
