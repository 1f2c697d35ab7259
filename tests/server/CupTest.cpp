// Cups on the real server: events assigned to a cup, their age classes, teams and athletes
// proposed for merging by equal names and confirmed or corrected by the user, finishers,
// custom columns and cells, cup aggregators and parameters, and what a cup does to the export
// of its events.
#include <gtest/gtest.h>

#include <algorithm>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

// Each test opens its own TestClient on the suite's server through server->baseUrl() and gives its
// events and cup names of its own, such as "Fehler A" or "Spalten", so that tests sharing the
// server do not collide.
class CupTest : public ServerTestSuite<CupTest> {};

// The two minimums go into CupInfoDataType after the name, team minimum first; the tests pass 2
// and 2 where two events must be enough, and modifyCup with 101 is refused with fault 320. Returns
// the new cup's id.
int createCup(TestClient& c, const QString& name, int minTeam = 3, int minAthlete = 3) {
    return c.css().createCup(CupInfoDataType{name, minTeam, minAthlete}).CupID;
}

// One sports day: two classes with a team each, and its athletes.
struct SportsDay {
    // The age classes are created first because each team needs its class id: "3a" goes in "Klasse
    // 3", "4b" in "Klasse 4". p is built from e in the init list, which works only because e is
    // declared before p.
    SportsDay(TestClient& c, const QString& name) : e(c, name), p(e) {
        k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
        k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
        t3 = p.team(QStringLiteral("3a"), k3).TeamID;
        t4 = p.team(QStringLiteral("4b"), k4).TeamID;
    }
    // Returns the event athlete id, not a cup athlete id. The year of birth is set by a second
    // call because p.athlete takes none. The year matters: a Leon Weber born in 2015 is proposed
    // as a different cup athlete from one born in 2016.
    int athlete(const QString& given, const QString& sur, int team, int year = 2016,
                GenderType gender = GenderType::MALE) {
        const int id = p.athlete(given, sur, {}, team, gender).AthleteID;
        p.modify(id, ParticipantBuilder::info(given, sur, {}, gender, year), 0);
        return id;
    }
    EventBuilder e;
    ParticipantBuilder p;
    int k3 = 0, k4 = 0, t3 = 0, t4 = 0;
};

// Given and surname joined by one space, or empty when the item has no name; a search for a
// non-empty name never matches a nameless item.
QString nameOf(const CupAthleteType& a) {
    return a.Name ? a.Name->givenName + u' ' + a.Name->surName : QString();
}

// The event athlete ids behind a cup athlete, sorted so that comparisons do not depend on the
// server's order; {leonB, leonA} and {leonA, leonB} both come out the same.
std::vector<int> entryIds(const CupAthleteType& a) {
    std::vector<int> ids;
    for (const CompetitionAthleteType& e : a.AssignedAthletes)
        ids.push_back(e.Athlete->AthleteID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Returns a pointer into list, so the caller's vector must outlive it. With two items of one name
// it returns the first, so the tests tell the two Leon Weber items apart by entryIds instead.
const CupAthleteType* findAthlete(const std::vector<CupAthleteType>& list, const QString& name) {
    for (const CupAthleteType& a : list) {
        if (nameOf(a) == name)
            return &a;
    }
    return nullptr;
}

// Used where equal names are expected to stay separate items, such as the two "Ben Kurz" entered
// in one event.
int countNamed(const std::vector<CupAthleteType>& list, const QString& name) {
    return int(std::count_if(list.begin(), list.end(),
                             [&](const CupAthleteType& a) { return nameOf(a) == name; }));
}

// The events of the cup in their order.
std::vector<int> eventsOf(TestClient& c, int cup) {
    // getCups(0) lists every cup, while getCups(event) lists only the cups holding that event. The
    // ids keep the server's order of AssignedCompetitions.
    std::vector<int> ids;
    for (const CupType& x : c.crs().getCups(0)) {
        if (x.CupID != cup)
            continue;
        for (const CompetitionType& e : x.AssignedCompetitions)
            ids.push_back(e.ID);
    }
    return ids;
}

// Every cup item of the cup in a comparable form, to see that a refused call changed nothing.
QString snapshot(TestClient& c, int cup) {
    QStringList out;
    const auto cupRow = c.crs().getCup(cup).cup;
    out << cupRow->Name << QString::number(cupRow->AssignedCompetitions.size());
    const auto athletes = c.crs().getCupAthletes(cup, 0, 0);
    // A "|" closes the completed list and then the pending list, so an athlete moving from
    // completed to pending changes the string even when its name and ids stay the same.
    for (const auto* list : {&athletes.CompletedCupAthletes, &athletes.PendingCupAthletes}) {
        for (const CupAthleteType& a : *list) {
            QStringList ids;
            for (int id : entryIds(a))
                ids << QString::number(id);
            out << nameOf(a) + u':' + ids.join(u',');
        }
        out << QStringLiteral("|");
    }
    // Custom columns go in as name@OrderIndex, so a refused rename or reorder would also show up.
    for (const CustomColumnType& col : c.crs().getCustomCupColumns(cup, CupItemType::Athlete))
        out << col.Name + u'@' + QString::number(col.OrderIndex);
    return out.join(u';');
}

}  // namespace

TEST_F(CupTest, EqualNamesAreProposedForMergingAndCountOnlyOnceConfirmed) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Sportfest 2025"));
    SportsDay b(c, QStringLiteral("Sportfest 2026"));
    const int leonA = a.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), a.t3);
    // " leon " and "WEBER" still match "Leon Weber": the merged pending item holds both leonA and
    // leonB, so the match ignores surrounding spaces and case.
    const int leonB = b.athlete(QStringLiteral(" leon "), QStringLiteral("WEBER"), b.t3);
    const int mia =
        a.athlete(QStringLiteral("Mia"), QStringLiteral("Roth"), a.t4, 2015, GenderType::FEMALE);
    // Same name, other year: another child.
    const int otherLeon = b.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), b.t4, 2015);
    // Twice the same name within one event stays two cup athletes.
    b.athlete(QStringLiteral("Ben"), QStringLiteral("Kurz"), b.t4);
    // The same name twice in event b: countNamed below expects two separate "Ben Kurz" items.
    b.athlete(QStringLiteral("Ben"), QStringLiteral("Kurz"), b.t4);

    const int cup = createCup(c, QStringLiteral("Schulcup"), 2, 2);
    EXPECT_EQ(c.crs().getCups(0).back().CupID, cup);  // listed before it has events
    c.css().assignCompetitions(cup, {a.e.event(), b.e.event()});
    // Asked with b's event id, only this one cup holds b.
    EXPECT_EQ(c.crs().getCups(b.e.event()).size(), 1U);

    // Everything is pending: equal names share one proposed cup athlete.
    auto athletes = c.crs().getCupAthletes(cup, 0, 0);
    EXPECT_TRUE(athletes.CompletedCupAthletes.empty());
    const auto& pending = athletes.PendingCupAthletes;
    // Five pending items: Leon (a and b merged), Leon born 2015, Mia, and the two Bens.
    ASSERT_EQ(pending.size(), 5U);
    const CupAthleteType* leon = findAthlete(pending, QStringLiteral("Leon Weber"));
    ASSERT_NE(leon, nullptr);
    EXPECT_EQ(countNamed(pending, QStringLiteral("Leon Weber")), 2);
    EXPECT_EQ(countNamed(pending, QStringLiteral("Ben Kurz")), 2);
    std::vector<int> both{leonA, leonB};
    std::sort(both.begin(), both.end());
    // merged and single are found by their entry sets, not by name, because both carry the name
    // "Leon Weber".
    int merged = 0, single = 0;
    for (const CupAthleteType& x : pending) {
        if (entryIds(x) == both)
            merged = x.AthleteID;
        if (entryIds(x) == std::vector<int>{otherLeon})
            single = x.AthleteID;
    }
    ASSERT_NE(merged, 0);
    ASSERT_NE(single, 0);
    EXPECT_EQ(findAthlete(pending, QStringLiteral("Mia Roth"))->AssignedAthletes.size(), 1U);

    // Age classes and teams by name, across both events.
    const auto ageClasses = c.crs().getCupAgeClasses(cup);
    // "Klasse 3" and "Klasse 4" from both events give two pending cup age classes with two event
    // classes each; the teams "3a" and "4b" pair up the same way.
    ASSERT_EQ(ageClasses.PendingCupAgeClasses.size(), 2U);
    EXPECT_EQ(ageClasses.PendingCupAgeClasses[0].AssignedAgeClasses.size(), 2U);
    const auto teams = c.crs().getCupTeams(cup, 0).PendingCupTeams;
    ASSERT_EQ(teams.size(), 2U);
    EXPECT_EQ(teams[0].AssignedTeams.size(), 2U);

    // Nothing is a finisher before the user confirms.
    auto finishers = c.crs().getFinisherAthletes(cup);
    EXPECT_TRUE(finishers.Finisher.empty());
    EXPECT_TRUE(finishers.PendingAthletes);

    // Only the merged Leon is confirmed; the other four athletes stay pending.
    c.css().markCompletionState({merged}, true);
    athletes = c.crs().getCupAthletes(cup, 0, 0);
    ASSERT_EQ(athletes.CompletedCupAthletes.size(), 1U);
    EXPECT_EQ(entryIds(athletes.CompletedCupAthletes[0]), both);
    // The entry from the first assigned event, a, comes first.
    EXPECT_EQ(athletes.CompletedCupAthletes[0].AssignedAthletes[0].Competition->ID, a.e.event());

    // With teams and age classes confirmed, only the confirmed Leon is a finisher. PendingTeams
    // turns false, but PendingAthletes stays true while four athletes are unconfirmed.
    c.css().markAllCompleted(CupItemType::Team, cup);
    c.css().markAllCompleted(CupItemType::AgeClass, cup);
    finishers = c.crs().getFinisherAthletes(cup);
    ASSERT_EQ(finishers.Finisher.size(), 1U);
    EXPECT_EQ(finishers.Finisher[0].Athlete->AthleteID, merged);
    ASSERT_EQ(finishers.Finisher[0].Teams.size(), 1U);
    EXPECT_EQ(finishers.Finisher[0].Teams[0].Name, QStringLiteral("3a"));
    EXPECT_FALSE(finishers.PendingTeams);
    EXPECT_TRUE(finishers.PendingAthletes);
    EXPECT_EQ(c.crs().getFinisherTeams(cup).Teams.size(), 2U);

    // Filters: a cup team, a cup age class.
    const int cupTeam3a = finishers.Finisher[0].Teams[0].TeamID;
    // Filtered by cup team "3a", only the merged Leon is left: the other Leon, Mia and both Bens
    // are in "4b".
    EXPECT_EQ(c.crs().getCupAthletes(cup, 0, cupTeam3a).CompletedCupAthletes.size(), 1U);
    EXPECT_TRUE(c.crs().getCupAthletes(cup, 0, cupTeam3a).PendingCupAthletes.empty());
    // cupK4 is looked up among the completed age classes, which holds only because
    // markAllCompleted ran above.
    int cupK4 = 0;
    for (const CupAgeClassType& x : c.crs().getCupAgeClasses(cup).CompletedCupAgeClasses) {
        if (x.Name == QStringLiteral("Klasse 4"))
            cupK4 = x.AgeClassID;
    }
    EXPECT_EQ(c.crs().getCupTeams(cup, cupK4).CompletedCupTeams.size(), 1U);
    // In "Klasse 4" the pending athletes are the 2015 Leon, Mia and the two Bens, four in all.
    EXPECT_EQ(c.crs().getCupAthletes(cup, cupK4, 0).PendingCupAthletes.size(), 4U);

    // A confirmed athlete that gets a proposal from a newly assigned event is pending again.
    SportsDay d(c, QStringLiteral("Sportfest 2027"));
    // A third Leon Weber born 2016 in the new event d; after assigning d, the confirmed Leon holds
    // three entries and is pending again, so no athlete is completed.
    d.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), d.t3);
    c.css().assignCompetitions(cup, {d.e.event()});
    athletes = c.crs().getCupAthletes(cup, 0, 0);
    EXPECT_TRUE(athletes.CompletedCupAthletes.empty());
    EXPECT_EQ(findAthlete(athletes.PendingCupAthletes, QStringLiteral("Leon Weber"))
                  ->AssignedAthletes.size(),
              3U);
    (void)mia;
}

TEST_F(CupTest, TheUserMergesSplitsAndCorrectsCupItems) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Cup A"));
    SportsDay b(c, QStringLiteral("Cup B"));
    const int lena = a.athlete(QStringLiteral("Lena"), QStringLiteral("Maier"), a.t3);
    // Maier and Meier differ, so the names alone propose two cup athletes.
    const int lenaTypo = b.athlete(QStringLiteral("Lena"), QStringLiteral("Meier"), b.t3);
    const int cup = createCup(c, QStringLiteral("Korrekturen"));
    c.css().assignCompetitions(cup, {a.e.event(), b.e.event()});
    const auto pending = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(pending.size(), 2U);
    const int target = findAthlete(pending, QStringLiteral("Lena Maier"))->AthleteID;

    // A merge the names did not propose; the emptied cup athlete goes.
    c.css().assignCompItemToCupMaster(CupItemType::Athlete, {lenaTypo}, target);
    auto list = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].AthleteID, target);
    EXPECT_EQ(list[0].AssignedAthletes.size(), 2U);

    // Split off again: a pending cup athlete of its own with the entry's data.
    c.css().removeCompItemFromCupMaster(CupItemType::Athlete, cup, {lenaTypo});
    list = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(list.size(), 2U);
    EXPECT_NE(findAthlete(list, QStringLiteral("Lena Meier")), nullptr);
    EXPECT_EQ(entryIds(*findAthlete(list, QStringLiteral("Lena Maier"))), std::vector<int>{lena});

    // Own data: names swapped, then corrected; a null info changes only the cells.
    c.css().flipCupAthleteNames({target});
    EXPECT_NE(findAthlete(c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes,
                          QStringLiteral("Maier Lena")),
              nullptr);
    // An athlete column "Schule" with order 0; its id is used for the cells below.
    const int column = c.css()
                           .addCustomColumn(cup, CustomColumnInfoType{{QStringLiteral("Schule"), 0},
                                                                      CupItemType::Athlete})
                           .CustomColumn->ID;
    AthleteInfoDataType info;
    // The spaces around " Lena " are trimmed: afterwards the item is found as "Lena Maier".
    info.Name = AthleteNameType{QStringLiteral(" Lena "), QStringLiteral("Maier")};
    info.Gender = GenderType::FEMALE;
    info.YearOfBirth = 2016;
    c.css().modifyCupAthlete(target, info, {{column, QStringLiteral("Lindenhof")}});
    // A null info keeps the name, gender and year set by the call before and only overwrites the
    // cell, so one cell holding "Nord" remains.
    c.css().modifyCupAthlete(target, std::nullopt, {{column, QStringLiteral("Nord")}});
    const auto afterEdit = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    const CupAthleteType* lenaItem = findAthlete(afterEdit, QStringLiteral("Lena Maier"));
    ASSERT_NE(lenaItem, nullptr);
    EXPECT_EQ(lenaItem->Gender, GenderType::FEMALE);
    EXPECT_EQ(lenaItem->YearOfBirth, 2016);
    ASSERT_EQ(lenaItem->CustomInformations.size(), 1U);
    EXPECT_EQ(lenaItem->CustomInformations[0].Value, QStringLiteral("Nord"));
    EXPECT_EQ(lenaItem->CustomInformations[0].Column->Name, QStringLiteral("Schule"));

    AthleteInfoDataType nameless;
    // A blank given name with an empty surname is refused with 206.
    nameless.Name = AthleteNameType{QStringLiteral(" "), QString()};
    EXPECT_EQ(faultId([&] { c.css().modifyCupAthlete(target, nameless, {}); }), 206);
    const int teamItem = c.crs().getCupTeams(cup, 0).PendingCupTeams[0].TeamID;
    // Team names are trimmed too: " 3a/3b " is stored as "3a/3b".
    c.css().modifyCupTeam(teamItem, TeamInfoDataType{QStringLiteral(" 3a/3b ")}, {});
    EXPECT_EQ(c.crs().getCupTeams(cup, 0).PendingCupTeams[0].Name, QStringLiteral("3a/3b"));
    // A cell of a column of another item kind is refused.
    EXPECT_EQ(faultId([&] {
                  c.css().modifyCupTeam(teamItem, std::nullopt, {{column, "x"}});
              }),
              317);
}

// Each case must throw a PljFault with the expected id, a message containing the named text, and
// leave the snapshot unchanged.
TEST_F(CupTest, BadInputIsRefusedWithAFaultNamingItAndChangesNothing) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Fehler A"));
    SportsDay b(c, QStringLiteral("Fehler B"));
    const int tom = a.athlete(QStringLiteral("Tom"), QStringLiteral("Lang"), a.t3);
    const int cup = createCup(c, QStringLiteral("Fehlercup"));
    c.css().assignCompetitions(cup, {a.e.event()});
    c.css().addCustomColumn(
        cup, CustomColumnInfoType{{QStringLiteral("Schule"), 0}, CupItemType::Athlete});
    const int second = c.css()
                           .addCustomColumn(cup, CustomColumnInfoType{{QStringLiteral("Klasse"), 0},
                                                                      CupItemType::Athlete})
                           .CustomColumn->ID;
    const int tomItem = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes[0].AthleteID;
    const int teamItem = c.crs().getCupTeams(cup, 0).PendingCupTeams[0].TeamID;
    // Taken after the setup calls, so every refused call below is compared with this state.
    const QString before = snapshot(c, cup);

    struct Case {
        const char* what;
        std::function<void()> call;
        int fault;
        QString named;  // text the fault message must contain
    };
    const std::vector<Case> cases{
        {"event already assigned", [&] { c.css().assignCompetitions(cup, {a.e.event()}); }, 310,
         QStringLiteral("Fehler A")},
        {"event twice in one call",
         [&] {
             // b is not in the cup before this call, and the snapshot counts the cup's events, so
             // the duplicate refuses the whole call and b is not added once either.
             c.css().assignCompetitions(cup, {b.e.event(), b.e.event()});
         },
         310, QStringLiteral("Fehler B")},
        {"team entry merged into a cup athlete",
         [&] { c.css().assignCompItemToCupMaster(CupItemType::Athlete, {a.t3}, tomItem); }, 321,
         QString::number(a.t3)},
        {"athlete entry merged into a cup team",
         [&] { c.css().assignCompItemToCupMaster(CupItemType::Athlete, {tom}, teamItem); }, 313,
         QString::number(teamItem)},
        {"entry of an event outside the cup",
         [&] { c.css().assignCompItemToCupMaster(CupItemType::Team, {b.t3}, teamItem); }, 318,
         QString::number(b.t3)},
        {"column without a name",
         [&] {
             c.css().addCustomColumn(
                 cup, CustomColumnInfoType{{QStringLiteral("  "), 0}, CupItemType::Athlete});
         },
         314, QString()},
        {"column name taken",
         [&] {
             // " schule " collides with "Schule": column names are compared after trimming and
             // regardless of case, and the message quotes the trimmed name.
             c.css().addCustomColumn(
                 cup, CustomColumnInfoType{{QStringLiteral(" schule "), 0}, CupItemType::Athlete});
         },
         315, QStringLiteral("schule")},
        {"rename to a taken name",
         [&] {
             c.css().modifyCustomColumn(second,
                                        CustomColumnInfoDataType{QStringLiteral("Schule"), 0});
         },
         315, QStringLiteral("Schule")},
        {"unknown cup", [&] { c.css().assignCompetitions(cup + 999, {b.e.event()}); }, 80,
         QString::number(cup + 999)},
        {"minimum out of range",
         [&] {
             c.css().modifyCup(cup, CupInfoDataType{QStringLiteral("x"), 101, 3});
         },
         320, QStringLiteral("101")},
    };
    // Only PljFault is caught; any other exception escapes and ends the test. An empty message
    // therefore means no fault was thrown. An empty named text (the nameless column) is contained
    // in any message, so that case checks only the id and the snapshot.
    for (const Case& k : cases) {
        QString message;
        try {
            k.call();
        } catch (const plj::ws::PljFault& f) {
            EXPECT_EQ(f.exceptionId(), k.fault) << k.what;
            message = f.message();
        }
        EXPECT_FALSE(message.isEmpty()) << k.what << ": no fault";
        EXPECT_TRUE(message.contains(k.named)) << k.what << ": " << message.toStdString();
        EXPECT_EQ(snapshot(c, cup), before) << k.what;
    }
}

TEST_F(CupTest, CustomColumnsKeepTheirOrderAndAskBeforeLosingValues) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Spalten"));
    a.athlete(QStringLiteral("Ida"), QStringLiteral("Sommer"), a.t3);
    const int cup = createCup(c, QStringLiteral("Spaltencup"));
    c.css().assignCompetitions(cup, {a.e.event()});
    const auto add = [&](const char* name) {
        return c.css()
            .addCustomColumn(
                cup, CustomColumnInfoType{{QString::fromUtf8(name), 0}, CupItemType::Athlete})
            .CustomColumn->ID;
    };
    // New columns get order indices 1, 2 and 3 in creation order.
    const int x = add("Schule"), y = add("Klasse"), z = add("Punkte");
    const auto order = [&] {
        QStringList names;
        for (const CustomColumnType& col : c.crs().getCustomCupColumns(cup, CupItemType::Athlete))
            names << col.Name + u'@' + QString::number(col.OrderIndex);
        return names.join(u' ');
    };
    EXPECT_EQ(order(), QStringLiteral("Schule@1 Klasse@2 Punkte@3"));
    // A drag gives the column the target's index; a rename sends 0 and keeps the place.
    c.css().modifyCustomColumn(z, CustomColumnInfoDataType{QStringLiteral("Punkte"), 1});
    EXPECT_EQ(order(), QStringLiteral("Punkte@1 Schule@2 Klasse@3"));
    // Index 0 renames Klasse to Jahrgangsstufe and leaves it at 3.
    c.css().modifyCustomColumn(y, CustomColumnInfoDataType{QStringLiteral("Jahrgangsstufe"), 0});
    EXPECT_EQ(order(), QStringLiteral("Punkte@1 Schule@2 Jahrgangsstufe@3"));
    // The columns are per item kind: the athlete columns do not show up for teams.
    EXPECT_TRUE(c.crs().getCustomCupColumns(cup, CupItemType::Team).empty());

    const int ida = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes[0].AthleteID;
    c.css().modifyCupAthlete(ida, std::nullopt, {{x, QStringLiteral("Lindenhof")}});
    // Schule holds a cell for Ida, so removing it without force is refused with 100 and all three
    // columns stay.
    EXPECT_EQ(faultId([&] { c.css().removeCustomColumn(x, false); }), 100);
    EXPECT_EQ(c.crs().getCustomCupColumns(cup, CupItemType::Athlete).size(), 3U);
    c.css().removeCustomColumn(y, false);  // no values: no question
    // Forced, Schule goes together with Ida's value, and only Punkte is left, still at index 1.
    c.css().removeCustomColumn(x, true);
    EXPECT_EQ(order(), QStringLiteral("Punkte@1"));
    EXPECT_TRUE(c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes[0].CustomInformations.empty());
}

TEST_F(CupTest, RemovingAnEventAsksWhenCupEvaluationsUseItAndForcedTakesThemOut) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Wertung A"));
    SportsDay b(c, QStringLiteral("Wertung B"));
    a.athlete(QStringLiteral("Jan"), QStringLiteral("Ost"), a.t3);
    b.athlete(QStringLiteral("Jan"), QStringLiteral("Ost"), b.t3);
    b.athlete(QStringLiteral("Nur"), QStringLiteral("Hier"), b.t4);
    const int jump =
        b.e.discipline(QStringLiteral("Weitsprung"), b.k3, QStringLiteral("Distance")).DisciplinID;
    // The event parameter "Anzahl" is 2, and the aggregator refers to it by name.
    b.e.parameter(QStringLiteral("Anzahl"), 2);
    const int sum = b.e.aggregator(2, {jump}, {QStringLiteral("Anzahl")});
    const int cup = createCup(c, QStringLiteral("Wertungscup"));
    c.css().assignCompetitions(cup, {a.e.event(), b.e.event()});

    // The aggregator names an event parameter: refused until resolved into its number.
    EXPECT_EQ(faultId([&] { c.css().promoteToCupAggregator(sum, cup, false); }), 102);
    EXPECT_TRUE(c.crs().getCupAggregators(cup).empty());
    // With true the event parameter becomes its number, "2", in the cup aggregator, and no cup
    // parameter is created.
    c.css().promoteToCupAggregator(sum, cup, true);
    EXPECT_TRUE(c.crs().getCupParameters(cup).empty());
    auto aggregators = c.crs().getCupAggregators(cup);
    ASSERT_EQ(aggregators.size(), 1U);
    EXPECT_EQ(aggregators[0].AggregatorInfo->Parameters, (std::vector<QString>{"2"}));
    // From now on its names are the cup's.
    c.css().setCupParameter(cup, {GlobalParametersInfoType{QStringLiteral("Anzahl"), 2}});
    // Named "Anzahl" again, the aggregator now reads the cup parameter, which is why removing that
    // parameter without force fails with 181.
    c.cms().modifyAssignedResultAggregator(
        sum, ResultAggregatorInstanceInfoType{2, {jump}, {QStringLiteral("Anzahl")}});
    EXPECT_EQ(faultId([&] { c.css().removeCupParameter(cup, QStringLiteral("Anzahl"), false); }),
              181);
    aggregators = c.crs().getCupAggregators(cup);
    ASSERT_EQ(aggregators.size(), 1U);
    EXPECT_EQ(aggregators[0].ID, sum);
    EXPECT_EQ(aggregators[0].AggregatorInfo->Cup->CupID, cup);

    // b feeds the cup evaluation, so removing it without force fails with 110 and changes nothing:
    // two events, and Jan and Nur still pending.
    EXPECT_EQ(faultId([&] { c.css().removeCompetitions(cup, {b.e.event()}, false); }), 110);
    EXPECT_EQ(c.crs().getCup(cup).cup->AssignedCompetitions.size(), 2U);
    EXPECT_EQ(c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes.size(), 2U);

    // Forced, the cup evaluation leaves the cup, Nur leaves with b, and Jan keeps only a's entry.
    c.css().removeCompetitions(cup, {b.e.event()}, true);
    EXPECT_TRUE(c.crs().getCupAggregators(cup).empty());
    // The event keeps its own evaluation.
    EXPECT_NO_THROW(c.drs().getResultAggregatorInfo(sum));
    const auto left = c.crs().getCup(cup).cup->AssignedCompetitions;
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].ID, a.e.event());
    const auto athletes = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(athletes.size(), 1U);
    EXPECT_EQ(athletes[0].AssignedAthletes.size(), 1U);
    // Once b is out of the cup, removing it again fails with 311.
    EXPECT_EQ(faultId([&] { c.css().removeCompetitions(cup, {b.e.event()}, false); }), 311);

    // The parameter is removed first. After removeCup, getCup fails with 80 and a belongs to no
    // cup.
    c.css().removeCupParameter(cup, QStringLiteral("Anzahl"), false);
    c.css().removeCup(cup);
    EXPECT_EQ(faultId([&] { (void)c.crs().getCup(cup); }), 80);
    EXPECT_EQ(c.crs().getCups(a.e.event()).size(), 0U);
}

TEST_F(CupTest, AnEventOfACupTravelsWithoutCupDataAndItsRemovalLeavesTheCupConsistent) {
    TestClient c(server->baseUrl());
    SportsDay a(c, QStringLiteral("Reise A"));
    SportsDay b(c, QStringLiteral("Reise B"));
    a.athlete(QStringLiteral("Eva"), QStringLiteral("Nord"), a.t3);
    b.athlete(QStringLiteral("Eva"), QStringLiteral("Nord"), b.t3);
    const int cup = createCup(c, QStringLiteral("Reisecup"));
    c.css().assignCompetitions(cup, {a.e.event(), b.e.event()});
    const QString before = snapshot(c, cup);

    // The exported text must not contain a double quote followed by "cup".
    const QString file = c.cms().exportCompetition(a.e.event(), false).XmlStream;
    EXPECT_FALSE(file.contains(QLatin1String("\"cup")));
    const int copy = c.cms()
                         .importCompetition(QStringLiteral("Reise Kopie"), QDate(2027, 1, 1), file)
                         .CompetitionID;
    // The imported copy belongs to no cup, and the cup itself is unchanged.
    EXPECT_TRUE(c.crs().getCups(copy).empty());
    EXPECT_EQ(snapshot(c, cup), before);
    // The copy can join the cup like any event; its Eva is proposed to the same cup athlete.
    c.css().assignCompetitions(cup, {copy});
    const auto eva = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(eva.size(), 1U);
    EXPECT_EQ(eva[0].AssignedAthletes.size(), 3U);

    // Deleting an event takes it out of the cup with its entries.
    c.cms().removeCompetition(b.e.event());
    // Deleting b keeps a and the copy in their order, and Eva is left with her two other entries.
    EXPECT_EQ(eventsOf(c, cup), (std::vector<int>{a.e.event(), copy}));
    const auto list = c.crs().getCupAthletes(cup, 0, 0).PendingCupAthletes;
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].AssignedAthletes.size(), 2U);
    for (const CupAthleteType& x : list) {
        for (const CompetitionAthleteType& entry : x.AssignedAthletes)
            EXPECT_NE(entry.Competition->ID, b.e.event());
    }
}
