// The rows of the cup item windows: which cells of a cup item and its event entries agree.
#include <gtest/gtest.h>

#include "client/cups/CupCompare.h"

namespace plj::client {
namespace {

using namespace plj::ws;

CompetitionTeamType eventTeam(int id, const QString& name, const QString& ageClass,
                              const QString& club, const QString& event) {
    TeamType t;
    t.TeamID = id;
    t.Name = name;
    if (!ageClass.isEmpty()) {
        AgeClassType a;
        a.Name = ageClass;
        t.AgeClass = a;
    }
    if (!club.isEmpty()) {
        ClubShortType c;
        c.Name = club;
        t.BillingClub = c;
    }
    CompetitionType e;
    e.Name = event;
    return {t, e};
}

// (text, state) of one column: the cup item first, then its entries.
std::vector<std::pair<QString, int>> column(const CupCompare::Item& item, int c) {
    std::vector<std::pair<QString, int>> out{{item.cells[c].text, item.cells[c].state}};
    for (const CupCompare::Entry& e : item.entries)
        out.emplace_back(e.cells[c].text, e.cells[c].state);
    return out;
}

TEST(CupCompareTest, ACupTeamShowsWhatItsEventTeamsShareAndColoursTheFirstDisagreement) {
    CupTeamType team;
    team.TeamID = 9;
    team.Name = QStringLiteral("3a");
    team.AssignedTeams = {eventTeam(1, "3a", "Klasse 3", "Lindenhof", "2025"),
                          eventTeam(2, "3A", "Klasse 4", "Lindenhof", "2026"),
                          eventTeam(3, "3a", "", "Lindenhof", "2027")};
    const CupCompare::Item item = CupCompare::team(team, false);
    ASSERT_EQ(item.entries.size(), 3);
    using V = std::vector<std::pair<QString, int>>;
    // Name keeps the cup team's own value; the entry spelled otherwise is red.
    EXPECT_EQ(column(item, 0), (V{{"3a", 1}, {"3a", 0}, {"3A", 2}, {"3a", 0}}));
    // Age classes disagree: the cup team's cell is empty and yellow, the others red.
    EXPECT_EQ(column(item, 1), (V{{"", 1}, {"Klasse 3", 0}, {"Klasse 4", 2}, {"", 2}}));
    // One school for all: shown at the cup team, all green.
    EXPECT_EQ(column(item, 2),
              (V{{"Lindenhof", 0}, {"Lindenhof", 0}, {"Lindenhof", 0}, {"Lindenhof", 0}}));
    // Not compared: the number of entries and the event names.
    EXPECT_EQ(item.cells[3].text, QStringLiteral("3"));
    EXPECT_EQ(item.cells[3].state, -1);
    EXPECT_EQ(item.entries[1].cells[4].text, QStringLiteral("2026"));
}

TEST(CupCompareTest, ACupAthleteCarriesItsCustomValuesInTheirColumnsAndTheYearRule) {
    CustomColumnType school;
    school.Name = QStringLiteral("Schule");
    school.ID = 70;
    CustomColumnType points;
    points.Name = QStringLiteral("Punkte");
    points.ID = 71;
    const auto columns = CupCompare::columns(CupItemType::Athlete, {school, points});
    CupAthleteType a;
    a.AthleteID = 5;
    a.Name = AthleteNameType{QStringLiteral("Mia"), QStringLiteral("Roth")};
    a.Gender = GenderType::FEMALE;
    CustomInformationType value;
    value.Column = points;
    value.Value = QStringLiteral("12");
    a.CustomInformations = {value};
    AthleteType entry;
    entry.AthleteID = 50;
    entry.Name = a.Name;
    entry.Gender = GenderType::FEMALE;
    entry.YearOfBirth = 2015;
    a.AssignedAthletes = {{entry, CompetitionType{}}};
    const CupCompare::Item item = CupCompare::athlete(a, true, columns);
    ASSERT_EQ(item.cells.size(), columns.size());
    EXPECT_EQ(item.cells[2].text, QStringLiteral("w"));
    EXPECT_EQ(item.cells[3].text, QString());  // year 0 is shown empty
    EXPECT_EQ(item.entries[0].cells[3].text, QStringLiteral("2015"));
    EXPECT_EQ(item.cells[8].text, QString());  // "Schule": no value
    EXPECT_EQ(item.cells[9].text, QStringLiteral("12"));
    EXPECT_EQ(item.cells.back().text, QStringLiteral("Cup"));
    EXPECT_EQ(columns[8].caption, QStringLiteral("Schule"));
}

TEST(CupCompareTest, TheParticipationFilterCountsEventEntries) {
    struct Case {
        int count, filter, n;
        bool passes;
    };
    for (const Case& c :
         {Case{0, CupCompare::Exactly, 0, true}, Case{1, CupCompare::Exactly, 0, false},
          Case{2, CupCompare::AtLeast, 2, true}, Case{1, CupCompare::AtLeast, 2, false},
          Case{3, CupCompare::AtMost, 2, false}, Case{7, CupCompare::NoFilter, 0, true}}) {
        EXPECT_EQ(CupCompare::passes(c.count, c.filter, c.n), c.passes)
            << c.count << " " << c.filter << " " << c.n;
    }
}

TEST(CupCompareTest, SortedCellsCompareAsNumbersOnlyWhenBothAreWholeNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    for (const Case& c :
         {Case{"9", "10", true}, Case{"10", "9", false}, Case{"007", "8", true},
          Case{"2010", "2009", false}, Case{"abc", "Abd", true}, Case{"Bauer", "adler", false},
          Case{"10", "9a", true}, Case{"-1", "0", true} /* text: "-" sorts before "0" */,
          Case{"+5", "10", true} /* text as well */, Case{"", "0", true}, Case{"5", "5", false}}) {
        EXPECT_EQ(CupCompare::lessThan(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less)
            << c.a << " < " << c.b;
    }
}

}  // namespace
}  // namespace plj::client
