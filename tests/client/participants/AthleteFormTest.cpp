// The athletes window against the real server, offscreen: questions answered by the scripted
// Prompter and batch answerer, what the window sends noted at its command thread.
#include "ParticipantServerFixture.h"

#include "client/participants/AthleteDragData.h"
#include "client/participants/AthleteListTexts.h"
#include "client/participants/TAthleteListView.h"
#include "client/platform/Settings.h"
#include "client/results/BarcodeTexts.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/TSearchForm.h"
#include "client/webui/TWebUIWindowHost.h"

#include <QFile>
#include <QTemporaryDir>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace plj::client {
namespace {

using namespace plj::ws;
using test::BatchScript;
using test::PrompterScript;
using Answer = Prompter::Answer;

class AthleteFormTest : public ParticipantServerFixture<AthleteFormTest> {
protected:
    // Two age classes with a team each: Anna and Berta in 5a (WK IV), Carl in 6b (WK III).
    struct TwoTeams {
        AgeClassType ak4, ak3;
        TeamType t5a, t6b;
        AthleteType anna, berta, carl;
    };
    // Creates both age classes, then teams, then athletes, each through the fixture's server
    // helpers. Every later object uses ids returned by an earlier one.
    TwoTeams twoTeams() {
        TwoTeams made;
        made.ak4 = ageClass(QStringLiteral("WK IV"));
        made.ak3 = ageClass(QStringLiteral("WK III"));
        made.t5a = team(QStringLiteral("5a"), made.ak4.AgeClassID);
        made.t6b = team(QStringLiteral("6b"), made.ak3.AgeClassID);
        made.anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"), {}, made.t5a.TeamID);
        made.berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"), {}, made.t5a.TeamID);
        made.carl = athlete(QStringLiteral("Carl"), QStringLiteral("C"), {}, made.t6b.TeamID);
        return made;
    }
};

// Runs a text through replaceLanguageString, so placeholders such as %lcAth% become the words the
// window shows. Expected captions and messages then compare equal to the real ones.
QString tr(const char* text) {
    return replaceLanguageString(QString::fromUtf8(text));
}

TEST_F(AthleteFormTest, CreatingWithATakenBibAsksAndYesMovesTheBib) {
    const AthleteType holder = athlete(QStringLiteral("Alt"), QStringLiteral("Halter"), {12});
    showForm();

    // One question is expected, with this caption and text. Yes allows the bib to move to the new
    // athlete.
    PrompterScript script;
    script->expect(tr("%lcAth_joinedSubPrefix%daten"), Answer::Yes,
                   tr("Die Startnummer ist bereits %lcAth_dat_uart% anderen %lcAth_dat% "
                      "zugewiesen. Diese wird auf %lcAth_akk_dart_lower% neuen %lcAth_akk% "
                      "umgeschrieben. %lcAth% trotzdem erstellen?"));
    form->givenNameEdit()->setText(QStringLiteral("Neu"));
    form->surNameEdit()->setText(QStringLiteral("Kind"));
    form->bibEdit()->setText(QStringLiteral("12"));
    form->createButton()->click();
    waitIdle();

    // The create goes out twice. First it is sent with flags 0 and refused because the bib is
    // taken, then it is sent again with aff_AllowReassignBibs after Yes.
    EXPECT_EQ(log.flagsOf(ark_Create), (QList<unsigned>{0, aff_AllowReassignBibs}));
    // The former holder lost bib 12 on the server.
    EXPECT_TRUE(find(holder.AthleteID).Bib.empty());
    const std::optional<AthleteType> created = byName(QStringLiteral("Neu"));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->Bib, std::vector<int>{12});
    // Quick entry: the next bib is offered once the create went through.
    EXPECT_EQ(form->bibEdit()->text(), QStringLiteral("13"));
    // The name fields are emptied for the next entry, while the bib field gets the next number.
    EXPECT_EQ(form->givenNameEdit()->text(), QString());
}

TEST_F(AthleteFormTest, CreatingWithATakenBibAndNoSendsNothingMore) {
    const AthleteType holder = athlete(QStringLiteral("Alt"), QStringLiteral("Halter"), {12});
    showForm();
    // Clears what showing the window logged, so the size check counts only this create.
    log.clear();

    PrompterScript script;
    script->expect(tr("%lcAth_joinedSubPrefix%daten"), Answer::No, QStringLiteral("umgeschrieben"));
    form->givenNameEdit()->setText(QStringLiteral("Neu"));
    form->bibEdit()->setText(QStringLiteral("12"));
    form->createButton()->click();
    waitIdle();

    // Only the first, refused create was sent. No stops the retry.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.flagsOf(ark_Create), QList<unsigned>{0});
    EXPECT_EQ(find(holder.AthleteID).Bib, std::vector<int>{12});
    EXPECT_FALSE(byName(QStringLiteral("Neu")).has_value());
    // The input stays for another try.
    EXPECT_EQ(form->givenNameEdit()->text(), QStringLiteral("Neu"));
    EXPECT_EQ(form->bibEdit()->text(), QStringLiteral("12"));
    // The button stays enabled, so the same input can be sent again.
    EXPECT_TRUE(form->createButton()->isEnabled());
}

TEST_F(AthleteFormTest, SavingWithATakenBibAsksTheModifyQuestion) {
    const AthleteType holder = athlete(QStringLiteral("Anna"), QStringLiteral("A"), {5});
    const AthleteType other = athlete(QStringLiteral("Berta"), QStringLiteral("B"));
    showForm();
    form->selectAthlete(other.AthleteID);
    ASSERT_EQ(form->currentAthleteId(), other.AthleteID);
    // Nothing has been edited yet, so saving is disabled.
    EXPECT_FALSE(form->saveButton()->isEnabled());

    PrompterScript script;
    script->expect(tr("%lcAth_joinedSubPrefix%daten"), Answer::Yes,
                   tr("Auf dies%lcAth_akk_adjsuff% %lcAth_akk% umschreiben?"));
    form->bibEdit()->setText(QStringLiteral("5"));
    // Editing the bib alone is enough to enable saving.
    ASSERT_TRUE(form->saveButton()->isEnabled());
    form->saveButton()->click();
    waitIdle();

    // Same two-step send as for creating: flags 0 first, then aff_AllowReassignBibs after Yes.
    EXPECT_EQ(log.flagsOf(ark_Modify), (QList<unsigned>{0, aff_AllowReassignBibs}));
    EXPECT_TRUE(find(holder.AthleteID).Bib.empty());
    EXPECT_EQ(find(other.AthleteID).Bib, std::vector<int>{5});
    // The window stays on the saved athlete and keeps the bib it now holds.
    EXPECT_EQ(form->currentAthleteId(), other.AthleteID);
    EXPECT_EQ(form->bibEdit()->text(), QStringLiteral("5"));
}

TEST_F(AthleteFormTest, QuickEntryKeepsTeamAndClubAndCountsBibsOnlyOnSuccess) {
    const AgeClassType ageClass = this->ageClass(QStringLiteral("WK IV"));
    const TeamType team = this->team(QStringLiteral("5a"), ageClass.AgeClassID);
    const ClubType club = this->club(QStringLiteral("Grundschule"));
    showForm();

    // Team and club are chosen by item data, that is by id, not by their row in the box.
    form->teamBox()->setCurrentIndex(form->teamBox()->findData(team.TeamID));
    form->clubBox()->setCurrentIndex(form->clubBox()->findData(club.ClubId));
    form->givenNameEdit()->setText(QStringLiteral("Erster"));
    form->bibEdit()->setText(QStringLiteral("20"));
    form->createButton()->click();
    waitIdle();
    // One bib, 20, went through, so the field now offers 21. Team and club stay chosen for the
    // next entry.
    EXPECT_EQ(form->bibEdit()->text(), QStringLiteral("21"));
    EXPECT_EQ(form->teamBox()->currentData().toInt(), team.TeamID);
    EXPECT_EQ(form->clubBox()->currentData().toInt(), club.ClubId);
    const std::optional<AthleteType> first = byName(QStringLiteral("Erster"));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(first->Team.has_value());
    EXPECT_EQ(first->Team->TeamID, team.TeamID);

    // Loading the new entry again does not count on.
    form->reloadFormData(false);
    waitIdle();
    // The offered bib is still 21, not 22.
    EXPECT_EQ(form->bibEdit()->text(), QStringLiteral("21"));

    // Two bibs are stored as a list and leave the field empty.
    form->givenNameEdit()->setText(QStringLiteral("Zweiter"));
    // Two bibs separated by ';' are read as the list {30, 31}.
    form->bibEdit()->setText(QStringLiteral("30;31"));
    form->createButton()->click();
    waitIdle();
    EXPECT_EQ(byName(QStringLiteral("Zweiter"))->Bib, (std::vector<int>{30, 31}));
    // No next bib is offered, since a next number follows only a single bib.
    EXPECT_EQ(form->bibEdit()->text(), QString());
}

TEST_F(AthleteFormTest, InvalidInputIsReportedAndNothingIsSent) {
    const AthleteType stored = athlete(QStringLiteral("Anna"), QStringLiteral("Muster"), {1});
    showForm();
    log.clear();

    form->givenNameEdit()->setText(QStringLiteral("Neu"));
    form->bibEdit()->setText(QStringLiteral("12;;13"));
    form->createButton()->click();
    // The read error is shown as an error row, not as a question: column 0 holds the message and
    // column 1 the caption.
    ASSERT_EQ(errorRows(), 1);
    EXPECT_EQ(errorRow(0), tr("Startnummernformat ungültig. Muss eine positive Zahl oder "
                              ";-separierte Liste von positiven Zahlen sein."));
    EXPECT_EQ(errorRow(0, 1), tr("%lcAth% bearbeiten"));

    // An invalid year reads as the create caption also when saving.
    PrompterScript script;
    // The pending new-entry inputs count as unsaved changes. Selecting another athlete asks first,
    // and Yes lets the selection go ahead.
    script->expect(tr("%lcAth_pl%"), Answer::Yes, QStringLiteral("ungespeicherte Änderungen"));
    form->selectAthlete(stored.AthleteID);
    ASSERT_EQ(form->currentAthleteId(), stored.AthleteID);
    form->yearEdit()->setText(QStringLiteral("20x"));
    form->saveButton()->click();
    // A second row is added, and the first stays.
    ASSERT_EQ(errorRows(), 2);
    EXPECT_EQ(errorRow(1, 1), tr("%lcAth% anlegen"));
    waitIdle();
    // Neither the create nor the save reached the command thread.
    EXPECT_EQ(log.size(), 0);
    EXPECT_EQ(form->yearEdit()->text(), QStringLiteral("20x"));
    // The invalid text is left in place, and the field accepts at most four characters.
    EXPECT_EQ(form->yearEdit()->maxLength(), 4);
}

TEST_F(AthleteFormTest, RemovingAnAthleteInAListWithResultsAsksAndRemovesEverything) {
    const DisciplinType discipline = this->discipline(QStringLiteral("Weitsprung"));
    const AthleteType athlete = this->athlete(QStringLiteral("Anna"), QStringLiteral("Muster"));
    // The athlete is in the discipline's list and has a result there, so a plain remove cannot go
    // through.
    enter(discipline.DisciplinID, athlete.AthleteID);
    resultOf(discipline.DisciplinID, athlete.AthleteID, 3.5);
    showForm();
    log.clear();

    PrompterScript script;
    // The first question confirms the deletion. The text is the singular form because one athlete
    // is selected.
    script->expect(QStringLiteral("Einträge löschen"), Answer::Yes,
                   tr("Soll %lcAth_dart_lower% markierte %lcAth% wirklich gelöscht werden?"));
    // The per-athlete question goes to the batch answerer, not the Prompter.
    BatchScript batch;
    batch->expect(tr("%lcAth_dart% %lcAth% ist schon in Disziplineinteilungen vorhanden. "
                     "Trotzdem löschen?"),
                  TConfirmBatchAnswer::Yes);
    form->selectAthlete(athlete.AthleteID);
    form->removeSelected();
    waitIdle();

    // Only one athlete is removed, so the question is asked once and not as part of a chain.
    ASSERT_EQ(batch->asked().size(), 1);
    EXPECT_EQ(batch->asked()[0].caption, tr("%lcAth% löschen"));
    EXPECT_FALSE(batch->asked()[0].chained);
    // The remove is sent with flags 0, refused, then sent again with aff_ForceRemove after Yes.
    EXPECT_EQ(log.flagsOf(ark_Remove), (QList<unsigned>{0, aff_ForceRemove}));
    EXPECT_FALSE(exists(athlete.AthleteID));
    // Forcing also removed the list entry and the result.
    EXPECT_TRUE(participants(discipline.DisciplinID).empty());
    EXPECT_EQ(resultCount(discipline.DisciplinID), 0);
}

TEST_F(AthleteFormTest, RemovalChainAsksInTableOrderAndRemembersAnswersForAll) {
    const DisciplinType listed = discipline(QStringLiteral("Weitsprung"));
    const DisciplinType byBib = bibDiscipline(QStringLiteral("Sprint"));
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"));
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"), {7});
    const AthleteType carl = athlete(QStringLiteral("Carl"), QStringLiteral("C"), {8});
    const AthleteType dora = athlete(QStringLiteral("Dora"), QStringLiteral("D"));
    enter(listed.DisciplinID, anna.AthleteID);
    // Berta and Carl have results only through their bibs 7 and 8 in a bib-based discipline.
    resultByBib(byBib.DisciplinID, 7, 9.1);
    resultByBib(byBib.DisciplinID, 8, 9.4);
    showForm();
    log.clear();

    PrompterScript script;
    script->expect(QStringLiteral("Einträge löschen"), Answer::Yes,
                   tr("Sollen die markierten %lcAth_pl% wirklich gelöscht werden?"));
    BatchScript batch;
    // The second question's third argument marks its Yes as an answer for all. Later athletes with
    // the same problem are then forced without asking.
    batch->expect(QStringLiteral("Disziplineinteilungen"), TConfirmBatchAnswer::Yes)
        .expect(QStringLiteral("Ergebnisse zugewiesen"), TConfirmBatchAnswer::Yes, true);
    form->listView()->selectAll();
    form->removeSelected();
    waitIdle();

    // Anna (lists), then Berta (results, answered for all), Carl without asking, Dora plain.
    ASSERT_EQ(batch->asked().size(), 2);
    EXPECT_TRUE(batch->asked()[0].chained);
    EXPECT_TRUE(batch->asked()[1].chained);
    // Each athlete is first sent with 0. Anna, Berta and Carl are refused and forced, with Carl
    // forced without a question. Dora has no lists and no results, so her plain remove is enough.
    EXPECT_EQ(log.removals(), (QList<QPair<int, unsigned>>{{anna.AthleteID, 0},
                                                           {anna.AthleteID, aff_ForceRemove},
                                                           {berta.AthleteID, 0},
                                                           {berta.AthleteID, aff_ForceRemove},
                                                           {carl.AthleteID, 0},
                                                           {carl.AthleteID, aff_ForceRemove},
                                                           {dora.AthleteID, 0}}));
    for (const AthleteType& a : {anna, berta, carl, dora})
        EXPECT_FALSE(exists(a.AthleteID));
    EXPECT_EQ(resultCount(byBib.DisciplinID), 0);
}

TEST_F(AthleteFormTest, CancellingEndsTheRemovalChain) {
    const DisciplinType listed = discipline(QStringLiteral("Weitsprung"));
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"));
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"));
    enter(listed.DisciplinID, anna.AthleteID);
    showForm();
    log.clear();

    PrompterScript script;
    script->expect(QStringLiteral("Einträge löschen"), Answer::Yes);
    BatchScript batch;
    // Cancel on Anna's question, the first in the chain.
    batch->expect(QStringLiteral("Disziplineinteilungen"), TConfirmBatchAnswer::Cancel);
    form->listView()->selectAll();
    form->removeSelected();
    waitIdle();

    // Only Anna's plain, refused remove was sent. The chain stops there, so Berta is never tried.
    EXPECT_EQ(log.removals(), (QList<QPair<int, unsigned>>{{anna.AthleteID, 0}}));
    EXPECT_TRUE(exists(anna.AthleteID));
    EXPECT_TRUE(exists(berta.AthleteID));
}

TEST_F(AthleteFormTest, RemovingBibsIsAllOrNothing) {
    const DisciplinType sprint = bibDiscipline(QStringLiteral("Sprint"));
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"), {1});
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"), {2});
    const AthleteType carl = athlete(QStringLiteral("Carl"), QStringLiteral("C"), {3});
    resultByBib(sprint.DisciplinID, 2, 8.2);
    showForm();
    log.clear();

    // Asked when a bib to remove has results. Only Berta's bib 2 does.
    const QString question =
        tr("Mindestens einer zu entfernenden Startnummer sind bereits "
           "Ergebnisse zugewiesen. Diese werden gelöscht. Fortfahren?");
    {
        PrompterScript script;
        script->expect(QStringLiteral("Startnummern entfernen"), Answer::Yes,
                       tr("Wollen Sie die Startnummern aller markierten %lcAth_pl% entfernen?"));
        // No on the result question undoes the whole removal.
        script->expect(tr("%lcAth_joinedSubPrefix%daten"), Answer::No, question);
        form->listView()->selectAll();
        form->removeBibs();
        waitIdle();
    }
    // Anna's bib was removed before Berta's refusal, and is back with the rollback.
    EXPECT_EQ(find(anna.AthleteID).Bib, std::vector<int>{1});
    EXPECT_EQ(find(berta.AthleteID).Bib, std::vector<int>{2});
    EXPECT_EQ(find(carl.AthleteID).Bib, std::vector<int>{3});
    // All three ids went out in one RemoveBibs call with flags 0.
    EXPECT_EQ(log.flagsOf(ark_RemoveBibs), QList<unsigned>{0});
    EXPECT_EQ(log.idsOf(ark_RemoveBibs),
              (QList<int>{anna.AthleteID, berta.AthleteID, carl.AthleteID}));

    {
        PrompterScript script;
        script->expect(QStringLiteral("Startnummern entfernen"), Answer::Yes);
        script->expect(tr("%lcAth_joinedSubPrefix%daten"), Answer::Yes, question);
        form->listView()->selectAll();
        form->removeBibs();
        waitIdle();
    }
    for (const AthleteType& a : {anna, berta, carl})
        EXPECT_TRUE(find(a.AthleteID).Bib.empty());
    EXPECT_EQ(resultCount(sprint.DisciplinID), 0);
    // The log holds both rounds: 0 from the refused first round, then 0 and aff_ForceRemoveBibs
    // from the second round after Yes.
    EXPECT_EQ(log.flagsOf(ark_RemoveBibs), (QList<unsigned>{0, 0, aff_ForceRemoveBibs}));
}

TEST_F(AthleteFormTest, FiltersCombineAndATeamFilterStandsForTheAgeClass) {
    const auto [ak4, ak3, t5a, t6b, anna, berta, carl] = twoTeams();
    const AthleteType dora = athlete(QStringLiteral("Dora"), QStringLiteral("D"));
    const DisciplinType jump = discipline(QStringLiteral("Weitsprung"));
    // Created with true as third argument, this discipline is left out of the filter box, as
    // checked below.
    const DisciplinType relay = discipline(QStringLiteral("Staffel"), 0, true);
    enter(jump.DisciplinID, anna.AthleteID);
    showForm();

    QComboBox* disciplines = form->disciplineFilterBox();
    // Only "Kein Filter" and the jump discipline are offered.
    ASSERT_EQ(disciplines->count(), 2);
    EXPECT_EQ(disciplines->itemText(0), QStringLiteral("Kein Filter"));
    EXPECT_EQ(disciplines->itemData(1).toInt(), jump.DisciplinID);
    EXPECT_LT(disciplines->findData(relay.DisciplinID), 0);

    choose(form->ageClassFilterBox(), ak4.AgeClassID);
    EXPECT_EQ(listedIds(), (QList<int>{anna.AthleteID, berta.AthleteID}));

    // Choosing a team resets the age class filter to 0. The age class box is hidden behind a
    // label, since the team already fixes the age class.
    choose(form->teamFilterBox(), t6b.TeamID);
    EXPECT_EQ(form->ageClassFilter(), 0);
    EXPECT_TRUE(form->ageClassFilterBox()->isHidden());
    EXPECT_FALSE(form->ageClassFixedLabel()->isHidden());
    EXPECT_EQ(form->ageClassFixedLabel()->text(), tr("durch %lcTeam% festgelegt"));
    EXPECT_EQ(listedIds(), QList<int>{carl.AthleteID});

    // Team 0 removes the team filter, brings the box back and lists all four athletes.
    choose(form->teamFilterBox(), 0);
    EXPECT_FALSE(form->ageClassFilterBox()->isHidden());
    EXPECT_TRUE(form->ageClassFixedLabel()->isHidden());
    EXPECT_EQ(listedIds(),
              (QList<int>{anna.AthleteID, berta.AthleteID, carl.AthleteID, dora.AthleteID}));
    EXPECT_EQ(form->statusLabel()->text(), tr("%lcAth_pl% in dieser Ansicht: 4"));

    // Not yet in the discipline's list, and of the team.
    choose(disciplines, jump.DisciplinID);
    // Anna is already in the jump list, so the discipline filter leaves her out.
    EXPECT_EQ(listedIds(), (QList<int>{berta.AthleteID, carl.AthleteID, dora.AthleteID}));
    choose(form->teamFilterBox(), t5a.TeamID);
    EXPECT_EQ(listedIds(), QList<int>{berta.AthleteID});
    // The texts of the active filters: the discipline's box text and the team followed by its age
    // class in parentheses.
    EXPECT_EQ(form->filterTexts().nonEmpty(),
              (QStringList{disciplines->currentText(), QStringLiteral("5a (WK IV)")}));
}

TEST_F(AthleteFormTest, AnAnswerToAnOlderLoadNeverOverwritesANewerOne) {
    const AgeClassType ak4 = ageClass(QStringLiteral("WK IV"));
    const TeamType t5a = team(QStringLiteral("5a"), ak4.AgeClassID);
    const TeamType t5b = team(QStringLiteral("5b"), ak4.AgeClassID);
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"), {}, t5a.TeamID);
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"), {}, t5b.TeamID);
    showForm();
    log.clear();

    // The first load is held until the second has run, so its answer comes last.
    log.holdLoadOfTeam(t5a.TeamID);
    // Both choices are made before any answer is handled. The hold makes the 5a answer arrive
    // after the 5b one.
    form->teamFilterBox()->setCurrentIndex(form->teamFilterBox()->findData(t5a.TeamID));
    form->teamFilterBox()->setCurrentIndex(form->teamFilterBox()->findData(t5b.TeamID));
    waitIdle();

    // Both loads were sent, but only the later choice, 5b, shows: the late 5a answer is dropped.
    ASSERT_EQ(log.loads(), 2);
    EXPECT_EQ(form->teamFilter(), t5b.TeamID);
    EXPECT_EQ(listedIds(), QList<int>{berta.AthleteID});
    EXPECT_EQ(form->teamFilterBox()->currentData().toInt(), t5b.TeamID);
}

TEST_F(AthleteFormTest, OtherWindowsOpenTheListTheyNeed) {
    const auto [ak4, ak3, t5a, t6b, anna, berta, carl] = twoTeams();
    const DisciplinType jump = discipline(QStringLiteral("Weitsprung"), ak4.AgeClassID);
    enter(jump.DisciplinID, anna.AthleteID);

    // The competition lists: an age class's athletes not yet in the discipline, also before
    // the window was ever shown.
    form->showDisc(jump.DisciplinID, ak4.AgeClassID);
    waitIdle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ageClassFilter(), ak4.AgeClassID);
    EXPECT_EQ(form->disciplineFilter(), jump.DisciplinID);
    EXPECT_EQ(form->ageClassFilterBox()->currentData().toInt(), ak4.AgeClassID);
    EXPECT_EQ(listedIds(), QList<int>{berta.AthleteID});

    // Berta was put into the list elsewhere.
    enter(jump.DisciplinID, berta.AthleteID);
    // An update for another discipline does not reload, so Berta is still listed.
    form->discParticipantsUpdated(jump.DisciplinID + 1);
    waitIdle();
    EXPECT_EQ(listedIds(), QList<int>{berta.AthleteID});
    // An update for the filtered discipline reloads, and Berta, now entered, drops out.
    form->discParticipantsUpdated(jump.DisciplinID);
    waitIdle();
    EXPECT_TRUE(listedIds().isEmpty());

    // The result check: one athlete with the list of its team.
    form->showAthlete(carl.AthleteID, t6b.TeamID);
    waitIdle();
    EXPECT_EQ(form->teamFilter(), t6b.TeamID);
    EXPECT_EQ(form->ageClassFilter(), 0);
    EXPECT_EQ(form->disciplineFilter(), 0);
    EXPECT_EQ(form->currentAthleteId(), carl.AthleteID);
    EXPECT_EQ(form->givenNameEdit()->text(), QStringLiteral("Carl"));
    EXPECT_EQ(form->getSelectedIds(), QList<int>{carl.AthleteID});

    // The team window: the team's members.
    form->showTeamMembers(t5a.TeamID);
    waitIdle();
    EXPECT_EQ(form->teamFilter(), t5a.TeamID);
    EXPECT_EQ(listedIds(), (QList<int>{anna.AthleteID, berta.AthleteID}));
    EXPECT_EQ(form->currentAthleteId(), 0);

    // Another event: every choice is dropped.
    form->unload();
    waitIdle();
    EXPECT_EQ(form->teamFilter(), 0);
    EXPECT_EQ(listedIds().size(), 3);
}

TEST_F(AthleteFormTest, OtherWindowsFindAndSelectListedAthletes) {
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("A"), {4});
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("B"));
    showForm();

    form->selectAthlete(berta.AthleteID);
    EXPECT_EQ(form->currentAthleteId(), berta.AthleteID);
    EXPECT_EQ(form->givenNameEdit()->text(), QStringLiteral("Berta"));
    EXPECT_EQ(form->idLabel()->text(), QStringLiteral("ID: %1").arg(berta.AthleteID));

    // An id that is not listed is reported as an error row.
    form->selectAthlete(987654);
    ASSERT_EQ(errorRows(), 1);
    EXPECT_EQ(errorRow(0), tr("%lcAth% nicht gefunden. Evtl. mit F5 Fenster neu laden"));
    EXPECT_EQ(errorRow(0, 1), tr("%lcAth% anzeigen"));

    // The lookups return copies from the loaded list, and nullptr for an unknown id.
    const std::unique_ptr<AthleteType> byId = form->getCachedAthleteByID(anna.AthleteID);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->Bib, std::vector<int>{4});
    const std::unique_ptr<AthleteType> byBarcode = form->getCachedAthlete(anna.Barcode);
    ASSERT_NE(byBarcode, nullptr);
    EXPECT_EQ(byBarcode->AthleteID, anna.AthleteID);
    EXPECT_EQ(form->getCachedAthleteByID(987654), nullptr);

    // Drags and drops take the selection in list order.
    form->listView()->selectAll();
    EXPECT_EQ(form->getSelectedIds(), (QList<int>{anna.AthleteID, berta.AthleteID}));
    // The indexes are reversed on purpose. The drag data must still come out in list order.
    QModelIndexList reversed = form->listView()->selectionModel()->selectedIndexes();
    std::reverse(reversed.begin(), reversed.end());
    const std::unique_ptr<QMimeData> drag(form->listView()->dragData(reversed));
    EXPECT_EQ(AthleteDragData::decode(drag.get()), (QList<int>{anna.AthleteID, berta.AthleteID}));
}

TEST_F(AthleteFormTest, ANewAthleteCarriesAScannedBlankBarcode) {
    // Asks the server for a range of five blank barcodes and takes the third.
    const auto range = client->das().allocateBlancAthleteBarcode(event, 5).Range;
    ASSERT_TRUE(range.has_value());
    const int blank = range->startID + 2;
    const AthleteType stored = athlete(QStringLiteral("Anna"), QStringLiteral("A"));
    form->selectAthlete(stored.AthleteID);  // not listed yet: reported
    ASSERT_EQ(errorRows(), 1);

    // The window was hidden: showing it loads the list, and the barcode stays.
    form->createNewAthleteWithBarcode(blank);
    waitIdle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(listedIds(), QList<int>{stored.AthleteID});
    EXPECT_EQ(form->barcodeEdit()->text(), encodeBlankBarcode(blank));
    // A new entry is shown, with no id yet.
    EXPECT_EQ(form->idLabel()->text(), QStringLiteral("ID: -"));
    form->givenNameEdit()->setText(QStringLiteral("Nachmeldung"));
    form->createButton()->click();
    waitIdle();
    const std::optional<AthleteType> created = byName(QStringLiteral("Nachmeldung"));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->CustomBarcode, blank);
    // The barcode field is emptied after the create, so it is not carried into the next entry.
    EXPECT_EQ(form->barcodeEdit()->text(), QString());
}

TEST_F(AthleteFormTest, TeamMemberCheckListsTheTeamsThatBreakTheirRules) {
    // The youth class shows 3 and 10 as its member limits in the expected rows below. The open
    // class shows 2 and, for -1, "unbegr.".
    const AgeClassType youth = ageClass(QStringLiteral("Jugend"), 3, 10, 3);
    const AgeClassType open = ageClass(QStringLiteral("Offen"), 2, -1, 0);
    const TeamType boys = team(QStringLiteral("Jungs"), youth.AgeClassID);
    const TeamType small = team(QStringLiteral("Klein"), youth.AgeClassID);
    const TeamType tiny = team(QStringLiteral("Winzig"), open.AgeClassID);
    // Four boys are within the member limits of 3 to 10, so the only problem reported for Jungs is
    // the gender rule.
    for (const char* name : {"Jan", "Jonas", "Jakob", "Jens"})
        athlete(QString::fromLatin1(name), QStringLiteral("J"), {}, boys.TeamID, GenderType::MALE);
    athlete(QStringLiteral("Klara"), QStringLiteral("K"), {}, small.TeamID, GenderType::FEMALE);
    athlete(QStringLiteral("Wim"), QStringLiteral("W"), {}, tiny.TeamID, GenderType::MALE);
    showForm();

    // true asks for a report: the problems are listed in the warnings window.
    form->checkParticipantContraints(true);
    waitIdle();
    ASSERT_TRUE(warnings->isVisible());
    EXPECT_EQ(warnings->windowTitle(), tr("%lcTeam_joinedSubPrefix%mitglieder prüfen"));
    QStringList headers;
    for (int i = 0; i < warnings->listView()->columnCount(); ++i)
        headers.append(warnings->listView()->headerItem()->text(i));
    EXPECT_EQ(headers,
              (QStringList{tr("%lcTeam_joinedSubPrefix%name"), QStringLiteral("Problem"),
                           tr("#%lcAth_pl%"), tr("%lcAgeClass%"), QStringLiteral("Min #Athl."),
                           QStringLiteral("Max #Athl."), QStringLiteral("Geschlechter Vorgabe")}));
    // The gender row leaves the count and limit columns empty and shows the rule instead. The two
    // count rows show one member against the class limits.
    EXPECT_EQ(warningRows(),
              (QList<QStringList>{
                  {QStringLiteral("Jungs"), tr("Zu viele männliche %lcAth_pl%"), QString(),
                   QStringLiteral("Jugend"), QString(), QString(), QStringLiteral("max. 2 m")},
                  {QStringLiteral("Klein"), tr("Anzahl %lcTeam_joinedSubPrefix%mitglieder"),
                   QStringLiteral("1"), QStringLiteral("Jugend"), QStringLiteral("3"),
                   QStringLiteral("10"), QString()},
                  {QStringLiteral("Winzig"), tr("Anzahl %lcTeam_joinedSubPrefix%mitglieder"),
                   QStringLiteral("1"), QStringLiteral("Offen"), QStringLiteral("2"),
                   QStringLiteral("unbegr."), QString()}}));

    // A double click lists the team's members in the athlete window.
    QTreeWidgetItem* kleinRow = warnings->listView()->topLevelItem(1);
    // The signal is emitted directly, as a double click on the "Klein" row would.
    emit warnings->listView()->itemDoubleClicked(kleinRow, 0);
    waitIdle();
    EXPECT_EQ(form->teamFilter(), small.TeamID);
    EXPECT_EQ(listedIds().size(), 1);
}

TEST_F(AthleteFormTest, AClearTeamMemberCheckSaysSoAndClosesTheWindow) {
    const AgeClassType youth = ageClass(QStringLiteral("Jugend"), 1, 3, 0);
    const TeamType fine = team(QStringLiteral("Gut"), youth.AgeClassID);
    athlete(QStringLiteral("Gerd"), QStringLiteral("G"), {}, fine.TeamID);
    warnings->show();
    showForm();

    PrompterScript script;
    // An information message is expected, not a question, when every team meets its rules.
    script->expectMessage(QStringLiteral("Teilnehmende prüfen"),
                          tr("Alle %lcTeam_pl% der Veranstaltung entsprechen den Vorgaben "
                             "%lcAgeClass_gen_dart% jeweiligen %lcAgeClass_gen%."));
    form->checkParticipantContraints(true);
    waitIdle();
    // The warnings window was open and is closed when nothing is found.
    EXPECT_FALSE(warnings->isVisible());

    // Without the report flag (participant import, browser) nothing is said.
    form->checkParticipantContraints(false);
    waitIdle();
}

TEST_F(AthleteFormTest, SearchAsksAboutChangesThenSearchesNamesAndClub) {
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("Muster"));
    athlete(QStringLiteral("Berta"), QStringLiteral("Beispiel"));
    auto searchForm = std::make_unique<TSearchForm>();
    TSearchForm* search = searchForm.get();
    // Registered under its role so that form->search() finds this instance.
    WindowRegistry::instance().adopt(roles::SearchForm, std::move(searchForm));
    showForm();
    form->selectAthlete(anna.AthleteID);
    form->surNameEdit()->setText(QStringLiteral("Geändert"));

    PrompterScript script;
    // The surname edit is unsaved, so searching asks first.
    script->expect(tr("%lcAth_pl%"), Answer::Yes, QStringLiteral("ungespeicherte Änderungen"));
    form->search();
    ASSERT_TRUE(search->isVisible());
    // The unsaved change is dropped for the empty new entry.
    EXPECT_EQ(form->currentAthleteId(), 0);
    EXPECT_EQ(form->surNameEdit()->text(), QString());
    EXPECT_TRUE(form->getSelectedIds().isEmpty());

    search->edit()->setText(QStringLiteral("Muster"));
    // Exactly one result is found and chosen at once.
    search->ApplyFilter();
    ASSERT_EQ(search->resultList()->topLevelItemCount(), 1);
    // The result is chosen at once: the window shows that athlete.
    EXPECT_EQ(form->currentAthleteId(), anna.AthleteID);
    EXPECT_EQ(form->getSelectedIds(), QList<int>{anna.AthleteID});
    EXPECT_EQ(form->surNameEdit()->text(), QStringLiteral("Muster"));
    // The search window is hidden again, so the window does not stay open after the test.
    search->hide();
}

TEST_F(AthleteFormTest, TheListSortsByTheClickedColumnAndKeepsItsChoiceOverAReload) {
    // The sort state is kept in the settings file: the other tests start from none.
    struct SortStateReset {
        SortStateReset() { ResetIniSection(QStringLiteral("SortInformation")); }
        ~SortStateReset() { ResetIniSection(QStringLiteral("SortInformation")); }
    } reset;
    const AthleteType anna = athlete(QStringLiteral("Anna"), QStringLiteral("Zeller"), {2});
    const AthleteType berta = athlete(QStringLiteral("Berta"), QStringLiteral("Albers"), {10});
    const AthleteType carl = athlete(QStringLiteral("Carl"), QStringLiteral("Meier"), {9});
    showForm();
    // With no sort state saved, the list is in creation order.
    EXPECT_EQ(listedIds(), (QList<int>{anna.AthleteID, berta.AthleteID, carl.AthleteID}));
    form->selectAthlete(carl.AthleteID);

    TAthleteListView* list = form->listView();
    // A second click on the same column turns the order to descending, as the sort indicator
    // shows.
    SortListView(list, AthleteListTexts::colSurName, true);
    EXPECT_EQ(listedIds(), (QList<int>{berta.AthleteID, carl.AthleteID, anna.AthleteID}));
    SortListView(list, AthleteListTexts::colSurName, true);
    EXPECT_EQ(listedIds(), (QList<int>{anna.AthleteID, carl.AthleteID, berta.AthleteID}));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Bibs compare as texts, as every column of this list does.
    SortListView(list, AthleteListTexts::colBibs, true);
    EXPECT_EQ(listedIds(), (QList<int>{berta.AthleteID, anna.AthleteID, carl.AthleteID}));
    // Two clicks go back to surnames and leave them descending, the order checked after the
    // reload.
    SortListView(list, AthleteListTexts::colSurName, true);
    SortListView(list, AthleteListTexts::colSurName, true);

    // The chosen athlete stays chosen, and a reload keeps the order.
    EXPECT_EQ(form->currentAthleteId(), carl.AthleteID);
    EXPECT_EQ(form->getSelectedIds(), QList<int>{carl.AthleteID});
    const AthleteType dora = athlete(QStringLiteral("Dora"), QStringLiteral("Neumann"));
    // Dora is new on the server. She lands in her descending surname place, between Zeller and
    // Meier.
    form->reloadData();
    waitIdle();
    EXPECT_EQ(listedIds(),
              (QList<int>{anna.AthleteID, dora.AthleteID, carl.AthleteID, berta.AthleteID}));
    EXPECT_EQ(form->currentAthleteId(), carl.AthleteID);
    EXPECT_EQ(form->getSelectedIds(), QList<int>{carl.AthleteID});
    EXPECT_EQ(form->surNameEdit()->text(), QStringLiteral("Meier"));
}

TEST_F(AthleteFormTest, SurnamesSortInGermanOrder) {
    struct SortStateReset {
        SortStateReset() { ResetIniSection(QStringLiteral("SortInformation")); }
        ~SortStateReset() { ResetIniSection(QStringLiteral("SortInformation")); }
    } reset;
    // Created in an order different from the expected one, so the check depends on the sort alone.
    const AthleteType kruger = athlete(QStringLiteral("Kai"), QStringLiteral("Krüger"));
    const AthleteType kohler = athlete(QStringLiteral("Kim"), QStringLiteral("Köhler"));
    const AthleteType konig = athlete(QStringLiteral("Kira"), QStringLiteral("König"));
    const AthleteType koch = athlete(QStringLiteral("Kurt"), QStringLiteral("Koch"));
    showForm();
    SortListView(form->listView(), AthleteListTexts::colSurName, true);
    // Umlauts beside their base letters, not after every plain letter.
    EXPECT_EQ(listedIds(),
              (QList<int>{koch.AthleteID, kohler.AthleteID, konig.AthleteID, kruger.AthleteID}));
}

TEST_F(AthleteFormTest, CsvExportWritesTheListedRows) {
    athlete(QStringLiteral("Anna"), QStringLiteral("Muster"), {3});
    showForm();
    // The folder and the file in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste.csv"));
    PrompterScript script;
    // Answers the "Speichern unter" file dialog with this path.
    script->expectFile(QStringLiteral("Speichern unter"), path);
    form->exportCsv(false);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    // Fields are separated by ';', starting with given name and surname.
    EXPECT_TRUE(lines[0].startsWith("Vorname;Nachname;")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Anna;Muster;;3;")) << lines[1].toStdString();
}

TEST_F(AthleteFormTest, ABrowserParticipantImportShowsTheWindowAndChecksTheTeams) {
    const AgeClassType youth = ageClass(QStringLiteral("Jugend"), 3);
    const TeamType small = team(QStringLiteral("Klein"), youth.AgeClassID);
    const AthleteType klara =
        athlete(QStringLiteral("Klara"), QStringLiteral("K"), {}, small.TeamID, GenderType::FEMALE);
    TWebUIWindowHost host(WindowRegistry::instance(), {});
    // true also runs the team check, as the visible warnings window shows.
    ASSERT_TRUE(host.showAthleteForm(true));
    waitIdle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(listedIds(), QList<int>{klara.AthleteID});
    ASSERT_TRUE(warnings->isVisible());
    // Klein has one member against a minimum of 3, so it is the single reported team.
    ASSERT_EQ(warningRows().size(), 1);
    EXPECT_EQ(warningRows()[0][0], QStringLiteral("Klein"));
}

TEST(AthleteFormRegistrationTest, TheWindowsAreMadeAtStart) {
    // Collects the role names of every factory run at start, then checks that both windows are
    // among them.
    QStringList roles;
    for (const WindowRegistry::FormFactory& factory :
         WindowRegistry::factories(WindowRegistry::Stage::AtStart))
        roles.append(factory.role.name());
    EXPECT_TRUE(roles.contains(QStringLiteral("AthleteForm")));
    EXPECT_TRUE(roles.contains(QStringLiteral("TeamMemberWarningForm")));
}

}  // namespace
}  // namespace plj::client
