// The compilation view's cup layout over a cup result table made from hand-made answers: the
// columns, which finishers are listed and with what, the filter by teams with results, the
// default order and the published page.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "client/certificates/CupDataViewLayout.h"
#include "client/certificates/ResultListHtml.h"
#include "client/cups/TCupAthleteList.h"
#include "client/shell/Language.h"

namespace plj::client {
namespace {

using namespace plj::ws;

// Builds a competition carrying only an ID and a name. It serves both as a cup event and, with an
// empty name, as an event an athlete is assigned to, where only the ID is set.
CompetitionType event(int id, const QString& name) {
    CompetitionType e;
    e.ID = id;
    e.Name = name;
    return e;
}

// Builds a finisher with one assigned-athlete entry per event ID and an optional club value. Teams
// are named from the fixed map, so any team ID other than 50, 60 or 70 makes teamNames.at throw
// std::out_of_range.
FinisherType finisher(int id, const QString& given, const QString& surname,
                      const std::vector<int>& events, const std::vector<int>& teams,
                      const QString& club = QString()) {
    const std::map<int, QString> teamNames{
        {50, QStringLiteral("3a")}, {60, QStringLiteral("Lauf")}, {70, QStringLiteral("Wurf")}};
    CupAthleteType a;
    a.AthleteID = id;
    a.Name = AthleteNameType{given, surname};
    // The expectations show "x" in an event column for each event listed here and "-" for the
    // others. For example, Ben with {11} gets "x" under Frühjahr and "-" under Sommer.
    for (int e : events)
        a.AssignedAthletes.push_back({AthleteType{}, event(e, QString())});
    // Without a club the athlete has no custom information at all, so the Verein cell stays empty.
    // Column ID 1 matches the fixture's Verein column.
    if (!club.isEmpty()) {
        CustomColumnType column;
        column.ID = 1;
        a.CustomInformations.push_back({column, club});
    }
    FinisherType f;
    f.Athlete = a;
    for (int t : teams) {
        CupTeamType team;
        team.TeamID = t;
        team.Name = teamNames.at(t);
        f.Teams.push_back(team);
    }
    return f;
}

// Builds a rank result. Team results pass athleteId 0 and the team IDs; athlete results leave
// teams empty. The result ID is derived from the rank, so rank 2 gets 1002.
AssignedResultType rank(int value, int athleteId, int attempt = 1, std::vector<int> teams = {}) {
    AssignedResultType r;
    r.Type_ = ResultValueType::Rank;
    r.Rank = value;
    r.AthleteId = athleteId;
    r.TeamId = std::move(teams);
    r.Attempt = attempt;
    r.ResultID = 1000 + value;
    return r;
}

// The first flag marks a team table; the other two ResultTableType arguments are held the same in
// every table here.
getResultTableResponse tableOf(bool team, std::vector<AssignedResultType> results) {
    getResultTableResponse t;
    t.ResultTableType = ResultTableType{team, 1, QString()};
    t.Results = std::move(results);
    return t;
}

// The caption is "Cup#" plus the result name, for example "Cup#Summe". The expectations show it as
// the provider's column heading; team provider columns get "_T1" and "_T2" appended.
TAggInfo cupProvider(int id, const QString& result) {
    return TAggInfo{id, QStringLiteral("Cup#") + result, false, result, QStringLiteral("Cup")};
}

// Two events, the custom column "Verein", a team provider first and an athlete provider.
class CupDataViewLayoutTest : public ::testing::Test {
protected:
    // The Verein column has ID 1, the same ID finisher() uses for the club value. Providers are
    // ordered team first, athlete second, and the tests index them that way.
    CupDataViewLayoutTest() {
        cup.AssignedCompetitions = {event(11, QStringLiteral("Frühjahr")),
                                    event(12, QStringLiteral("Sommer"))};
        CustomColumnType club;
        club.ID = 1;
        club.Name = QStringLiteral("Verein");
        columns = {club};
        // Anna: both events, team 50, club TSV. Ben: event 11 only, no team. Carl: event 12, team
        // 60. Dana: both events, teams 60 then 50. Finn: both events, team 70, which never gets a
        // result.
        finishers.Finisher = {
            finisher(1, QStringLiteral("Anna"), QStringLiteral("Berg"), {11, 12}, {50},
                     QStringLiteral("TSV")),
            finisher(2, QStringLiteral("Ben"), QStringLiteral("Cramer"), {11}, {}),
            finisher(3, QStringLiteral("Carl"), QStringLiteral("Dorn"), {12}, {60}),
            finisher(4, QStringLiteral("Dana"), QStringLiteral("Ernst"), {11, 12}, {60, 50}),
            finisher(5, QStringLiteral("Finn"), QStringLiteral("Graf"), {11, 12}, {70}),
        };
        providers = {cupProvider(601, QStringLiteral("Team")),
                     cupProvider(501, QStringLiteral("Summe"))};
    }

    // The table with team 50 before team 60 in the team provider, and the athletes' sums.
    std::unique_ptr<TCupAthleteList> filled() const {
        auto list = std::make_unique<TCupAthleteList>(finishers, cup, columns);
        // Team 60 is ranked 2 and team 50 is ranked 1. The expectations list team 50 (3a) first
        // for Dana, although her finisher lists 60 first.
        list->addResults(tableOf(true, {rank(2, 0, 1, {60}), rank(1, 0, 1, {50})}),
                         {601, providers[0].caption}, ResultFormat::Default);
        // Anna (1) ranks 3. Dana (4) has rank 1 in attempt 1 and rank 3 in attempt 3. With attempt
        // 2 missing, her cell reads "1,-,3". Ben, Carl and Finn have no results of their own.
        list->addResults(tableOf(false, {rank(3, 1), rank(1, 4, 1), rank(3, 4, 3)}),
                         {501, providers[1].caption}, ResultFormat::Default);
        return list;
    }

    // Column 1 is the surname, since column 0 holds the given name ("Vorname").
    static QStringList surnames(const DataViewTable& table) {
        QStringList names;
        for (const DataViewRow& row : table.rows())
            names << row.cells.value(1);
        return names;
    }

    // The cup's events become the last columns, one per event, in this order.
    CupType cup;
    // Custom cup columns; each becomes a column after the surname, matched to finisher values by
    // ID.
    getCustomCupColumnsResponse columns;
    getFinisherAthletesResponse finishers;
    // Index 0 is the team provider 601 and index 1 is the athlete provider 501; filled() and the
    // tests rely on that order.
    std::vector<TAggInfo> providers;
};

TEST_F(CupDataViewLayoutTest, ColumnsFollowTheEventsTheTeamAndAthleteProvidersAndTheEvents) {
    const auto list = filled();
    // std::nullopt means no filter on the number of teams with results; the filter test passes
    // explicit counts.
    const DataViewTable table = CupDataViewLayout::table(*list, providers, std::nullopt);
    // Team captions depend on the language setting, so they are built through the same replacement
    // rather than written out.
    const QString team = replaceLanguageString(QStringLiteral("%lcTeam%"));
    EXPECT_EQ(table.captions(), (QStringList{"Vorname", "Nachname", "Verein", team + " 1",
                                             "Cup#Team_T1", team + " 2", "Cup#Team_T2", "Cup#Summe",
                                             "Anzahl Cup-Teilnahmen", "Frühjahr", "Sommer"}));
    // Name and event columns are 100 wide, team and provider columns 70, and the participation
    // count 50.
    EXPECT_EQ(table.widths(), (std::vector<int>{100, 100, 100, 70, 70, 70, 70, 70, 50, 100, 100}));
    // Both team columns show the team provider; its first one is the certificate column.
    EXPECT_EQ(table.providerOf(4)->providerId, 601);
    EXPECT_EQ(table.providerOf(6)->providerId, 601);
    EXPECT_EQ(table.providerOf(7)->providerId, 501);
    // Team name columns and the count column belong to no provider.
    EXPECT_EQ(table.providerOf(3), nullptr);
    EXPECT_EQ(table.providerOf(8), nullptr);
    // Maps a provider index to its first column. Index 2 is past the two providers and gives -1.
    EXPECT_EQ(table.columnOfProvider(0), 4);
    EXPECT_EQ(table.columnOfProvider(1), 7);
    EXPECT_EQ(table.columnOfProvider(2), -1);
    EXPECT_EQ(table.certificateColumn(), 4);
    // With no member columns, the first member column equals the column count, one past the last
    // column.
    EXPECT_EQ(table.firstMemberColumn(), table.columnCount()) << "no member columns";

    // Sorts first by the team provider's first result column and falls back to the first team name
    // column.
    const CupDataViewLayout::DefaultSort sort = CupDataViewLayout::defaultSort(*list);
    EXPECT_EQ(sort.primary, std::vector<int>{4});
    EXPECT_EQ(sort.fallback, std::vector<int>{3});
}

TEST_F(CupDataViewLayoutTest, RowsListFinishersWithResultsOrWithoutTeams) {
    const auto list = filled();
    const DataViewTable table = CupDataViewLayout::table(*list, providers, std::nullopt);
    // Finn's only team has no result and he has none of his own: no row. Ben has no team:
    // listed without any result.
    EXPECT_EQ(surnames(table), (QStringList{"Berg", "Cramer", "Dorn", "Ernst"}));
    // Copies the cells of row i; std::size_t converts the int index for the vector.
    const auto row = [&](int i) { return table.rows()[std::size_t(i)].cells; };
    // Anna: team 3a with rank 1, empty second team, sum 3, count 2, and both events. The count
    // column equals the number of events assigned, in every row here.
    EXPECT_EQ(row(0), (QStringList{"Anna", "Berg", "TSV", "3a", "1", "", "", "3", "2", "x", "x"}));
    // Ben has no team and no result, yet he is listed with every result cell empty.
    EXPECT_EQ(row(1), (QStringList{"Ben", "Cramer", "", "", "", "", "", "", "1", "x", "-"}));
    // Carl's only team, Lauf, carries rank 2; he has no sum of his own.
    EXPECT_EQ(row(2), (QStringList{"Carl", "Dorn", "", "Lauf", "2", "", "", "", "1", "-", "x"}));
    // Dana's teams in the order of the first team provider; her attempts 1 and 3.
    EXPECT_EQ(row(3),
              (QStringList{"Dana", "Ernst", "", "3a", "1", "Lauf", "2", "1,-,3", "2", "x", "x"}));
    // The row keeps the athlete ID beside its cells.
    EXPECT_EQ(table.rows()[3].athleteId, 4);
}

TEST_F(CupDataViewLayoutTest, ATeamWithoutResultsIsNamedOnlyWhenTheAthleteHasResults) {
    // No team results at all: Finn (no results of his own) is not listed; Anna, with a sum,
    // shows her team's name with empty results.
    auto list = std::make_unique<TCupAthleteList>(finishers, cup, columns);
    // An empty team table: no team has a result.
    list->addResults(tableOf(true, {}), {601, providers[0].caption}, ResultFormat::Default);
    // Only Anna has her own result.
    list->addResults(tableOf(false, {rank(3, 1)}), {501, providers[1].caption},
                     ResultFormat::Default);
    const DataViewTable table = CupDataViewLayout::table(*list, providers, std::nullopt);
    // Carl and Dana have teams but no results, neither team nor own, so they are dropped like
    // Finn. Ben stays because he has no team.
    EXPECT_EQ(surnames(table), (QStringList{"Berg", "Cramer"}));
    // Column 3 is the team name and column 4 its empty result.
    EXPECT_EQ(table.rows()[0].cells.mid(3, 2), (QStringList{"3a", ""}));
}

TEST_F(CupDataViewLayoutTest, TheFilterKeepsAthletesWithExactlyThatManyTeamsWithResults) {
    const auto list = filled();
    struct Case {
        int teams;
        QStringList expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, {"Cramer"}}, {1, {"Berg", "Dorn"}}, {2, {"Ernst"}}, {3, {}}}) {
        EXPECT_EQ(surnames(CupDataViewLayout::table(*list, providers, c.teams)), c.expected)
            << c.teams << " teams";
    }
}

TEST_F(CupDataViewLayoutTest, WithoutTeamProvidersTheTeamColumnSortsAndTheAthleteProviderPrints) {
    auto list = std::make_unique<TCupAthleteList>(finishers, cup, columns);
    // Only the athlete provider, so no team results exist.
    const std::vector<TAggInfo> sumOnly{providers[1]};
    // Anna ranks 3 and Dana ranks 1; no team table is added.
    list->addResults(tableOf(false, {rank(3, 1), rank(1, 4)}), {501, sumOnly[0].caption},
                     ResultFormat::Default);
    const DataViewTable table = CupDataViewLayout::table(*list, sumOnly, std::nullopt);
    // The team name columns are still there, followed directly by the athlete provider at column
    // 5.
    EXPECT_EQ(table.captions().mid(3, 3),
              (QStringList{replaceLanguageString(QStringLiteral("%lcTeam% 1")),
                           replaceLanguageString(QStringLiteral("%lcTeam% 2")), "Cup#Summe"}));
    // With no team provider, the certificate column is the athlete provider's column.
    EXPECT_EQ(table.certificateColumn(), 5);
    const CupDataViewLayout::DefaultSort sort = CupDataViewLayout::defaultSort(*list);
    // Without a team result column, sorting falls back to the first team name column, column 3.
    EXPECT_EQ(sort.primary, std::vector<int>{3});
    EXPECT_EQ(sort.fallback, std::vector<int>{3});

    // A cup without events has no team columns to sort by.
    CupType empty;
    // A cup with no events.
    const TCupAthleteList none(finishers, empty, columns);
    // -1 marks that there is no team column.
    EXPECT_EQ(CupDataViewLayout::firstTeamColumn(none), -1);
    EXPECT_TRUE(CupDataViewLayout::defaultSort(none).primary.empty());
    // Only the fixed name columns, the custom column and the count remain; there are no team,
    // provider or event columns.
    EXPECT_EQ(CupDataViewLayout::table(none, {}, std::nullopt).captions(),
              (QStringList{"Vorname", "Nachname", "Verein", "Anzahl Cup-Teilnahmen"}));
}

TEST_F(CupDataViewLayoutTest, ThePublishedPageHoldsEveryColumnOfTheCupLayout) {
    const auto list = filled();
    const DataViewTable table = CupDataViewLayout::table(*list, providers, std::nullopt);
    ResultListHtml::Page page;
    // The title uses the part after the slash, "Kreiscup", joined to the event name.
    page.compilationName = QStringLiteral("Urkunden/Kreiscup");
    page.eventName = QStringLiteral("Kreiscup 2026");
    page.today = QDate(2026, 9, 1);
    const QString html = QString::fromUtf8(ResultListHtml::page(page, table));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Kreiscup - Kreiscup 2026</title>")));
    // The page carries no event date line here; no such date is set on the page.
    EXPECT_FALSE(html.contains(QStringLiteral("Veranstaltungsdatum")));
    // Splitting gives the text before the first data row plus one piece per row. The four listed
    // finishers give 5 pieces.
    const QStringList rows = html.split(QStringLiteral("<tr class="));
    ASSERT_EQ(rows.size(), 1 + 4);
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].count(QStringLiteral("<td")), table.columnCount()) << r;
    // rows[4] is the fourth data row, Dana's, with her attempts cell.
    EXPECT_TRUE(rows[4].contains(QStringLiteral("<td class=\"\">1,-,3</td>")));
    // The athlete provider's result name appears as a paragraph on the page.
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Summe</p>")));
}

}  // namespace
}  // namespace plj::client
