/*
 * Tests text helpers for the participant screens. AthleteListTexts turns an athlete into row
 * cells, builds the choice lists for the detail and filter boxes, and picks filter captions either
 * from the listed athletes or from the boxes. TeamMemberWarningRows turns invalid-participant
 * records into one warning row per broken team rule, with the rule's limits spelled out. The
 * builders ageClass, team and invalidTeam fill only the fields these tests rely on.
 */
#include "client/participants/AthleteListTexts.h"
#include "client/participants/TeamMemberWarningRows.h"
#include "client/results/BarcodeTexts.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

using namespace plj::ws;

AgeClassType ageClass(int id, const QString& name) {
    AgeClassType a;
    a.AgeClassID = id;
    a.Name = name;
    return a;
}

// The age class is optional; the choice test expects a team without one to be shown by its name
// alone, with no bracketed age class.
TeamType team(int id, const QString& name, std::optional<AgeClassType> ageClass = std::nullopt) {
    TeamType t;
    t.TeamID = id;
    t.Name = name;
    t.AgeClass = std::move(ageClass);
    return t;
}

// The first expectation fixes the full cell order for one athlete. The second part checks single
// columns by their named index after removing the team and adding a club: no team gives an empty
// team cell, and an unspecified gender gives an empty gender cell.
TEST(AthleteListTextsTest, RowShowsEveryColumnAsTheListDoes) {
    AthleteType a;
    a.AthleteID = -42;
    a.Name = AthleteNameType{QStringLiteral("Anna"), QStringLiteral("Muster")};
    a.Bib = {3, 17};
    a.YearOfBirth = 0;
    a.Gender = GenderType::FEMALE;
    a.Barcode = 77;
    a.Team = team(1, QStringLiteral("5a"), ageClass(2, QStringLiteral("WK IV")));
    EXPECT_EQ(AthleteListTexts::rowTexts(a),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("Muster"), QStringLiteral("5a"),
                           QStringLiteral("3,17"), QString(), QStringLiteral("w"),
                           QStringLiteral("-"), QStringLiteral("42"),
                           QLatin1Char('!') + encodeAthleteBarcode(77) + QLatin1Char('!')}));
    a.Team.reset();
    a.Club = ClubShortType{};
    a.Club->Name = QStringLiteral("Grundschule");
    a.YearOfBirth = 2014;
    a.Gender = GenderType::NotSpecified;
    const QStringList cells = AthleteListTexts::rowTexts(a);
    EXPECT_EQ(cells[AthleteListTexts::colTeam], QString());
    EXPECT_EQ(cells[AthleteListTexts::colYear], QStringLiteral("2014"));
    EXPECT_EQ(cells[AthleteListTexts::colGender], QString());
    EXPECT_EQ(cells[AthleteListTexts::colClub], QStringLiteral("Grundschule"));
}

// The team and club lists start with an id 0 "Ohne" entry, and the filter lists start with an id 0
// "Kein Filter" entry. Teams with an age class get its name in brackets. Disciplines are offered
// when they have no result table type or one whose first flag is false, so only the relay (flag
// true) is left out.
TEST(AthleteListTextsTest, ChoicesStartWithTheirNoneItemAndOfferSingleDisciplinesOnly) {
    DisciplinType single;
    single.DisciplinID = 10;
    single.FullName = QStringLiteral("Weitsprung WK IV");
    DisciplinType untyped;  // without a result table: not a team table either
    untyped.DisciplinID = 11;
    untyped.FullName = QStringLiteral("Ballwurf");
    DisciplinType relay;
    relay.DisciplinID = 12;
    relay.FullName = QStringLiteral("Staffel");
    relay.ResultTableType = ResultTableType{true, 1, QString()};
    single.ResultTableType = ResultTableType{false, 3, QString()};
    ClubType club;
    club.ClubId = 30;
    club.Name = QStringLiteral("Grundschule");

    const AthleteChoices c = AthleteListTexts::choices(
        {team(1, QStringLiteral("5a"), ageClass(2, QStringLiteral("WK IV"))),
         team(3, QStringLiteral("Gäste"))},
        {club}, {ageClass(2, QStringLiteral("WK IV"))}, {single, untyped, relay});
    EXPECT_EQ(c.detailTeams, (ChoiceItems{{0, QStringLiteral("Ohne %lcTeam%")},
                                          {1, QStringLiteral("5a (WK IV)")},
                                          {3, QStringLiteral("Gäste")}}));
    EXPECT_EQ(c.filterTeams.front(), (ChoiceItem{0, QStringLiteral("Kein Filter")}));
    EXPECT_EQ(c.clubs, (ChoiceItems{{0, QStringLiteral("Ohne %lcClub_us%")},
                                    {30, QStringLiteral("Grundschule")}}));
    EXPECT_EQ(c.ageClassFilter,
              (ChoiceItems{{0, QStringLiteral("Kein Filter")}, {2, QStringLiteral("WK IV")}}));
    EXPECT_EQ(c.disciplineFilter, (ChoiceItems{{0, QStringLiteral("Kein Filter")},
                                               {10, QStringLiteral("Weitsprung WK IV")},
                                               {11, QStringLiteral("Ballwurf")}}));
    // offeredOrNone returns the id when it is among the items and otherwise 0, the none entry.
    EXPECT_EQ(AthleteListTexts::offeredOrNone(c.detailTeams, 3), 3);
    EXPECT_EQ(AthleteListTexts::offeredOrNone(c.detailTeams, 99), 0);
}

// When a listed athlete matches age class 2 and team 1, the athlete's names are used and the box
// texts are ignored. The discipline text is passed through as given. With no athletes the box
// texts are used, and nonEmpty drops the empty discipline text.
TEST(AthleteListTextsTest, FilterTextsComeFromTheListedAthletesElseFromTheBoxes) {
    AthleteType a;
    a.Team = team(1, QStringLiteral("5a"), ageClass(2, QStringLiteral("WK IV")));
    const AthleteFilterTexts found =
        AthleteListTexts::filterTexts({a}, 2, QStringLiteral("box age class"), 1,
                                      QStringLiteral("box team"), 10, QStringLiteral("Weitsprung"));
    EXPECT_EQ(found.ageClass, QStringLiteral("WK IV"));
    EXPECT_EQ(found.team, QStringLiteral("5a (WK IV)"));
    EXPECT_EQ(found.discipline, QStringLiteral("Weitsprung"));

    const AthleteFilterTexts none = AthleteListTexts::filterTexts(
        {}, 2, QStringLiteral("WK III"), 4, QStringLiteral("6b (WK III)"), 0, QString());
    EXPECT_EQ(none.nonEmpty(),
              (QStringList{QStringLiteral("WK III"), QStringLiteral("6b (WK III)")}));
}

InvalidParticipantType invalidTeam(const TeamType& t, bool count, bool mix, bool female,
                                   bool male) {
    InvalidParticipantType p;
    // The order differs: invalidTeam takes female before male, but the constraint is built with
    // male before female.
    p.FailedConstraints = FailedParticipantConstraintType{count, mix, male, female};
    p.FailedObject = FailedObjectType{std::nullopt, t};
    return p;
}

// Rows follow the flag order count, mix, female, male. A "less than" limit becomes a maximum one
// lower: FemaleMembersLessThan 3 shows as "max. 2 w" and MaleMembersLessThan 5 as "max. 4 m". Only
// the count row carries 9 members and the 4 and 8 limits.
TEST(TeamMemberWarningRowsTest, OneRowPerBrokenRuleWithTheRuleTexts) {
    AgeClassType rules = ageClass(2, QStringLiteral("WK IV"));
    rules.MinTeamMembers = 4;
    rules.MaxTeamMembers = 8;
    rules.MinMembersPerGender = 2;
    rules.FemaleMembersLessThan = 3;
    rules.MaleMembersLessThan = 5;
    TeamType mixed = team(1, QStringLiteral("5a"), rules);
    mixed.NoOfAthletes = 9;

    const QList<TeamMemberWarningRow> rows =
        TeamMemberWarningRows::rows({invalidTeam(mixed, true, true, true, true)});
    ASSERT_EQ(rows.size(), 4);
    const QString members = QStringLiteral("Anzahl %lcTeam_joinedSubPrefix%mitglieder");
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("5a"), members, QStringLiteral("9"),
                                          QStringLiteral("WK IV"), QStringLiteral("4"),
                                          QStringLiteral("8"), QString()}));
    EXPECT_EQ(rows[1].cells[1], QStringLiteral("Geschlechtermischung"));
    EXPECT_EQ(rows[1].cells[6], QStringLiteral("min. 2"));
    EXPECT_EQ(rows[2].cells[1], QStringLiteral("Zu viele weibliche %lcAth_pl%"));
    EXPECT_EQ(rows[2].cells[6], QStringLiteral("max. 2 w"));
    EXPECT_EQ(rows[3].cells[1], QStringLiteral("Zu viele männliche %lcAth_pl%"));
    EXPECT_EQ(rows[3].cells[6], QStringLiteral("max. 4 m"));
    for (const TeamMemberWarningRow& row : rows) {
        EXPECT_EQ(row.teamId, 1);
        EXPECT_EQ(row.cells.size(), TeamMemberWarningRows::columnCaptions().size());
    }
    // Member figures only on the member-count row.
    EXPECT_EQ(rows[1].cells[2], QString());
    EXPECT_EQ(rows[1].cells[5], QString());
}

// A maximum below zero, a maximum below the minimum (3 below 4), or both limits zero show
// "unbegr.", while 2/2 shows 2. Gender limits of -1 and 0, with the age class's other fields left
// at their defaults, make every row's last cell read "unbeschr.".
TEST(TeamMemberWarningRowsTest, UnlimitedRulesAreSaidSo) {
    struct Case {
        int min, max;
        const char* shown;
    };
    for (const Case& c :
         {Case{4, -1, "unbegr."}, Case{4, 3, "unbegr."}, Case{0, 0, "unbegr."}, Case{2, 2, "2"}}) {
        AgeClassType rules = ageClass(2, QStringLiteral("WK IV"));
        rules.MinTeamMembers = c.min;
        rules.MaxTeamMembers = c.max;
        const QList<TeamMemberWarningRow> rows = TeamMemberWarningRows::rows(
            {invalidTeam(team(1, QStringLiteral("5a"), rules), true, false, false, false)});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].cells[5], QString::fromUtf8(c.shown)) << c.min << "/" << c.max;
    }
    AgeClassType open = ageClass(2, QStringLiteral("WK IV"));
    open.FemaleMembersLessThan = -1;
    open.MaleMembersLessThan = 0;
    const QList<TeamMemberWarningRow> rows = TeamMemberWarningRows::rows(
        {invalidTeam(team(1, QStringLiteral("5a"), open), false, true, true, true)});
    ASSERT_EQ(rows.size(), 3);
    for (const TeamMemberWarningRow& row : rows)
        EXPECT_EQ(row.cells[6], QStringLiteral("unbeschr."));
}

// A failed object holding an athlete instead of a team yields no row, even with the count flag
// set.
TEST(TeamMemberWarningRowsTest, AthleteEntriesAreNotListed) {
    InvalidParticipantType athlete;
    athlete.FailedConstraints = FailedParticipantConstraintType{true, false, false, false};
    athlete.FailedObject = FailedObjectType{AthleteType{}, std::nullopt};
    EXPECT_TRUE(TeamMemberWarningRows::rows({athlete}).isEmpty());
}

}  // namespace
}  // namespace plj::client
