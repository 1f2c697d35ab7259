// The rows of the result check window and the result finder's discipline list, built from
// answers as the server sends them.
#include <gtest/gtest.h>

#include "client/checks/FinderDisciplines.h"
#include "client/checks/ResultCheckRows.h"

namespace plj::client {
namespace {

using namespace plj::ws;

// Only id and name are set. Team, club and everything else stay empty unless a test adds them.
AthleteType athlete(int id, const QString& given, const QString& sur) {
    AthleteType a;
    a.AthleteID = id;
    a.Name = AthleteNameType{given, sur};
    return a;
}

// The age class is set only for a non-empty name, and the squad only for a non-zero squadId.
// SquadInfo takes the squad number first, then its name.
TeamType team(int id, const QString& name, const QString& ageClass = {}, int squadId = 0,
              const QString& squadName = {}, int squadNo = 0) {
    TeamType t;
    t.TeamID = id;
    t.Name = name;
    if (!ageClass.isEmpty()) {
        AgeClassType a;
        a.Name = ageClass;
        t.AgeClass = a;
    }
    if (squadId != 0) {
        t.SquadID = squadId;
        t.SquadInfo = SquadInfoDataType{squadNo, squadName};
    }
    return t;
}

// The short name "kurz" differs from the full name, so the assertions show that rows use the full
// name.
DisciplinType discipline(int id, const QString& fullName) {
    DisciplinType d;
    d.DisciplinID = id;
    d.Name = QStringLiteral("kurz");
    d.FullName = fullName;
    return d;
}

// Team is shown with its age class in parentheses when it has one. An athlete with no invalid
// results shows "Keine Leistungen".
TEST(ResultCheckRowsTest, AnAthleteRowNamesTheTeamWithItsAgeClassAndTheInvalidResultsByCode) {
    AthleteWithoutValidResultType none;
    none.Athlete = athlete(1, QStringLiteral("Ida"), QStringLiteral("Roth"));
    none.Athlete->Team = team(7, QStringLiteral("5a"), QStringLiteral("M10"));
    AthleteWithoutValidResultType fouls;
    fouls.Athlete = athlete(2, QStringLiteral("Emil"), QStringLiteral("Kuhn"));
    fouls.Athlete->Team = team(8, QStringLiteral("Gäste"));
    // Codes map to "n.a.", "x" and "disq.". Disciplines of one code are joined by ';' inside the
    // parentheses, and the groups by ", ".
    fouls.InvalidResults = {
        {ResultInfo::na, {discipline(10, QStringLiteral("50 m M10"))}},
        {ResultInfo::ung,
         {discipline(11, QStringLiteral("Weitsprung M10")),
          discipline(12, QStringLiteral("Wurf"))}},
    };
    // Without a team the team cell is expected to be empty rather than "-".
    AthleteWithoutValidResultType loose;
    loose.Athlete = athlete(3, QStringLiteral("Tom"), QStringLiteral("Frei"));
    loose.InvalidResults = {{ResultInfo::disq, {discipline(10, QStringLiteral("50 m M10"))}}};

    const QList<CheckAthleteRow> rows = ResultCheckRows::athleteRows({none, fouls, loose});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells, (QStringList{"Ida", "Roth", "5a (M10)", "Keine Leistungen"}));
    EXPECT_EQ(rows[1].cells,
              (QStringList{"Emil", "Kuhn", "Gäste", "n.a.(50 m M10), x(Weitsprung M10;Wurf)"}));
    EXPECT_EQ(rows[2].cells, (QStringList{"Tom", "Frei", "", "disq.(50 m M10)"}));
    EXPECT_EQ(rows[1].athlete.AthleteID, 2);
}

TEST(ResultCheckRowsTest, AMissingResultRowNamesAtMostSixAthletes) {
    std::vector<AthleteType> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back(athlete(100 + i, QStringLiteral("V%1").arg(i), QStringLiteral("N")));
    // The expected text lists six names and then "..." for both seven and exactly six athletes.
    const QString six = QStringLiteral("V1 N, V2 N, V3 N, V4 N, V5 N, V6 N, ...");
    struct Case {
        const char* what;
        std::size_t athletes;
        QString names;
    };
    const std::vector<Case> cases = {
        {"seven", 7, six},
        {"exactly six", 6, six},
        {"two", 2, QStringLiteral("V1 N, V2 N")},
        {"none", 0, QStringLiteral("-")},
    };
    for (const Case& c : cases) {
        MissingResultType m;
        m.Discipline = discipline(10, QStringLiteral("Weitsprung M10"));
        m.HeatNo = 2;
        m.ParticipantGroup = ParticipantGroupType{};
        // long converts the count for iterator arithmetic, taking the first c.athletes of the
        // seven.
        m.ParticipantGroup->Athletes.assign(seven.begin(), seven.begin() + long(c.athletes));
        m.ParticipantGroup->FirstMissingAttempt = 3;
        const QList<CheckWarningRow> rows = ResultCheckRows::warningRows({m}, {});
        ASSERT_EQ(rows.size(), 1) << c.what;
        EXPECT_EQ(rows[0].cells.at(5), c.names) << c.what;
        // The row leads to the first athlete, 101, or to 0 when the group is empty.
        EXPECT_EQ(rows[0].item.athleteId, c.athletes > 0 ? 101 : 0) << c.what;
    }
}

TEST(ResultCheckRowsTest, AMissingResultRowShowsHeatSquadAndTeamsAndLeadsToTheFirstParticipant) {
    MissingResultType inSquad;
    inSquad.Discipline = discipline(10, QStringLiteral("Staffel M10"));
    inSquad.HeatNo = 1;
    inSquad.ParticipantGroup = ParticipantGroupType{};
    SquadType squad;
    squad.SquadID = 4;
    squad.OrderIndex = 3;
    squad.CustomName = QStringLiteral("Rot");
    inSquad.ParticipantGroup->Squad = squad;
    inSquad.ParticipantGroup->Teams = {team(7, QStringLiteral("5a")),
                                       team(8, QStringLiteral("5b"))};
    inSquad.ParticipantGroup->FirstMissingAttempt = 2;
    // numbered is a copy, so clearing its custom name leaves inSquad's "Rot" intact. It then shows
    // just the order index "3".
    MissingResultType numbered = inSquad;
    numbered.ParticipantGroup->Squad->CustomName.clear();
    MissingResultType bare;
    bare.Discipline = discipline(11, QStringLiteral("Sprint"));
    // bare has no participant group, so its squad, team and athlete cells are expected to be "-".
    // Its item points only to discipline 11 and heat 5.
    bare.HeatNo = 5;

    const QList<CheckWarningRow> rows = ResultCheckRows::warningRows({inSquad, numbered, bare}, {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells,
              (QStringList{"Staffel M10", "Fehlende Leistung", "1", "Rot (3)", "5a, 5b", "-"}));
    // The item is expected to carry the discipline, the heat, the first team (7) and the first
    // missing attempt (2).
    EXPECT_EQ(rows[0].item, (TWarningListItem{10, 1, 7, 0, 2, false}));
    EXPECT_EQ(rows[1].cells.at(3), "3");
    EXPECT_EQ(rows[2].cells, (QStringList{"Sprint", "Fehlende Leistung", "5", "-", "-", "-"}));
    EXPECT_EQ(rows[2].item, (TWarningListItem{11, 5, 0, 0, 0, false})) << "leads to its heat";
}

TEST(ResultCheckRowsTest, ARankGapRowDescribesTheParticipantsAroundIt) {
    // Builds a ranked participant. Athlete and team are optional, as a team discipline has no
    // athlete.
    const auto ranked = [](int rank, std::optional<AthleteType> a, std::optional<TeamType> t) {
        ParticipantRankType p;
        p.Rank = rank;
        p.Athlete = std::move(a);
        p.Team = std::move(t);
        return p;
    };
    RankingIssueType between;
    between.Discipline = discipline(20, QStringLiteral("Crosslauf"));
    between.Attempt = 1;
    // The first neighbour's squad has a name and shows as "Rot (3)". The second has none and shows
    // only its number, 4.
    between.MissingRank =
        MissingRankType{ranked(2, athlete(1, "Ida", "Roth"), team(7, "5a", {}, 4, "Rot", 3)),
                        ranked(5, athlete(2, "Emil", "Kuhn"), team(8, "5b", {}, 5, {}, 4))};
    RankingIssueType first;
    first.Discipline = discipline(20, QStringLiteral("Crosslauf"));
    first.Attempt = 2;
    // No participant before the gap, so each cell reads "Vor …" instead of "Zwischen … und …".
    first.MissingRank = MissingRankType{
        std::nullopt, ranked(3, athlete(2, "Emil", "Kuhn"), team(8, "5b", {}, 5, {}, 4))};
    RankingIssueType teams;  // a team discipline; the team before it has no squad
    teams.Discipline = discipline(21, QStringLiteral("Staffel"));
    teams.Attempt = 1;
    // The team before the gap has no squad, so the squad cell names only the one after, "Vor Blau
    // (4)". Without athletes the athlete cell is "-".
    teams.MissingRank = MissingRankType{ranked(1, std::nullopt, team(7, "5a")),
                                        ranked(3, std::nullopt, team(8, "5b", {}, 5, "Blau", 4))};

    const QList<CheckWarningRow> rows = ResultCheckRows::warningRows({}, {between, first, teams});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells, (QStringList{"Crosslauf", "Rang fehlt zwischen 2 und 5", "-",
                                          "Zwischen Rot (3) und 4", "Zwischen 5a und 5b",
                                          "Zwischen Ida Roth und Emil Kuhn"}));
    // Team 8 and athlete 2 are the participants after the gap. The last field marks a rank gap, as
    // opposed to the false of missing results.
    EXPECT_EQ(rows[0].item, (TWarningListItem{20, 0, 8, 2, 1, true})) << "the one after the gap";
    EXPECT_EQ(rows[1].cells, (QStringList{"Crosslauf", "Rang fehlt vor 3", "-", "Vor 4", "Vor 5b",
                                          "Vor Emil Kuhn"}));
    EXPECT_EQ(rows[2].cells, (QStringList{"Staffel", "Rang fehlt zwischen 1 und 3", "-",
                                          "Vor Blau (4)", "Zwischen 5a und 5b", "-"}));
    EXPECT_EQ(rows[2].item, (TWarningListItem{21, 0, 8, 0, 1, true}));
}

TEST(ResultCheckRowsTest, TheFinderOffersSingleDisciplinesOfTheChosenAgeClass) {
    DisciplinType jump = discipline(10, QStringLiteral("Weitsprung M10"));
    jump.AgeClassID = 3;
    jump.ResultTableType = ResultTableType{false, 3, QString()};
    DisciplinType relay = discipline(11, QStringLiteral("Staffel M10"));
    relay.AgeClassID = 3;
    relay.ResultTableType = ResultTableType{true, 1, QString()};
    DisciplinType open = discipline(-12, QStringLiteral("Ballwurf"));
    // singles is expected to drop the team relay and to keep the open discipline with its negative
    // id.
    const QList<TDiscAgeInfo> singles = FinderDisciplines::singles({jump, relay, open});
    EXPECT_EQ(singles, (QList<TDiscAgeInfo>{{10, 3, "Weitsprung M10"}, {-12, 0, "Ballwurf"}}));
    EXPECT_EQ(FinderDisciplines::ofAgeClass(singles, 3),
              (QList<TDiscAgeInfo>{{10, 3, "Weitsprung M10"}}));
    // Age class 0 keeps every single discipline, while age class 3 drops the open one and age
    // class 9 leaves none.
    EXPECT_EQ(FinderDisciplines::ofAgeClass(singles, 0), singles);
    EXPECT_TRUE(FinderDisciplines::ofAgeClass(singles, 9).isEmpty());
    // The id cell is expected to show the absolute value, so -12 appears as "12".
    EXPECT_EQ(FinderDisciplines::cells(singles[1]), (QStringList{"Ballwurf", "12"}));
}

}  // namespace
}  // namespace plj::client
