// The compilation view's table, its HTML page and the state of its certificate actions,
// without a server.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <array>

#include "client/certificates/CertActionState.h"
#include "client/certificates/CertCommands.h"
#include "client/certificates/DataViewCommands.h"
#include "client/certificates/DataViewTable.h"
#include "client/certificates/ResultListHtml.h"
#include "client/shell/Language.h"

namespace plj::client {
namespace {

using namespace plj::ws;

// Builds an athlete for the table. A team is attached only when teamId is not 0, and a club only
// when club is not empty, so Carl below ends up with neither.
AthleteType athlete(int id, const QString& given, const QString& surname, int teamId = 0,
                    const QString& team = QString(), const QString& club = QString()) {
    AthleteType a;
    a.AthleteID = id;
    a.Name = AthleteNameType{given, surname};
    if (teamId != 0) {
        TeamType t;
        t.TeamID = teamId;
        t.Name = team;
        a.Team = t;
    }
    if (!club.isEmpty()) {
        ClubShortType c;
        c.Name = club;
        a.Club = c;
    }
    return a;
}

// Builds one distance result for an athlete and attempt. Team results pass athleteId 0 and set
// TeamId afterwards, so they reach rows through the team instead of through an athlete.
AssignedResultType metres(int athleteId, double value, int attempt = 1) {
    AssignedResultType r;
    r.Type_ = ResultValueType::Distance;
    r.DistanceInMeter = value;
    r.AthleteId = athleteId;
    r.Attempt = attempt;
    return r;
}

// The second field joins source and result with '#', so provider(10, "Weitsprung", "Leistungen")
// carries "Weitsprung#Leistungen". The HTML test relies on the source to group upper headers and
// on the multi flag.
TAggInfo provider(int id, const QString& source, const QString& result, bool multi = false) {
    return TAggInfo{id, source + QLatin1Char('#') + result, multi, result, source};
}

// The first field of ResultTableType is the team flag, so tableOf(true, ...) marks a team
// discipline's table.
getResultTableResponse tableOf(bool team, std::vector<AssignedResultType> results) {
    getResultTableResponse t;
    t.ResultTableType = ResultTableType{team, 1, QString()};
    t.Results = std::move(results);
    return t;
}

// The cells of a row from the given column on, as many as asked.
QStringList cells(const DataViewRow& row, int from, int count) {
    // QStringList::mid stops at the end of the list, so a short row gives fewer cells instead of
    // failing, and the comparison then reports the difference.
    return row.cells.mid(from, count);
}

// Four fixed columns (team, given name, surname, club) come before one result column per provider,
// so provider 0 fills cell 4 and provider 1 fills cell 5.
TEST(DataViewTableTest, ResultsOfOneAthleteShareACellAndTeamResultsReachEveryMember) {
    DataViewTable table({provider(10, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen")),
                         provider(20, QStringLiteral("Weitsprung"), QStringLiteral("Team"))});
    // The assertions expect rows in the order Anna, Carl, Ben. Ben has no individual result and
    // only gains a row through the team result added later.
    table.setAthletes(
        {athlete(1, QStringLiteral("Anna"), QStringLiteral("Berg"), 7, QStringLiteral("3a"),
                 QStringLiteral("Lindenschule")),
         athlete(2, QStringLiteral("Ben"), QStringLiteral("Cramer"), 7, QStringLiteral("3a")),
         athlete(3, QStringLiteral("Carl"), QStringLiteral("Dorn"))});
    // Two attempts of Anna, one of Carl, and a result of someone unknown.
    table.addResults(
        0, tableOf(false, {metres(1, 3.10), metres(3, 2.50), metres(1, 3.25, 2), metres(99, 9.99)}),
        ResultFormat::Default);
    // The team result has no athlete; TeamId 7 makes it reach Anna and Ben, who are both in team
    // 7, but not Carl.
    AssignedResultType teamResult = metres(0, 6.35);
    teamResult.TeamId = {7};
    table.addResults(1, tableOf(true, {teamResult}), ResultFormat::Default);

    // Athlete 99 is not among the set athletes, so his result adds no row and three rows remain.
    ASSERT_EQ(table.rows().size(), 3u);
    const DataViewRow& anna = table.rows()[0];
    EXPECT_EQ(cells(anna, 0, 4),
              (QStringList{QStringLiteral("3a"), QStringLiteral("Anna"), QStringLiteral("Berg"),
                           QStringLiteral("Lindenschule")}));
    // Anna's two attempts, 3.10 and 3.25, are joined with ", " in one cell rather than filling two
    // cells.
    EXPECT_TRUE(anna.cells[4].contains(QStringLiteral(", "))) << anna.cells[4].toStdString();
    EXPECT_EQ(anna.cells[4].split(QStringLiteral(", ")).size(), 2);
    EXPECT_FALSE(anna.cells[5].isEmpty());
    // The other member in the first member column.
    EXPECT_EQ(anna.cells[table.firstMemberColumn()], QStringLiteral("Ben Cramer"));

    const DataViewRow& carl = table.rows()[1];
    EXPECT_EQ(carl.cells[3], QStringLiteral("-")) << "no club";
    EXPECT_TRUE(carl.cells[5].isEmpty()) << "no team, no team result";

    // Ben has no result of his own, yet his row shows the team's.
    const DataViewRow& ben = table.rows()[2];
    EXPECT_EQ(ben.athleteId, 2);
    EXPECT_TRUE(ben.cells[4].isEmpty());
    EXPECT_EQ(ben.cells[5], anna.cells[5]);
    EXPECT_EQ(ben.cells[table.firstMemberColumn()], QStringLiteral("Anna Berg"));
    // Every row, including Ben's, which gets its cells only through the team, is expected to be
    // padded to exactly columnCount cells.
    for (const DataViewRow& row : table.rows())
        EXPECT_EQ(row.cells.size(), table.columnCount());
}

// Fifteen members of team 5 mean each row lists the other 14 members. The table therefore grows 14
// member columns, and the caption of the last one ends with its number, 14.
TEST(DataViewTableTest, ALargeTeamAddsMemberColumns) {
    DataViewTable table({provider(10, QStringLiteral("Lauf"), QStringLiteral("Team"))});
    std::vector<AthleteType> members;
    for (int i = 1; i <= 15; ++i)
        members.push_back(athlete(i, QStringLiteral("V%1").arg(i), QStringLiteral("N"), 5));
    table.setAthletes(members);
    AssignedResultType r = metres(0, 1.0);
    r.TeamId = {5};
    table.addResults(0, tableOf(true, {r}), ResultFormat::Default);
    EXPECT_EQ(table.columnCount() - table.firstMemberColumn(), 14);
    EXPECT_TRUE(table.captions().last().endsWith(QStringLiteral("14")));
    EXPECT_EQ(table.rows().front().cells.size(), table.columnCount());
    // The front row's last member cell holds "V15 N", given and surname joined by a space.
    EXPECT_EQ(table.rows().front().cells.last(), QStringLiteral("V15 N"));
}

// Rows are set by hand, with five cells each: the surname in cell 2 and the rank in cell 4.
TEST(DataViewTableTest, RowsSortThroughPrimaryThenFallbackColumns) {
    DataViewTable table({provider(1, QStringLiteral("A"), QStringLiteral("Platz"))});
    auto row = [](const QString& surname, const QString& rank) {
        DataViewRow r;
        r.cells << QString() << QString() << surname << QString() << rank;
        return r;
    };
    // rows() hands out the table's own list, so assigning to it replaces the rows without any
    // results being added.
    table.rows() = {row(QStringLiteral("Zander"), QStringLiteral("2")),
                    row(QStringLiteral("Becker"), QStringLiteral("10")),
                    row(QStringLiteral("Adler"), QStringLiteral("2")),
                    row(QStringLiteral("Ömer"), QStringLiteral("1"))};
    const auto surnames = [&table] {
        QStringList out;
        for (const DataViewRow& r : table.rows())
            out << r.cells[2];
        return out;
    };
    // The first argument gives the primary sort columns, the second the fallback columns, and the
    // third the descending flag. Ranks compare as numbers (1 < 2 < 10, not "10" < "2"), and the
    // tie between Adler and Zander at rank 2 is broken by surname.
    table.sort({4}, {2}, false);
    EXPECT_EQ(surnames(), (QStringList{QStringLiteral("Ömer"), QStringLiteral("Adler"),
                                       QStringLiteral("Zander"), QStringLiteral("Becker")}))
        << "numbers as numbers, ties by name";
    // Descending reverses the numeric order, so rank 10 (Becker) comes first.
    table.sort({4}, {2}, true);
    EXPECT_EQ(surnames().front(), QStringLiteral("Becker"));
    // With surname only, Ömer is expected between Becker and Zander. 'Ö' is U+00D6 and would
    // follow 'Z' (U+005A) in plain code-unit order, so the sort is not a raw string comparison.
    table.sort({2}, {}, false);
    EXPECT_EQ(surnames(), (QStringList{QStringLiteral("Adler"), QStringLiteral("Becker"),
                                       QStringLiteral("Ömer"), QStringLiteral("Zander")}));
}

// addTestRows is expected to add one sample row per provider. Row i holds i+2, i+3, … in its
// result cells, so row 0 shows 2, 3 and row 1 shows 3, 4.
TEST(DataViewTableTest, SampleRowsFillEveryColumn) {
    DataViewTable table({provider(1, QStringLiteral("A"), QStringLiteral("x")),
                         provider(2, QStringLiteral("B"), QStringLiteral("y"))});
    table.addTestRows();
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[0].cells.mid(4, 2),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(table.rows()[1].cells.mid(4, 2),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // The sample surname carries the row's number, and the last member cell ends with a fixed
    // member text.
    EXPECT_EQ(table.rows()[1].cells[2], QStringLiteral("Schüler 2"));
    EXPECT_TRUE(table.rows()[0].cells.last().endsWith(QStringLiteral("mitglied A12")));
    // Sample cells are expected to hold no '%' left over from language placeholders.
    EXPECT_FALSE(table.rows()[0].cells[0].contains(QLatin1Char('%'))) << "placeholders replaced";
}

// ---- the HTML page -------------------------------------------------------------------------

QString pageOf(const QString& name, DataViewTable& table, const QString& place = QString()) {
    // Fixed event name, style sheet and two different dates let the assertions tell the event date
    // from the creation date printed in the footer.
    ResultListHtml::Page page;
    page.compilationName = name;
    page.eventName = QStringLiteral("Sportfest");
    page.eventDate = QDate(2026, 6, 19);
    page.place = place;
    page.styleSheet = QStringLiteral("td{color:red;}");
    page.today = QDate(2026, 6, 20);
    return QString::fromUtf8(ResultListHtml::page(page, table));
}

// The expected behaviour is that <, >, & and " become named entities and a backslash becomes
// &#92;, while an apostrophe and all non-ASCII letters pass through unchanged.
TEST(ResultListHtmlTest, TextIsEscapedAndOtherCharactersKept) {
    struct Case {
        QString in;
        QString out;
    };
    const std::vector<Case> cases{
        {QStringLiteral("<script>alert(1)</script>"),
         QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")},
        {QStringLiteral("Tom & \"Jerry\""), QStringLiteral("Tom &amp; &quot;Jerry&quot;")},
        {QStringLiteral("C:\\Schule"), QStringLiteral("C:&#92;Schule")},
        {QStringLiteral("Łukasz Żółć"), QStringLiteral("Łukasz Żółć")},
        {QStringLiteral("Jürgen ß é ° ½"), QStringLiteral("Jürgen ß é ° ½")},
        {QStringLiteral("it's"), QStringLiteral("it's")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultListHtml::escape(c.in), c.out) << c.in.toStdString();
}

// The expected behaviour is that every "urkunden/" is removed regardless of case, including a
// second one inside the name. Without the slash the text is kept as it is.
TEST(ResultListHtmlTest, TitleDropsTheCertificatePrefix) {
    EXPECT_EQ(ResultListHtml::title(QStringLiteral("Urkunden/U14")), QStringLiteral("U14"));
    EXPECT_EQ(ResultListHtml::title(QStringLiteral("urkunden/U14 urKunden/Mädchen")),
              QStringLiteral("U14 Mädchen"));
    EXPECT_EQ(ResultListHtml::title(QStringLiteral("Urkunden U14")),
              QStringLiteral("Urkunden U14"));
    // compactStyleSheet is expected to trim each line and drop line breaks, \r\n included, joining
    // the lines directly.
    EXPECT_EQ(ResultListHtml::compactStyleSheet(QStringLiteral("  a {\r\n  color: red;\n}\n")),
              QStringLiteral("a {color: red;}"));
}

// Providers 1 and 2 share the source "Weitsprung" and so share one upper header with colspan 2.
// Provider 3 is multi, and its header reads "Gesamtwertung" instead of its source.
TEST(ResultListHtmlTest, ProvidersOfOneSourceShareTheUpperHeader) {
    DataViewTable table(
        {provider(1, QStringLiteral("Weitsprung"), QStringLiteral("Bester")),
         provider(2, QStringLiteral("Weitsprung"), QStringLiteral("Platz")),
         provider(3, QStringLiteral("50m, Weitsprung"), QStringLiteral("Summe"), true),
         provider(4, QStringLiteral("Wurf"), QStringLiteral("Bester"))});
    // Four fixed cells and four result cells come first. The rest of the row, up to columnCount,
    // is filled with member cells the page must leave out.
    DataViewRow row;
    row.cells << QStringLiteral("3a") << QStringLiteral("<b>Ann</b>") << QStringLiteral("O\\Brien")
              << QStringLiteral("-") << QStringLiteral("3,10") << QStringLiteral("1")
              << QStringLiteral("120") << QStringLiteral("20,5");
    while (row.cells.size() < table.columnCount())
        row.cells << QStringLiteral("Mitglied");
    table.rows() = {row, row};
    // The compilation name carries the prefix, so both title and h1 are expected to read "U14 -
    // Sportfest".
    const QString html = pageOf(QStringLiteral("Urkunden/U14"), table, QStringLiteral("Platz"));

    EXPECT_TRUE(html.startsWith(
        QStringLiteral("<!DOCTYPE html><html lang=\"DE\"><head><meta charset=\"utf-8\"/>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>U14 - Sportfest</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<style>td{color:red;}</style>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>U14 - Sportfest</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Veranstaltungsdatum: 19.06.2026</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Veranstaltungsort: Platz</h3>")));
    // Each of the four fixed columns gets an empty upper header cell. Upper groups alternate
    // oddCol and evenCol, starting with oddCol.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr><th class=\"preCol\"></th><th class=\"preCol\"></th><th class=\"preCol\"></th>"
        "<th class=\"preCol\"></th>"
        "<th class=\"upperCol verticalSeparator oddCol\" colspan=\"2\">Weitsprung</th>"
        "<th class=\"upperCol verticalSeparator evenCol\" colspan=\"1\">Gesamtwertung</th>"
        "<th class=\"upperCol verticalSeparator oddCol\" colspan=\"1\">Wurf</th></tr>")))
        << html.toStdString();
    // The club caption comes from the language replacement, so the test builds it the same way.
    // The first column of each group gets verticalSeparator, and the others in the group get only
    // the group's parity class.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<th class=\"preCol\">Name</th><th class=\"preCol\">%1</th>"
                       "<th class=\"resultCol  verticalSeparator oddCol\"><p>Bester</p></th>"
                       "<th class=\"resultCol  oddCol\"><p>Platz</p></th>"
                       "<th class=\"resultCol  verticalSeparator evenCol\"><p>Summe</p></th>")
            .arg(replaceLanguageString(QStringLiteral("%lcClub%")))));
    // Cell text is escaped, the first fixed cell has no class attribute, and rows alternate oddRow
    // and evenRow.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr class=\"oddRow\"><td>3a</td><td class=\"\">&lt;b&gt;Ann&lt;/b&gt;</td>"
        "<td class=\"\">O&#92;Brien</td><td class=\"\">-</td>"
        "<td class=\"verticalSeparator\">3,10</td><td class=\"\">1</td>"
        "<td class=\"verticalSeparator\">120</td><td class=\"verticalSeparator\">20,5</td></tr>"
        "<tr class=\"evenRow\">")))
        << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("Mitglied"))) << "member columns are left out";
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "</table></div><br><footer><small>Erstellt mit dem Talentis - Wettkampfprogramm am "
        "20.06.2026</small></footer></body></html>")));
}

// placeOf is expected to pick the entry whose key names the competition location and to return its
// value without the "STRING_" type prefix.
TEST(DataViewCommandsTest, ThePlaceIsTheLocationEntryWithoutItsType) {
    std::vector<UiInfoKeyValuePair> infos{
        {UiInfoKey{QStringLiteral("MetaData_Schule*_Schule*:"), 1}, QStringLiteral("STRING_X")},
        {UiInfoKey{QStringLiteral("MetaData_CompetitionLocation*_Ort*:"), 1},
         QStringLiteral("STRING_Sportplatz Süd")}};
    EXPECT_EQ(DataViewCommands::placeOf(infos), QStringLiteral("Sportplatz Süd"));
    // No entries yield an empty place.
    EXPECT_EQ(DataViewCommands::placeOf({}), QString());
}

// ---- available results and certificate actions ---------------------------------------------

TEST(CertCommandsTest, TheSourceNamesTheAgeClassOnlyWhenAllDisciplinesShareIt) {
    // FullName appends the age class in parentheses, so the test can tell which of the two names
    // setSource used.
    const auto discipline = [](int id, const QString& name, int ageClass) {
        DisciplinType d;
        d.DisciplinID = id;
        d.Name = name;
        d.FullName = name + QStringLiteral(" (AK") + QString::number(ageClass) + QLatin1Char(')');
        d.AgeClassID = ageClass;
        return d;
    };
    // Maps an age class id to its label, e.g. 12 to "U12".
    const auto names = [](int id) { return QStringLiteral("U%1").arg(id); };
    TCertItem item;
    // Both disciplines are in age class 12, so the source is expected to be the label once, then
    // the short names: "U12 50m, Weit".
    CertCommands::setSource(
        item, {discipline(1, QStringLiteral("50m"), 12), discipline(2, QStringLiteral("Weit"), 12)},
        names);
    EXPECT_EQ(item.sourceText(), QStringLiteral("U12 50m, Weit"));
    EXPECT_EQ(item.disciplineIds, (std::vector<int>{1, 2}));
    // Age classes differ, so each discipline is expected to show its full name and the age class
    // prefix is cleared.
    CertCommands::setSource(
        item, {discipline(1, QStringLiteral("50m"), 12), discipline(2, QStringLiteral("Weit"), 14)},
        names);
    EXPECT_EQ(item.sourceText(), QStringLiteral("50m (AK12), Weit (AK14)"));
    EXPECT_TRUE(item.ageClassPrefix.isEmpty());
    // A single discipline in age class 0 is expected to be shown by its full name, without any
    // prefix.
    CertCommands::setSource(item, {discipline(1, QStringLiteral("50m"), 0)}, names);
    EXPECT_EQ(item.sourceText(), QStringLiteral("50m (AK0)"));
}

// Unset flags default to false, so a case only names the busy states it needs.
CertActionState::Input input(const QString& path, bool exists, bool rows, bool cup = false,
                             bool loading = false, bool saving = false, bool removing = false) {
    CertActionState::Input in;
    in.path = path;
    in.fileExists = exists;
    in.hasRows = rows;
    in.isCup = cup;
    in.loading = loading;
    in.savingPath = saving;
    in.removingPath = removing;
    return in;
}

// Each case lists setup, print, discard, link shown and missing note, in the order they are
// compared below.
TEST(CertActionStateTest, ActionsFollowTheLinkAndTheTable) {
    struct Case {
        const char* what;
        CertActionState::Input in;
        // setup, print, discard, link shown, missing note
        std::array<bool, 5> expected;
    };
    const QString doc = QStringLiteral("/tmp/u.docx");
    // In these cases, setup needs no path, rows and no busy state. Print needs an existing linked
    // file and rows, and is not blocked while the path is being removed. Discard needs a path and
    // is blocked while it is being removed. A missing file shows the note instead of the link.
    const std::vector<Case> cases{
        {"no link, rows", input(QString(), false, true), {true, false, false, false, false}},
        {"no link, no rows", input(QString(), false, false), {false, false, false, false, false}},
        {"linked document", input(doc, true, true), {false, true, true, true, false}},
        {"linked, no rows", input(doc, true, false), {false, false, true, true, false}},
        {"linked file missing", input(doc, false, true), {false, false, true, false, true}},
        // A cup's compilation prints certificates like an event's.
        {"cup", input(doc, true, true, true), {false, true, true, true, false}},
        {"cup, no link", input(QString(), false, true, true), {true, false, false, false, false}},
        {"loading",
         input(QString(), false, true, false, true),
         {false, false, false, false, false}},
        {"saving path",
         input(QString(), false, true, false, false, true),
         {false, false, false, false, false}},
        {"removing path",
         input(doc, true, true, false, false, false, true),
         {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        const CertActionState s = CertActionState::of(c.in);
        EXPECT_EQ((std::array<bool, 5>{s.setup, s.print, s.discard, s.linkShown, s.missingNote}),
                  c.expected)
            << c.what;
    }
    // A linked but missing file is expected to give print a caption stating that the path was not
    // found.
    EXPECT_EQ(CertActionState::of(input(doc, false, true)).printCaption,
              QStringLiteral("Urkundenpfad nicht gefunden"));
}

}  // namespace
}  // namespace plj::client
