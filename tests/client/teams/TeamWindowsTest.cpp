// The team, club and squad windows against the real server, offscreen: drops that move teams
// and athletes with the warnings asked and the retries carrying their flags, a school removed
// with its questions, automatic squads created as previewed, and what each school pays.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <set>

#include "ScriptedBatchAsker.h"
#include "ScriptedPrompter.h"
#include "TeamWindowsFixture.h"
#include "client/participants/AthleteDragData.h"
#include "client/participants/TAthleteForm.h"
#include "client/shell/Language.h"
#include "client/teams/AgeMismatchAsker.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamDragData.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::BatchScript;
using test::PrompterScript;
using Answer = Prompter::Answer;
using Entry = SentLog::Entry;

// Expected prompt texts are written with %…% placeholders and passed through
// replaceLanguageString, so each expectation is compared in the form the language gives it rather
// than as the raw placeholder text.
QString tr(const char* text) {
    return replaceLanguageString(QString::fromUtf8(text));
}

// Wraps ids, encoded by TeamDragData::encode, under one MIME type. The data is returned as a
// unique_ptr so a test can keep it and drop the same payload more than once, as the first test
// does.
std::unique_ptr<QMimeData> drag(const QString& type, const QList<int>& ids) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, TeamDragData::encode(ids));
    return data;
}

// The fixture takes the test class as its template argument; DemoBillingTest below uses this to
// give its own server arguments and event through static members.
class TeamWindowsTest : public TeamWindowsFixture<TeamWindowsTest> {};

// As the user types or picks: the widgets' user signals fire.
void type(QLineEdit* edit, const QString& text) {
    // setText does not emit textEdited, which Qt keeps for user edits, so it is emitted here to
    // reach handlers that react only to typing.
    edit->setText(text);
    emit edit->textEdited(text);
}
void choose(QComboBox* box, int id) {
    // setCurrentIndex does not emit activated, so it is emitted by hand for handlers that listen
    // to the user's pick. If the id is not in the box, findData gives -1 and the selection is
    // cleared.
    box->setCurrentIndex(box->findData(id));
    emit box->activated(box->currentIndex());
}

TEST_F(TeamWindowsTest, ATeamDroppedOnASchoolAndAnAthleteOnATeamMoveAfterTheirQuestions) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int lindenhof = club(QStringLiteral("Lindenhof")).ClubId;
    const int nord = club(QStringLiteral("Nord")).ClubId;
    const int team3a = team(QStringLiteral("3a"), k3, lindenhof).TeamID;
    const int team4a = team(QStringLiteral("4a"), k4, lindenhof).TeamID;
    // Ida starts in 4a, so the later move to 3a takes her out of class 4, where her result lies.
    const int ida = athlete(QStringLiteral("Ida"), team4a).AthleteID;
    // Ida has a result in a single discipline of class 4, which a team of class 3 leaves.
    DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    info.ResultTableType = ResultTableType{false, 3, QString()};
    info.AgeClassID = k4;
    const int jump = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    // The heat assignment and the distance give Ida a stored result, which is what makes the move
    // below ask the results question.
    client->dss().assignAthleteToHeat(ida, jump, 1, false);
    ResultType metres;
    metres.Type_ = ResultValueType::Distance;
    metres.DistanceInMeter = 3.1;
    client->das().setResult(jump, 0, std::nullopt, ida, 0, metres, 1);

    clubs->show();
    teams->show();
    waitIdle();

    // The school: No changes nothing, Yes moves the team in one writing transaction.
    {
        PrompterScript script;
        script->expect(tr("%lcTeam_pl% %lcClub% zuweisen"), Answer::No);
        script->expect(tr("%lcTeam_pl% %lcClub% zuweisen"), Answer::Yes,
                       tr("Sollen alle ausgewählten %lcTeam_pl%"));
        // The payload names 3a twice and is dropped twice: the first drop is answered No and the
        // second Yes.
        const auto data = drag(TeamDragData::mimeType(), {team3a, team3a});
        clubs->listView()->drop(data.get(), row(clubs->listView(), nord), Qt::NoModifier);
        waitIdle();
        // After the No answer the team must still bill to Lindenhof.
        EXPECT_EQ(findTeam(team3a).BillingClub->ClubId, lindenhof);
        clubs->listView()->drop(data.get(), row(clubs->listView(), nord), Qt::NoModifier);
        waitIdle();
    }
    EXPECT_EQ(findTeam(team3a).BillingClub->ClubId, nord);
    EXPECT_EQ(findTeam(team4a).BillingClub->ClubId, lindenhof);
    // Only the drop answered Yes reaches the server: one assign-teams call with no flags, in a
    // read-write transaction.
    EXPECT_EQ(clubLog.ofKind(ck_AssignTeams),
              (std::vector<Entry>{{ck_AssignTeams, 0, tm_readwrite}}));

    // The athlete: the drop's question, then the results question; the retry carries the flag
    // and keeps the writing transaction.
    {
        PrompterScript script;
        // The first question is the plural one asked by the drop. The singular one, whose text
        // mentions deleted results, comes only after the server refuses the plain move.
        script->expect(tr("%lcAth_pl% %lcTeam_dat% zuweisen"), Answer::Yes);
        script->expect(tr("%lcAth% %lcTeam_dat% zuweisen"), Answer::Yes,
                       tr("werden die Ergebnisse gelöscht"));
        auto data = std::make_unique<QMimeData>();
        data->setData(AthleteDragData::mimeType(), AthleteDragData::encode({ida}));
        ASSERT_NE(row(teams->listView(), team3a), nullptr);
        teams->listView()->drop(data.get(), row(teams->listView(), team3a), Qt::NoModifier);
        waitIdle();
    }
    // The plain request is refused because of Ida's result. After the second Yes it is sent again
    // with tff_ForceRemoveAssignedResults, and both calls keep tm_readwrite.
    EXPECT_EQ(
        teamLog.ofKind(tk_AssignAthletes),
        (std::vector<Entry>{{tk_AssignAthletes, 0, tm_readwrite},
                            {tk_AssignAthletes, tff_ForceRemoveAssignedResults, tm_readwrite}}));
    EXPECT_EQ(client->drs().getAthleteInfo(ida, 0, 0, 0).Athlete->Team->TeamID, team3a);
    // The forced move deleted the jump result that blocked it.
    EXPECT_TRUE(client->drs().getResultTable(jump).Results.empty());
    // Column 4 of 3a's row reads 1 only if the team list was fetched again after the move.
    EXPECT_EQ(row(teams->listView(), team3a)->text(4), QStringLiteral("1")) << "the list reloaded";
}

TEST_F(TeamWindowsTest, RemovingASchoolWithTeamsAndPupilsAsksTwiceAndLeavesThemWithoutSchool) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int lindenhof = club(QStringLiteral("Lindenhof")).ClubId;
    const int kept = club(QStringLiteral("Nord")).ClubId;
    const int team3a = team(QStringLiteral("3a"), k3, lindenhof).TeamID;
    // Ida is tied to Lindenhof both as her club and through her team, which leads to two follow-up
    // questions.
    const int ida = athlete(QStringLiteral("Ida"), team3a, lindenhof).AthleteID;
    clubs->show();
    waitIdle();

    select(clubs->listView(), lindenhof);
    PrompterScript script;
    script->expect(tr("%lcClub_pl% löschen"), Answer::Yes, tr("markierte %lcClub%"));
    BatchScript batch;
    // The batch asker answers both follow-up questions, first about teams and then about athletes,
    // with Yes.
    batch->expect(tr("ist schon %lcTeam_pl% zugewiesen"), TConfirmBatchAnswer::Yes);
    batch->expect(tr("ist schon %lcAth_pl% zugewiesen"), TConfirmBatchAnswer::Yes);
    clubs->removeSelected();
    waitIdle();

    // Three remove calls, each with mode tm_None: a plain one, one with cff_ForceRemoveBilling
    // after the teams question, and one that adds cff_ForceRemoveAthlete after the athletes
    // question. The flags add up from one call to the next.
    EXPECT_EQ(clubLog.ofKind(ck_Remove),
              (std::vector<Entry>{
                  {ck_Remove, 0, tm_None},
                  {ck_Remove, cff_ForceRemoveBilling, tm_None},
                  {ck_Remove, cff_ForceRemoveBilling | cff_ForceRemoveAthlete, tm_None}}));
    const auto left = client->drs().getClubs(event);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].ClubId, kept);
    // The team loses its billing club but still exists.
    EXPECT_FALSE(findTeam(team3a).BillingClub);
    const AthleteType idaNow = *client->drs().getAthleteInfo(ida, 0, 0, 0).Athlete;
    EXPECT_FALSE(idaNow.Club);
    EXPECT_EQ(idaNow.Team->TeamID, team3a) << "team and pupil stay";
}

TEST_F(TeamWindowsTest, AForcedAgeClassChangeOfATeamInASquadKeepsItsCoach) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    teams->show();
    waitIdle();
    // Created through the window: the new team becomes current with its coach.
    type(teams->nameEdit(), QStringLiteral(" 3a "));
    choose(teams->ageClassBox(), k3);
    type(teams->coachEdit(), QStringLiteral("Frau Berg"));
    ASSERT_TRUE(teams->createButton()->isEnabled());
    teams->createButton()->click();
    waitIdle();
    // A non-zero current id shows that the created team became the window's current row.
    const int created = teams->currentTeamId();
    ASSERT_NE(created, 0);
    EXPECT_EQ(findTeam(created).Name, QStringLiteral("3a"));
    // The coach is stored as UI info under the key "Team_Coach" for the team id, not as a field of
    // the team.
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("Team_Coach"), created).Value,
              QStringLiteral("Frau Berg"));
    // The squad is added directly on the server. The reload makes the window see that the team now
    // belongs to a squad, which leads to the question on save.
    client->das().addSquad(event, SquadInfoDataType{0, {}}, k3, {created}, false, false);
    teams->reloadFormData(false);
    waitIdle();

    PrompterScript script;
    script->expect(tr("%lcTeam_joinedSubPrefix%daten ändern"), Answer::Yes,
                   tr("einer Riege mit ander"));
    choose(teams->ageClassBox(), k4);
    type(teams->nameEdit(), QStringLiteral("4a"));
    ASSERT_TRUE(teams->saveButton()->isEnabled());
    teams->saveButton()->click();
    waitIdle();

    // The first modify, sent without flags, is refused because of the squad. After Yes it is sent
    // again with tff_ForceAgeClass.
    EXPECT_EQ(teamLog.ofKind(tk_Modify),
              (std::vector<Entry>{{tk_Modify, 0, tm_readwrite},
                                  {tk_Modify, tff_ForceAgeClass, tm_readwrite}}));
    const TeamType now = findTeam(created);
    EXPECT_EQ(now.AgeClass->AgeClassID, k4);
    EXPECT_EQ(now.Name, QStringLiteral("4a"));
    // The forced change leaves the team in its squad and keeps its coach.
    EXPECT_NE(now.SquadID, 0);
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("Team_Coach"), created).Value,
              QStringLiteral("Frau Berg"));
    EXPECT_EQ(teams->currentTeamId(), created);
}

TEST_F(TeamWindowsTest, AutomaticSquadsForTwentyThreePupilsInFourTeamsAreCreatedAsPreviewed) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    std::vector<int> ids;
    int pupil = 0;
    // The pupils number 7+6+5+5 = 23, spread over four teams of class 3.
    for (const auto& [name, size] :
         std::vector<std::pair<QString, int>>{{QStringLiteral("3a"), 7},
                                              {QStringLiteral("3b"), 6},
                                              {QStringLiteral("3c"), 5},
                                              {QStringLiteral("3d"), 5}}) {
        const int id = team(name, k3).TeamID;
        ids.push_back(id);
        for (int i = 0; i < size; ++i)
            athlete(QStringLiteral("Kind %1").arg(++pupil), id);
    }
    squads->show();
    creation->show();
    waitIdle();
    // rows() is read right after setValue, without waiting, so the preview must follow the spin
    // boxes at once.
    creation->targetBox()->setValue(2);
    creation->maximumBox()->setValue(8);
    const std::vector<TSquadListItem> preview = creation->rows();
    ASSERT_EQ(preview.size(), 2U);
    std::set<int> planned;
    int athletes = 0;
    // Each planned row must create a squad, add at least one team, and share no team with another
    // row.
    for (const TSquadListItem& r : preview) {
        EXPECT_EQ(r.action, TSquadListItem::Create);
        EXPECT_FALSE(r.added.empty());
        for (int id : r.teamIds())
            EXPECT_TRUE(planned.insert(id).second) << "a team in two squads";
        athletes += r.athleteCount();
    }
    // Together the rows cover all four teams and all 23 pupils.
    EXPECT_EQ(planned, std::set<int>(ids.begin(), ids.end()));
    EXPECT_EQ(athletes, 23);

    creation->createButton()->click();
    waitIdle();
    const auto created = client->drs().getSquads(event, 0, 0).Squads;
    // The created squads are compared to the preview row by row at the same index, so the server
    // must keep the preview's order, teams and head counts.
    ASSERT_EQ(created.size(), preview.size());
    for (std::size_t i = 0; i < created.size(); ++i) {
        std::vector<int> teamsOfSquad;
        int members = 0;
        for (const TeamType& t : created[i].AssignedTeams) {
            teamsOfSquad.push_back(t.TeamID);
            members += t.NoOfAthletes;
        }
        EXPECT_EQ(teamsOfSquad, preview[i].teamIds());
        EXPECT_EQ(members, preview[i].athleteCount());
        EXPECT_EQ(created[i].AgeClass->AgeClassID, k3);
    }
    EXPECT_EQ(squads->listView()->topLevelItemCount(), 2) << "the squad window reloaded";
    // Nothing is left to plan.
    creation->reloadFormData(false);
    waitIdle();
    EXPECT_TRUE(creation->rows().empty());
}

TEST_F(TeamWindowsTest, TeamsDroppedIntoASquadAskForTheirAgeClassAndSquadsRenumberByCtrlDrag) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int t3 = team(QStringLiteral("3a"), k3).TeamID;
    const int t4a = team(QStringLiteral("4a"), k4).TeamID;
    const int t4b = team(QStringLiteral("4b"), k4).TeamID;
    teams->show();
    squads->show();
    waitIdle();

    // A new squad of class 3: two teams of class 4 dragged from the team window; "Alle
    // Übernehmen" on the first question takes both and lets the squad keep them.
    choose(squads->ageClassBox(), k3);
    select(teams->listView(), t4a);
    row(teams->listView(), t4b)->setSelected(true);
    row(teams->listView(), t3)->setSelected(true);
    int asked = 0;
    // Replaces the global answerer for the age question and keeps the old one so it can be put
    // back after the drop. Each call is counted, allowAll must be offered, and TakeAll is
    // returned.
    const AgeMismatchAnswerer previous = setAgeMismatchAnswerer([&](QWidget*, bool allowAll) {
        ++asked;
        EXPECT_TRUE(allowAll);
        return AgeMismatchChoice::TakeAll;
    });
    const auto data = drag(TeamDragData::mimeType(), teams->getSelectedIds());
    // A nullptr target drops onto the list itself rather than onto a row.
    squads->teamList()->drop(data.get(), nullptr, Qt::NoModifier);
    setAgeMismatchAnswerer(previous);
    // Only one question is asked for the two class-4 teams, because TakeAll covers the rest. The
    // class-3 team causes none.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(squads->conflictAccepted());
    EXPECT_EQ(squads->teamList()->topLevelItemCount(), 3);
    squads->createButton()->click();
    waitIdle();
    const auto first = client->drs().getSquads(event, 0, 0).Squads;
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].AssignedTeams.size(), 3U);

    // Two more squads; then the third is Ctrl+dragged onto the first and takes number 1.
    const int second = client->das()
                           .addSquad(event, SquadInfoDataType{0, {}}, k4, {}, false, false)
                           .Squad->SquadID;
    const int third = client->das()
                          .addSquad(event, SquadInfoDataType{0, {}}, k4, {}, false, false)
                          .Squad->SquadID;
    squads->reloadFormData(false);
    waitIdle();
    select(squads->listView(), third);
    auto squadDrag = std::make_unique<QMimeData>();
    // The squad MIME type is written out here, while the ids are still packed with
    // TeamDragData::encode.
    squadDrag->setData(QStringLiteral("application/x-pellora-squad-ids"),
                       TeamDragData::encode({third}));
    // Without Ctrl a squad drag is refused.
    squads->listView()->drop(squadDrag.get(), row(squads->listView(), first[0].SquadID),
                             Qt::NoModifier);
    waitIdle();
    // A squad drop without Ctrl must not send any renumber request.
    EXPECT_TRUE(squadLog.ofKind(sk_Renumber).empty());
    squads->listView()->drop(squadDrag.get(), row(squads->listView(), first[0].SquadID),
                             Qt::ControlModifier);
    waitIdle();
    std::vector<int> order;
    for (const SquadType& s : client->drs().getSquads(event, 0, 0).Squads)
        order.push_back(s.SquadID);
    // With Ctrl the third squad takes number 1 and the others move down one place each, keeping
    // their order.
    EXPECT_EQ(order, (std::vector<int>{third, first[0].SquadID, second}));
    EXPECT_EQ(squadLog.ofKind(sk_Renumber).back().mode, tm_readwrite);
}

TEST_F(TeamWindowsTest, TheAthleteWindowTakesTheTeamAndSchoolChosenInTheirWindows) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int school = club(QStringLiteral("Lindenhof")).ClubId;
    team(QStringLiteral("3a"), k3);
    const int team3b = team(QStringLiteral("3b"), k3).TeamID;
    // adopt takes the athlete form under its role so the fixture manages it like the other
    // windows.
    auto* athletes = adopt<TAthleteForm>(roles::AthleteForm);
    athletes->show();
    waitIdle();

    // The teams button opens the team window modally. Closing it writes the selected team into the
    // athlete form and removes the modality.
    athletes->findChild<QPushButton*>(QStringLiteral("TeamsButton"))->click();
    waitIdle();
    ASSERT_TRUE(teams->isVisible());
    EXPECT_TRUE(teams->isModal());
    select(teams->listView(), team3b);
    teams->close();
    EXPECT_EQ(athletes->teamBox()->currentData().toInt(), team3b);
    EXPECT_FALSE(teams->isModal());

    // The clubs button works the same way, filling the club box.
    athletes->findChild<QPushButton*>(QStringLiteral("ClubsButton"))->click();
    waitIdle();
    select(clubs->listView(), school);
    clubs->close();
    EXPECT_EQ(athletes->clubBox()->currentData().toInt(), school);
}

TEST_F(TeamWindowsTest, SquadsWithTheSameNameAreReportedOncePerPairAtEachLoad) {
    // Three squads with class 0: Rot, Blau and Rot again, so squads 1 and 3 share a name.
    const int rot =
        client->das()
            .addSquad(event, SquadInfoDataType{0, QStringLiteral("Rot")}, 0, {}, false, false)
            .Squad->SquadID;
    client->das().addSquad(event, SquadInfoDataType{0, QStringLiteral("Blau")}, 0, {}, false,
                           false);
    client->das().addSquad(event, SquadInfoDataType{0, QStringLiteral("Rot")}, 0, {}, false, false);
    // The form registered for roles::ExceptionForm is taken to be a TExceptionForm.
    auto* errors =
        static_cast<TExceptionForm*>(WindowRegistry::instance().form(roles::ExceptionForm));
    // Counts the cells in every row and column that name both the pair "Riege 1 und Riege 3" and
    // "Rot". A row holding the text in two cells would count twice.
    const auto warnings = [&] {
        int found = 0;
        for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
            for (int c = 0; c < item->columnCount(); ++c) {
                if (item->text(c).contains(QStringLiteral("Riege 1 und Riege 3")) &&
                    item->text(c).contains(QStringLiteral("\"Rot\"")))
                    ++found;
            }
        }
        return found;
    };
    squads->show();
    waitIdle();
    // The first load reports the pair once. A reload adds a second report, so each load warns
    // again and earlier entries stay.
    EXPECT_EQ(warnings(), 1);
    squads->reloadFormData(false);
    waitIdle();
    EXPECT_EQ(warnings(), 2);
    EXPECT_NE(row(squads->listView(), rot), nullptr);
}

// The demo event of a seeded server.
class DemoBillingTest : public TeamWindowsFixture<DemoBillingTest> {
public:
    // The server is started with --seed-demo, so the demo data exists before the test.
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }
    // The event is the first competition the server lists; the string argument is not used.
    static int eventFor(TestClient& c, const QString&) {
        return c.drs().getCompetitions().at(0).ID;
    }
};

TEST_F(DemoBillingTest, EachSchoolShowsTheStartFeesOfItsPupils) {
    clubs->show();
    waitIdle();
    // Counted by hand from the demo pupils at 2,50 € each: Lindenhof 3a (8) and 4a (10),
    // Lindgren 3b (9), Nord 4b (3) and 5a (10).
    std::map<QString, QString> shown;
    for (int i = 0; i < clubs->listView()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = clubs->listView()->topLevelItem(i);
        // Column 0 holds the school name and column 3 its fees. A map makes the check independent
        // of row order.
        shown[item->text(0)] = item->text(3);
    }
    // Worked out at 2,50 € a pupil: Lindenhof 8+10 = 18 gives 45,00 €, Lindgren 9 gives 22,50 €,
    // Nord 3+10 = 13 gives 32,50 €.
    EXPECT_EQ(shown,
              (std::map<QString, QString>{
                  {QStringLiteral("Grundschule am Lindenhof"), QStringLiteral("45,00 €")},
                  {QStringLiteral("Astrid-Lindgren-Grundschule"), QStringLiteral("22,50 €")},
                  {QStringLiteral("Grundschule Musterstadt-Nord"), QStringLiteral("32,50 €")}}));
}

TEST_F(TeamWindowsTest, AllSquadsGoIntoTheCompetitionListsOfTheDisciplinesOfTheirAgeClass) {
    const int k3 = ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int team3a = team(QStringLiteral("3a"), k3).TeamID;
    const int team4a = team(QStringLiteral("4a"), k4).TeamID;
    const int ida = athlete(QStringLiteral("Ida"), team3a).AthleteID;
    athlete(QStringLiteral("Tom"), team4a);
    DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    info.ResultTableType = ResultTableType{false, 3, QString()};
    // The discipline belongs only to class 3, so the class-4 squad must not be placed in it.
    info.AgeClassID = k3;
    const int jump = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    const int squad3 =
        client->das()
            .addSquad(event, SquadInfoDataType{0, QString()}, k3, {team3a}, false, false)
            .Squad->SquadID;
    client->das().addSquad(event, SquadInfoDataType{0, QString()}, k4, {team4a}, false, false);
    squads->show();
    waitIdle();

    squads->assignAllButton()->click();
    waitIdle();
    const auto assigned = client->drs().getSquadDiscAssignments(jump);
    // Only the class-3 squad is assigned to the jump.
    ASSERT_EQ(assigned.size(), 1U);
    EXPECT_EQ(assigned[0].SquadID, squad3);
    const auto heats = client->drs().getDisciplinParticipants(jump, 0).HeatList;
    ASSERT_EQ(heats.size(), 1U);
    // The single heat holds only Ida; Tom, in the class-4 squad, stays out.
    ASSERT_EQ(heats[0].VersionedParticipants.size(), 1U);
    EXPECT_EQ(heats[0].VersionedParticipants[0].Athlete->AthleteID, ida);
}

}  // namespace
}  // namespace plj::client
