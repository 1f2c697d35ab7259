// The overview printouts drawn on a recording canvas: columns, order, page runs and headers.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "client/overviews/AthleteListPrint.h"
#include "client/overviews/ClubListPrint.h"
#include "client/overviews/TAthleteColMapper.h"
#include "client/overviews/TClubColMapper.h"
#include "client/overviews/TTeamColMapper.h"
#include "client/overviews/TeamListPrint.h"
#include "client/printing/RecordingCanvas.h"
#include "client/printing/TPrintManager.h"
#include "client/shell/Language.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using Op = RecordingCanvas::Op;

// Room for the header line and 20 body rows of 65 below the 70 high page header, its spacing
// of 150, the footer (175) and its spacing of 30.
constexpr int kTwentyRowsPage = 70 + 150 + 21 * 65 + 30 + 175;

// Expands the language placeholders such as %lcTeam% the same way the program does, so expected
// texts match the printed wording.
QString tr(const char* text) {
    return replaceLanguageString(QString::fromUtf8(text));
}

ClubShortType club(int id, const QString& name) {
    ClubShortType c;
    c.ClubId = id;
    c.Name = name;
    return c;
}

// An age class is attached only when a name is given; its id is the team id times 100, so each
// team gets its own age class id.
TeamType team(int id, const QString& name, std::optional<ClubShortType> billing,
              const QString& ageClass = QString()) {
    TeamType t;
    t.TeamID = id;
    t.Name = name;
    t.BillingClub = std::move(billing);
    if (!ageClass.isEmpty()) {
        t.AgeClass = AgeClassType{};
        t.AgeClass->AgeClassID = id * 100;
        t.AgeClass->Name = ageClass;
    }
    return t;
}

AthleteType athlete(const QString& given, const QString& sur,
                    std::optional<TeamType> team = std::nullopt,
                    std::optional<ClubShortType> club = std::nullopt) {
    // The counter is never reset, so athlete ids stay unique across every test in the process.
    static int nextId = 1;
    AthleteType a;
    a.AthleteID = nextId++;
    a.Name = AthleteNameType{given, sur};
    a.Team = std::move(team);
    a.Club = std::move(club);
    return a;
}

// The texts of a page in drawing order, and the header line pieces (font height 45).
QStringList texts(const RecordingCanvas& canvas, int page, int fontHeight = -1) {
    // A negative font height keeps the texts of every height; 45 picks the header line pieces.
    QStringList result;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.page == page && (fontHeight < 0 || op.font.height == fontHeight))
            result << op.text;
    }
    return result;
}

// The first cell of every body row of a page (rows of height 65 are written at 3/4 of it).
QStringList firstCells(const RecordingCanvas& canvas, const TPrintManager& manager, int page) {
    QStringList result;
    for (const Op& op : canvas.ops(Op::Text)) {
        // Body cells are the non-bold texts of font height 48 drawn at the manager's left origin,
        // which gives exactly the first column of each row.
        if (op.page == page && op.font.height == 48 && !op.font.bold && op.x1 == manager.originX())
            result << op.text;
    }
    return result;
}

TEST(OverviewColumns, EachMapperFillsItsColumnsAndLeavesMissingDataEmpty) {
    const ClubShortType nord = club(1, QStringLiteral("Grundschule Nord"));
    AthleteType ida = athlete(QStringLiteral("Ida"), QStringLiteral("Ibsen"),
                              team(7, QStringLiteral("3a"), nord), nord);
    // Two bib numbers are joined with a comma as "12,13"; female prints as "w" and male as "m".
    ida.Bib = {12, 13};
    ida.YearOfBirth = 2016;
    ida.Gender = GenderType::FEMALE;
    AthleteType bare = athlete(QStringLiteral("Bo"), QStringLiteral("Bar"));
    bare.Gender = GenderType::MALE;
    const TAthleteColMapper athletes;
    EXPECT_EQ(athletes.getHeaders(),
              (QStringList{QStringLiteral("Vorname"), QStringLiteral("Name"), tr("%lcTeam%"),
                           QStringLiteral("Startnr."), QStringLiteral("Jahrgang"),
                           QStringLiteral("Geschlecht"), tr("%lcClub_us%")}));
    EXPECT_EQ(athletes.getRow(ida),
              (QStringList{QStringLiteral("Ida"), QStringLiteral("Ibsen"), QStringLiteral("3a"),
                           QStringLiteral("12,13"), QStringLiteral("2016"), QStringLiteral("w"),
                           QStringLiteral("Grundschule Nord")}));
    // An athlete without team, bib, year of birth or club gets empty cells in those columns, and
    // the columns stay in place.
    EXPECT_EQ(
        athletes.getRow(bare),
        (QStringList{
            QStringLiteral("Bo"), QStringLiteral("Bar"), {}, {}, {}, QStringLiteral("m"), {}}));

    const TTeamColMapper teams;
    EXPECT_EQ(teams.getHeaders(),
              (QStringList{tr("%lcTeam_joinedSubPrefix%name"), tr("%lcClub_bill%"),
                           tr("%lcAgeClass%"), QStringLiteral("Riege"), tr("#%lcAth_pl%")}));
    struct SquadCase {
        int squadId;
        std::optional<SquadInfoDataType> info;
        QString text;
    };
    // Squad id 0 prints nothing even if info were given; info without a name prints its number as
    // "3", and with a name prints "Rot (2)".
    const SquadCase squads[] = {
        {0, std::nullopt, {}},
        {4, SquadInfoDataType{3, {}}, QStringLiteral("3")},
        {4, SquadInfoDataType{2, QStringLiteral("Rot")}, QStringLiteral("Rot (2)")},
    };
    for (const SquadCase& c : squads) {
        TeamType t = team(7, QStringLiteral("3a"), nord, QStringLiteral("Klasse 3"));
        t.SquadID = c.squadId;
        t.SquadInfo = c.info;
        t.NoOfAthletes = 8;
        EXPECT_EQ(teams.getRow(t),
                  (QStringList{QStringLiteral("3a"), nord.Name, QStringLiteral("Klasse 3"), c.text,
                               QStringLiteral("8")}));
    }
    // A team without paying school or age class leaves those cells empty, and its athlete count
    // prints as "0".
    EXPECT_EQ(teams.getRow(team(8, QStringLiteral("4b"), std::nullopt)),
              (QStringList{QStringLiteral("4b"), {}, {}, {}, QStringLiteral("0")}));

    ClubType school;
    school.Name = QStringLiteral("Grundschule Nord");
    school.Comment = QStringLiteral("Zahlt bar");
    const TClubColMapper clubs;
    EXPECT_EQ(clubs.getHeaders(), (QStringList{tr("%lcClub%"), QStringLiteral("Bemerkung")}));
    EXPECT_EQ(clubs.getRow(school), (QStringList{school.Name, school.Comment}));
}

TEST(AthletesPerTeam, SortsByClubAndTeamAndGivesEveryTeamItsOwnBalancedPages) {
    const ClubShortType nord = club(1, QStringLiteral("Grundschule Nord"));
    // The lower-case "astrid" comes before "Grundschule" in the expected pages, so school names
    // are not ordered by plain character codes, where 'G' comes before 'a'.
    const ClubShortType lindgren = club(2, QStringLiteral("astrid-Lindgren-Schule"));
    const TeamType k3 = team(10, QStringLiteral("3a"), nord, QStringLiteral("Klasse 3"));
    const TeamType k4 = team(11, QStringLiteral("4a"), nord, QStringLiteral("Klasse 4"));
    const TeamType plain = team(12, QStringLiteral("Gäste"), nord);
    std::vector<AthleteType> rows;
    // The team of 25 comes first in the window's list, its pupils out of order.
    for (int i = 25; i >= 1; --i)
        rows.push_back(athlete(QStringLiteral("Kind%1").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')), k3));
    // Their own club is another school: the page goes by the team's paying school.
    rows.push_back(athlete(QStringLiteral("Vera"), QStringLiteral("Vier"), k4, lindgren));
    // Udo has no club of his own and Vera's club is another school, yet both land on the Klasse 4
    // page of Grundschule Nord, sorted Udo before Vera.
    rows.push_back(athlete(QStringLiteral("Udo"), QStringLiteral("Vier"), k4));
    rows.push_back(athlete(QStringLiteral("Gert"), QStringLiteral("Gast"), plain));
    // Pupils with a school but no team get a page per school headed " - Ohne Team".
    rows.push_back(athlete(QStringLiteral("Ben"), QStringLiteral("Nord"), std::nullopt, nord));
    rows.push_back(athlete(QStringLiteral("Cem"), QStringLiteral("Linde"), std::nullopt, lindgren));
    // Pupils with neither team nor school come first, on a page with only the title and the
    // no-team piece.
    rows.push_back(athlete(QStringLiteral("Ada"), QStringLiteral("Allein")));
    rows.push_back(athlete(QStringLiteral("Ole"), QStringLiteral("Ohne")));

    // The page height leaves room for exactly 20 body rows, so the 25 pupils of 3a need two pages.
    RecordingCanvas canvas(2970, kTwentyRowsPage);
    TPrintManager manager(canvas, AthleteListPrint::perTeamJobTitle());
    AthleteListPrint::printPerTeam(manager, rows);

    const QString title = tr("%lcAth_joinedSubPrefix%übersicht");
    const QString noTeam = QStringLiteral(" - ") + tr("Ohne %lcTeam%");
    struct Page {
        QStringList header;      // the pieces of the page header at title height
        QStringList givenNames;  // the rows, in order
    };
    QStringList k3first, k3second;
    // The 25 rows are split as 13 and 12 instead of 20 and 5.
    for (int i = 1; i <= 13; ++i)
        k3first << QStringLiteral("Kind%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 14; i <= 25; ++i)
        k3second << QStringLiteral("Kind%1").arg(i, 2, 10, QLatin1Char('0'));
    // The order is: pupils without team (no school, then by school), then teams, with Gäste (no
    // age class, header without that piece) before Klasse 3 and Klasse 4.
    const QList<Page> expected = {
        {{title, noTeam}, {QStringLiteral("Ada"), QStringLiteral("Ole")}},
        {{title, QStringLiteral(" - astrid-Lindgren-Schule"), noTeam}, {QStringLiteral("Cem")}},
        {{title, QStringLiteral(" - Grundschule Nord"), noTeam}, {QStringLiteral("Ben")}},
        {{title, QStringLiteral(" - Grundschule Nord"), QStringLiteral(" - Gäste")},
         {QStringLiteral("Gert")}},
        {{title, QStringLiteral(" - Klasse 3"), QStringLiteral(" - Grundschule Nord"),
          QStringLiteral(" - 3a")},
         k3first},
        {{title, QStringLiteral(" - Klasse 3"), QStringLiteral(" - Grundschule Nord"),
          QStringLiteral(" - 3a")},
         k3second},
        {{title, QStringLiteral(" - Klasse 4"), QStringLiteral(" - Grundschule Nord"),
          QStringLiteral(" - 4a")},
         {QStringLiteral("Udo"), QStringLiteral("Vera")}},
    };
    ASSERT_EQ(canvas.pageCount(), expected.size());
    for (int page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(texts(canvas, page, 45), expected[page].header);
        EXPECT_EQ(firstCells(canvas, manager, page), expected[page].givenNames);
        // The footer is written at font height 40, possibly in several pieces, so the texts are
        // joined before looking for the page number, such as ", Seite 5/7)".
        EXPECT_TRUE(
            texts(canvas, page, 40)
                .join(QString())
                .contains(QStringLiteral(", Seite %1/%2)").arg(page + 1).arg(expected.size())));
    }
}

// None of these prints sorts: Zoe stays before Anna, 4b before 3a, and Zweite before Erste Schule.
TEST(Overviews, TitlesAndCaptionHeadersKeepTheListOrder) {
    std::vector<AthleteType> athletes{athlete(QStringLiteral("Zoe"), QStringLiteral("Zett")),
                                      athlete(QStringLiteral("Anna"), QStringLiteral("Ahn"))};
    std::vector<TeamType> teams{team(2, QStringLiteral("4b"), std::nullopt),
                                team(1, QStringLiteral("3a"), std::nullopt)};
    ClubType second, first;
    second.Name = QStringLiteral("Zweite Schule");
    first.Name = QStringLiteral("Erste Schule");
    std::vector<ClubType> clubs{second, first};

    struct Case {
        QString jobTitle;
        QString expectedJobTitle;
        std::function<void(TPrintManager&)> print;
        QStringList header;  // at title height 45
        QStringList rows;    // the first cell of each row
    };
    // The job title and the page header can differ: the team job title reads "-Riegen-Übersicht"
    // where the header reads "/Riegen-Übersicht", and the school job title uses the _safe
    // placeholder.
    const Case cases[] = {
        {AthleteListPrint::jobTitle(),
         QStringLiteral("Teilnehmendenübersicht"),
         [&](TPrintManager& m) { AthleteListPrint::print(m, athletes, QStringLiteral("WK 3")); },
         {tr("%lcAth_joinedSubPrefix%übersicht"), QStringLiteral(" - WK 3")},
         {QStringLiteral("Zoe"), QStringLiteral("Anna")}},
        {TeamListPrint::jobTitle(),
         tr("%lcTeam_joinedSubPrefix%-Riegen-Übersicht"),
         [&](TPrintManager& m) { TeamListPrint::print(m, teams, QString()); },
         {tr("%lcTeam%/Riegen-Übersicht")},
         {QStringLiteral("4b"), QStringLiteral("3a")}},
        {ClubListPrint::jobTitle(),
         tr("%lcClub_joinedSubPrefix_safe%übersicht"),
         [&](TPrintManager& m) { ClubListPrint::print(m, clubs); },
         {tr("%lcClub_joinedSubPrefix%übersicht")},
         {QStringLiteral("Zweite Schule"), QStringLiteral("Erste Schule")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedJobTitle.toStdString());
        EXPECT_EQ(c.jobTitle, c.expectedJobTitle);
        // A page of 2100 holds these short lists on one page.
        RecordingCanvas canvas(2970, 2100);
        TPrintManager manager(canvas, c.jobTitle);
        c.print(manager);
        ASSERT_EQ(canvas.pageCount(), 1);
        EXPECT_EQ(texts(canvas, 0, 45), c.header);
        EXPECT_EQ(firstCells(canvas, manager, 0), c.rows);
    }
}

TEST(Overviews, AnEmptyListPrintsNoPage) {
    RecordingCanvas canvas(2970, 2100);
    TPrintManager manager(canvas, AthleteListPrint::perTeamJobTitle());
    AthleteListPrint::printPerTeam(manager, {});
    // An empty list starts no page and draws no text, not even a header.
    EXPECT_EQ(manager.pagesPrinted(), 0);
    EXPECT_TRUE(canvas.ops(Op::Text).isEmpty());
}

}  // namespace
}  // namespace plj::client
