// Athletes, teams and clubs of the real server: creation and changes, the look-ups by id,
// barcode and blank barcode, the list filters of the athlete and team windows, swapped names
// and the blank barcode ranges.
#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Fixture for these tests, which share the suite's server through server->baseUrl(). Only the
// blank barcode test starts a server process of its own, because it restarts it.
class AthleteTest : public ServerTestSuite<AthleteTest> {};

// Takes the vector by value and returns it sorted. The filter tests compare sets of ids this way,
// so the order in which the server lists them does not matter.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// Umlauts beside their base letters and case ignored, the same on both database engines
// (whose own orders put "Köhler" after "Krüger" and upper before lower case).
TEST_F(AthleteTest, NamesOfAthletesTeamsAndClubsComeInGermanOrder) {
    TestClient c(server->baseUrl());
    // Each test builds its own event, and every list below is asked for that event only. Athletes
    // left behind by other tests on the shared server therefore never show up in these
    // expectations.
    EventBuilder e(c, QStringLiteral("Namen sortieren"));
    ParticipantBuilder p(e);
    const AgeClassType m10 = e.ageClass(QStringLiteral("M10"));
    for (const QString& sur : {QStringLiteral("Krüger"), QStringLiteral("Köhler"),
                               QStringLiteral("König"), QStringLiteral("Koch")})
        p.athlete(QStringLiteral("Anna"), sur);
    for (const QString& given :
         {QStringLiteral("Özlem"), QStringLiteral("otto"), QStringLiteral("Oskar")})
        p.athlete(given, QStringLiteral("Schäfer"));
    for (const QString& name :
         {QStringLiteral("Bären"), QStringLiteral("Äskulap"), QStringLiteral("adler")})
        p.team(name, m10.AgeClassID);
    for (const QString& name : {QStringLiteral("Uhland-Schule"), QStringLiteral("Übersee-Schule"),
                                QStringLiteral("Schule am Ölberg")})
        p.club(name);

    QStringList athletes;
    // All filters are zero or nullopt here, so every athlete of the event comes back. Unlike the
    // filter test, the list is not sorted afterwards, because the server's order is what this test
    // checks.
    for (const AthleteType& a :
         c.drs().getAthletes(e.event(), 0, 0, 0, std::nullopt, std::nullopt, 0)) {
        ASSERT_TRUE(a.Name);
        athletes.append(a.Name->surName + QStringLiteral(", ") + a.Name->givenName);
    }
    // Umlauts count as their base letter: "Koch" comes before "Köhler" (c before h), and "König"
    // before "Krüger" (o before r). Case is ignored, so "Oskar" comes before "otto" (s before t),
    // and "Özlem" is last (z).
    EXPECT_EQ(athletes, (QStringList{"Koch, Anna", "Köhler, Anna", "König, Anna", "Krüger, Anna",
                                     "Schäfer, Oskar", "Schäfer, otto", "Schäfer, Özlem"}));
    QStringList teams;
    for (const TeamType& t : c.drs().getTeams(e.event(), 0, std::nullopt, 0))
        teams.append(t.Name);
    // "adler" comes first although it is lower case, and "Äskulap" sorts as "Askulap": "ad" before
    // "As" before "Ba".
    EXPECT_EQ(teams, (QStringList{"adler", "Äskulap", "Bären"}));
    QStringList clubs;
    for (const ClubType& club : c.drs().getClubs(e.event()))
        clubs.append(club.Name);
    // "Übersee-Schule" sorts as "Ubersee", so it comes before "Uhland-Schule" (b before h).
    // "Schule am Ölberg" comes before both.
    EXPECT_EQ(clubs, (QStringList{"Schule am Ölberg", "Übersee-Schule", "Uhland-Schule"}));
}

TEST_F(AthleteTest, AnAthleteIsStoredWithTeamClubAndBibsAndFoundByIdOrBarcode) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Athleten anlegen"));
    ParticipantBuilder p(e);
    const AgeClassType m10 = e.ageClass(QStringLiteral("M10"));
    // The name is given with surrounding blanks to show that the server trims club names when it
    // stores them.
    const ClubType school = p.club(QStringLiteral("  Grundschule Am Park "), QStringLiteral("Ost"));
    const TeamType team = p.team(QStringLiteral("Klasse 4a"), m10.AgeClassID, school.ClubId);
    EXPECT_EQ(school.Name, QStringLiteral("Grundschule Am Park"));

    // The bib 12 appears twice in the list. The stored athlete keeps it once, in the order first
    // given, and the names are trimmed like the club's.
    const AthleteInfoDataType info =
        ParticipantBuilder::info(QStringLiteral("  Lena "), QStringLiteral("Schäfer  "),
                                 {12, 7, 12}, GenderType::FEMALE, 2015);
    // The arguments are the info, team, event, a flag and the club. The warning tests pass true
    // for this flag to take a bib held by another athlete.
    const AthleteType lena =
        *c.das().addAthlete(info, team.TeamID, e.event(), false, school.ClubId).Athlete;
    EXPECT_GT(lena.AthleteID, 1);
    ASSERT_TRUE(lena.Name);
    EXPECT_EQ(lena.Name->givenName, QStringLiteral("Lena"));
    EXPECT_EQ(lena.Name->surName, QStringLiteral("Schäfer"));
    EXPECT_EQ(lena.Bib, (std::vector<int>{12, 7})) << "in the order given, each once";
    EXPECT_EQ(lena.Gender, GenderType::FEMALE);
    EXPECT_EQ(lena.YearOfBirth, 2015);
    ASSERT_TRUE(lena.Team && lena.Team->AgeClass && lena.Club);
    EXPECT_EQ(lena.Team->TeamID, team.TeamID);
    EXPECT_EQ(lena.Team->AgeClass->Name, QStringLiteral("M10"));
    // Lena is the first member of the team, so the team reported with her counts one athlete.
    EXPECT_EQ(lena.Team->NoOfAthletes, 1);
    EXPECT_EQ(lena.Club->ClubId, school.ClubId);
    // Athletes and teams share one barcode sequence: a number names exactly one of them.
    EXPECT_GT(lena.Barcode, 0);
    EXPECT_NE(lena.Barcode, team.Barcode);

    // An athlete without surname, team or club is accepted. The refusal of blank names in the
    // input test needs both names to be blank.
    const AthleteType tom = p.athlete(QStringLiteral("Tom"), QString());
    EXPECT_FALSE(tom.Team);
    EXPECT_FALSE(tom.Club);
    EXPECT_EQ(tom.Gender, GenderType::NotSpecified);

    // The arguments are athlete id, event, blank barcode and barcode. A look-up by id needs no
    // event, while the barcode look-ups below name the event.
    const auto byId = c.drs().getAthleteInfo(lena.AthleteID, 0, 0, 0);
    ASSERT_TRUE(byId.Athlete && byId.Competition);
    EXPECT_EQ(*byId.Athlete, lena);
    EXPECT_EQ(byId.Competition->ID, e.event());
    const auto byBarcode = c.drs().getAthleteInfo(0, e.event(), 0, tom.Barcode);
    ASSERT_TRUE(byBarcode.Athlete);
    EXPECT_EQ(byBarcode.Athlete->AthleteID, tom.AthleteID);
    const auto teamByBarcode = c.drs().getTeamInfo(0, e.event(), team.Barcode);
    ASSERT_TRUE(teamByBarcode.Team);
    EXPECT_EQ(teamByBarcode.Team->TeamID, team.TeamID);
    // BillingClub of the team is the club given when the team was added.
    EXPECT_EQ(teamByBarcode.Team->BillingClub->ClubId, school.ClubId);

    // A team's barcode is refused with the same fault 240 as an unknown athlete id.
    EXPECT_EQ(faultId([&] { c.drs().getAthleteInfo(0, e.event(), 0, team.Barcode); }), 240)
        << "a team's barcode names no athlete";
    EXPECT_EQ(faultId([&] { c.drs().getAthleteInfo(999999, 0, 0, 0); }), 240);
    // An athlete's id given as a team id is refused with fault 241, so the two kinds of id are not
    // interchangeable.
    EXPECT_EQ(faultId([&] { c.drs().getTeamInfo(lena.AthleteID, 0, 0); }), 241);
}

TEST_F(AthleteTest, AChangeWithoutInfoTouchesOnlyTeamAndClubAndBibsAreReplaced) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Athleten ändern"));
    ParticipantBuilder p(e);
    const AgeClassType w9 = e.ageClass(QStringLiteral("W9"));
    const TeamType a = p.team(QStringLiteral("3a"), w9.AgeClassID);
    const TeamType b = p.team(QStringLiteral("3b"), w9.AgeClassID);
    const ClubType club = p.club(QStringLiteral("Waldschule"));
    const AthleteType mia = p.athlete(QStringLiteral("Mia"), QStringLiteral("Wolf"), {3, 4},
                                      a.TeamID, GenderType::FEMALE);

    // The team window moves her; the club window gives her a club: names and bibs stay.
    p.modify(mia.AthleteID, std::nullopt, 0, b.TeamID);
    // The arguments are id, info, flags, team, team-remove flag, club and club-remove flag. With
    // no info, only the club given here changes.
    p.modify(mia.AthleteID, std::nullopt, 0, 0, false, club.ClubId);
    AthleteType now = p.find(mia.AthleteID);
    EXPECT_EQ(now.Team->TeamID, b.TeamID);
    EXPECT_EQ(now.Club->ClubId, club.ClubId);
    EXPECT_EQ(now.Name->givenName, QStringLiteral("Mia"));
    EXPECT_EQ(now.Bib, (std::vector<int>{3, 4}));
    EXPECT_EQ(now.Gender, GenderType::FEMALE);

    // Team and club ids 0 without their remove flags keep them; the info replaces the rest and
    // its bib list replaces the old one.
    p.modify(mia.AthleteID,
             ParticipantBuilder::info(QStringLiteral("Mia Sophie"), QStringLiteral("Wolf"), {9},
                                      GenderType::FEMALE, 2016),
             0);
    now = p.find(mia.AthleteID);
    EXPECT_EQ(now.Name->givenName, QStringLiteral("Mia Sophie"));
    EXPECT_EQ(now.Bib, (std::vector<int>{9}));
    EXPECT_EQ(now.YearOfBirth, 2016);
    EXPECT_EQ(now.Team->TeamID, b.TeamID);
    EXPECT_EQ(now.Club->ClubId, club.ClubId);
    // Mia is still the event's only athlete: changing her never creates a second one.
    EXPECT_EQ(p.athleteIds(0, 0, 0).size(), 1U);
    // Ben is added with flag false, which a bib of another athlete would refuse (fault 40 in the
    // warning tests). So bibs 3 and 4 no longer count as Mia's.
    EXPECT_EQ(p.athlete(QStringLiteral("Ben"), QString(), {3, 4}).Bib, (std::vector<int>{3, 4}))
        << "dropped bibs are free again";

    // The two remove flags clear team and club, though both ids passed are 0.
    p.modify(mia.AthleteID, std::nullopt, 0, 0, true, 0, true);
    now = p.find(mia.AthleteID);
    EXPECT_FALSE(now.Team);
    EXPECT_FALSE(now.Club);
    // The team she left now counts no athletes.
    EXPECT_EQ(c.drs().getTeamInfo(b.TeamID, 0, 0).Team->NoOfAthletes, 0);
}

TEST_F(AthleteTest, InvalidInputIsRefusedAndChangesNothing) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Eingaben prüfen"));
    EventBuilder other(c, QStringLiteral("Eingaben prüfen, andere"));
    ParticipantBuilder p(e);
    ParticipantBuilder q(other);
    const AgeClassType ac = e.ageClass(QStringLiteral("M11"));
    const TeamType foreignTeam =
        q.team(QStringLiteral("Fremd"), other.ageClass(QStringLiteral("M11")).AgeClassID);
    const ClubType foreignClub = q.club(QStringLiteral("Fremdschule"));
    // Issues blank barcodes 1 to 3 of this event. endID is the last one issued, which becomes the
    // holder's CustomBarcode below.
    const int issued = c.das().allocateBlancAthleteBarcode(e.event(), 3).Range->endID;
    const AthleteType holder = p.athlete(QStringLiteral("Anna"), QStringLiteral("Graf"));
    p.modify(holder.AthleteID,
             ParticipantBuilder::info(QStringLiteral("Anna"), QStringLiteral("Graf"), {},
                                      GenderType::FEMALE, 0, issued),
             0);
    // The event's own team is added while the refusals below use the other event's team.
    p.team(QStringLiteral("Eigene"), ac.AgeClassID);

    // One invalid input, tried once as a new athlete and once as a change of the holder. fault is
    // the id both calls should raise.
    struct Case {
        const char* what;
        AthleteInfoDataType info;
        int team = 0;
        int club = 0;
        int fault;
    };
    const auto name = [](const char* g, const char* s) {
        return ParticipantBuilder::info(QString::fromUtf8(g), QString::fromUtf8(s));
    };
    // Names of blanks only count as no names after trimming: fault 206, the same as no name
    // element at all.
    AthleteInfoDataType blanks = name("  ", " ");
    AthleteInfoDataType noName;
    AthleteInfoDataType yearLow = name("Max", "Kurz");
    yearLow.YearOfBirth = -1;
    AthleteInfoDataType yearHigh = name("Max", "Kurz");
    yearHigh.YearOfBirth = 10000;
    AthleteInfoDataType bibZero = name("Max", "Kurz");
    bibZero.Bib = {5, 0};
    AthleteInfoDataType bibNegative = name("Max", "Kurz");
    bibNegative.Bib = {-2};
    AthleteInfoDataType notIssued = name("Max", "Kurz");
    // One past the last issued number, so no range ever handed it out: fault 246. The next case
    // uses the holder's own number: fault 245.
    notIssued.CustomBarcode = issued + 1;
    AthleteInfoDataType taken = name("Max", "Kurz");
    taken.CustomBarcode = issued;
    const Case cases[] = {
        {"blank names", blanks, 0, 0, 206},
        {"no name element", noName, 0, 0, 206},
        {"year below 0", yearLow, 0, 0, 244},
        {"year above 9999", yearHigh, 0, 0, 244},
        {"bib 0", bibZero, 0, 0, 243},
        {"negative bib", bibNegative, 0, 0, 243},
        {"blank barcode never handed out", notIssued, 0, 0, 246},
        {"blank barcode of another athlete", taken, 0, 0, 245},
        {"team of another event", name("Max", "Kurz"), foreignTeam.TeamID, 0, 241},
        {"club of another event", name("Max", "Kurz"), 0, foreignClub.ClubId, 242},
    };
    // Every case must also leave the data as it was, which the checks after the loop rely on.
    for (const Case& k : cases) {
        EXPECT_EQ(faultId([&] { c.das().addAthlete(k.info, k.team, e.event(), false, k.club); }),
                  k.fault)
            << k.what;
        // Expected -1 where the call goes through. The holder may set her own blank barcode again,
        // so only the 245 case changes her.
        EXPECT_EQ(faultId([&] {
                      c.das().modifyAthlete(holder.AthleteID, k.info, false, k.team, false, false,
                                            false, false, false, false, k.club);
                  }),
                  k.fault == 245 ? -1 : k.fault)
            << k.what << " (change; the holder may keep her own blank barcode)";
    }
    // Only the holder is left, so none of the refused additions created an athlete.
    EXPECT_EQ(p.athleteIds(), std::vector<int>{holder.AthleteID});
    const AthleteType kept = p.find(holder.AthleteID);
    // The 245 case was the only change that went through, and it set surname "Kurz". The two
    // refused cases after it left that name alone.
    EXPECT_EQ(kept.Name->surName, QStringLiteral("Kurz")) << "the last (valid) change";
    // An unknown event id raises fault 203, as it does for clubs and blank barcode ranges.
    EXPECT_EQ(faultId([&] { c.das().addAthlete(name("A", "B"), 0, 999999, false, 0); }), 203);
    EXPECT_EQ(faultId([&] { c.das().addTeam(TeamInfoDataType{QStringLiteral("Ohne")}, 0, 0); }),
              220)
        << "a team needs an age class";
    EXPECT_EQ(
        faultId([&] { c.das().addTeam(TeamInfoDataType{QStringLiteral(" ")}, ac.AgeClassID, 0); }),
        206);
    EXPECT_EQ(faultId([&] {
                  c.das().addTeam(TeamInfoDataType{QStringLiteral("X")}, ac.AgeClassID,
                                  foreignClub.ClubId);
              }),
              242);
    // A default-constructed ClubInfoDataType carries no name and is refused like a blank team
    // name.
    EXPECT_EQ(faultId([&] { c.das().addClub(e.event(), ClubInfoDataType{}); }), 206);
}

TEST_F(AthleteTest, BlankBarcodesAreHandedOutInRangesThatNeverRepeat) {
    // A process of its own, because the test restarts the server and expects numbering to continue
    // across the restart.
    ServerProcess own;
    // On failure the server's output goes into the message.
    ASSERT_TRUE(own.start()) << own.output().toStdString();
    TestClient c(own.baseUrl());
    EventBuilder e(c, QStringLiteral("Blanko"));
    EventBuilder other(c, QStringLiteral("Blanko, andere"));
    ParticipantBuilder p(e);

    // Returns the first and last number of a new range of count blank barcodes for event.
    const auto range = [&](int event, int count) {
        const IntegerRangeType r = *c.das().allocateBlancAthleteBarcode(event, count).Range;
        return std::pair(r.startID, r.endID);
    };
    // A new event starts at 1. A second request continues after the last number: 3 numbers give
    // 1..3, then 1 gives 4..4.
    EXPECT_EQ(range(e.event(), 3), std::pair(1, 3));
    EXPECT_EQ(range(e.event(), 1), std::pair(4, 4));
    EXPECT_EQ(range(other.event(), 2), std::pair(1, 2)) << "numbers are per event";
    // A count of 0, a negative count and 1000000 are all refused with fault 247.
    for (int bad : {0, -5, 1000000})
        EXPECT_EQ(faultId([&] { range(e.event(), bad); }), 247) << bad;
    EXPECT_EQ(faultId([&] { range(999999, 1); }), 203);

    // A late registration gets a blank barcode; its athlete is found by it, and a number
    // nobody holds is fault 10.
    const AthleteType late =
        *c.das()
             .addAthlete(ParticipantBuilder::info(QStringLiteral("Jonas"), QStringLiteral("Neu"),
                                                  {}, GenderType::MALE, 2014, 4),
                         0, e.event(), false, 0)
             .Athlete;
    EXPECT_EQ(late.CustomBarcode, 4);
    // The third look-up argument is the blank barcode, so the athlete is found by 4.
    EXPECT_EQ(c.drs().getAthleteInfo(0, e.event(), 4, 0).Athlete->AthleteID, late.AthleteID);
    // Number 3 was issued but nobody holds it. The fault carries the number as its one parameter.
    const CallFault unknown = faultOf([&] { c.drs().getAthleteInfo(0, e.event(), 3, 0); });
    EXPECT_EQ(unknown.id, 10);
    EXPECT_EQ(unknown.parameters, std::vector<QString>{QStringLiteral("3")});
    // Number 4 is held in the first event only, so the other event does not find it.
    EXPECT_EQ(faultId([&] { c.drs().getAthleteInfo(0, other.event(), 4, 0); }), 10)
        << "the number of another event";

    // Neither a removal nor a restart hands a number out again.
    c.cms().removeAthlete(late.AthleteID, false);
    // The client below is made after the restart, since the server comes back on own.baseUrl().
    ASSERT_TRUE(own.restart()) << own.output().toStdString();
    TestClient after(own.baseUrl());
    const IntegerRangeType next = *after.das().allocateBlancAthleteBarcode(e.event(), 10).Range;
    // Numbers 1 to 4 were used. Neither removing the holder of 4 nor restarting frees any of them,
    // so 10 more numbers give 5..14.
    EXPECT_EQ(next.startID, 5);
    EXPECT_EQ(next.endID, 14);
}

TEST_F(AthleteTest, FiltersOfTheAthleteWindowCombine) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Filter"));
    ParticipantBuilder p(e);
    const AgeClassType m8 = e.ageClass(QStringLiteral("M8"));
    const AgeClassType w8 = e.ageClass(QStringLiteral("W8"));
    const TeamType boys1 = p.team(QStringLiteral("Jungen 1"), m8.AgeClassID);
    const TeamType boys2 = p.team(QStringLiteral("Jungen 2"), m8.AgeClassID);
    const TeamType girls = p.team(QStringLiteral("Mädchen"), w8.AgeClassID);
    const int paul =
        p.athlete(QStringLiteral("Paul"), QStringLiteral("Becker"), {1}, boys1.TeamID).AthleteID;
    const int emil =
        p.athlete(QStringLiteral("Emil"), QStringLiteral("Koch"), {2}, boys1.TeamID).AthleteID;
    const int noah =
        p.athlete(QStringLiteral("Noah"), QStringLiteral("Becker"), {}, boys2.TeamID).AthleteID;
    const int ida =
        p.athlete(QStringLiteral("Ida"), QStringLiteral("Lang"), {}, girls.TeamID).AthleteID;
    const int solo = p.athlete(QStringLiteral("Finn"), QStringLiteral("Ohne"), {7}).AthleteID;
    // Sprint belongs to age class M8. The trailing true makes the relay a team discipline, whose
    // list holds teams.
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"), m8.AgeClassID);
    const DisciplinType relay =
        e.discipline(QStringLiteral("Staffel"), m8.AgeClassID, {}, QStringLiteral("Default"), true);
    // Paul is entered in the sprint and the team boys2 in the relay. These are the entries the
    // discipline filters below leave out.
    p.enter(sprint.DisciplinID, paul);
    p.enter(relay.DisciplinID, boys2.TeamID);

    // athleteIds takes age class, team and discipline. Zero or left out means no filter on it.
    EXPECT_EQ(sorted(p.athleteIds()), sorted({paul, emil, noah, ida, solo}));
    // Age class filters by the athlete's team: Ida is in a W8 team, and Finn has no team, so
    // neither is listed.
    EXPECT_EQ(sorted(p.athleteIds(m8.AgeClassID)), sorted({paul, emil, noah}));
    EXPECT_EQ(sorted(p.athleteIds(0, boys1.TeamID)), sorted({paul, emil}));
    // Ida and Finn appear although the sprint is for M8. The discipline filter only drops those
    // already entered, and Paul is entered.
    EXPECT_EQ(sorted(p.athleteIds(0, 0, sprint.DisciplinID)), sorted({emil, noah, ida, solo}))
        << "the discipline filter lists who is not yet in its list";
    EXPECT_EQ(sorted(p.athleteIds(m8.AgeClassID, 0, sprint.DisciplinID)), sorted({emil, noah}));
    EXPECT_EQ(sorted(p.athleteIds(0, boys1.TeamID, sprint.DisciplinID)), std::vector<int>{emil});
    // Noah is left out because his team boys2 is entered in the relay.
    EXPECT_EQ(sorted(p.athleteIds(0, 0, relay.DisciplinID)), sorted({paul, emil, ida, solo}))
        << "a team discipline's list holds the members of its teams";
    // No W8 athlete is in the M8 team boys1, so the combined filter lists none.
    EXPECT_TRUE(p.athleteIds(w8.AgeClassID, boys1.TeamID).empty());

    // Bib and name searches, which other windows use to look athletes up: exact names,
    // surrounding blanks and (unless asked) letter case ignored.
    const auto search = [](const char* text, bool caseSensitive = false) {
        return StringSearchType{QString::fromUtf8(text), caseSensitive};
    };
    // Wraps getAthletes with bib, given name and surname searches. All other filters are zero, and
    // the result is sorted.
    const auto find = [&](int bib, std::optional<StringSearchType> given,
                          std::optional<StringSearchType> sur) {
        std::vector<int> out;
        for (const AthleteType& a : c.drs().getAthletes(e.event(), 0, 0, bib, given, sur, 0))
            out.push_back(a.AthleteID);
        return sorted(out);
    };
    EXPECT_EQ(find(2, std::nullopt, std::nullopt), std::vector<int>{emil});
    // " becker " matches both Beckers: the blanks are trimmed and case is ignored.
    EXPECT_EQ(find(0, std::nullopt, search(" becker ")), sorted({paul, noah}));
    EXPECT_EQ(find(0, search("Paul"), search("Becker")), std::vector<int>{paul});
    EXPECT_TRUE(find(0, std::nullopt, search("becker", true)).empty());
    EXPECT_TRUE(find(0, std::nullopt, search("Beck")).empty()) << "no partial hits";
    // An empty search text filters nothing, so all five athletes come back.
    EXPECT_EQ(find(0, search(""), std::nullopt).size(), 5U) << "empty text: no search";

    // The team window: age class and "not yet in the list" of a team discipline.
    const auto teams = [&](int ageClass, int discipline) {
        std::vector<int> out;
        for (const TeamType& t : c.drs().getTeams(e.event(), ageClass, std::nullopt, discipline))
            out.push_back(t.TeamID);
        return sorted(out);
    };
    EXPECT_EQ(teams(0, 0), sorted({boys1.TeamID, boys2.TeamID, girls.TeamID}));
    EXPECT_EQ(teams(m8.AgeClassID, 0), sorted({boys1.TeamID, boys2.TeamID}));
    // boys2 is already in the relay's list, so only boys1 is left among the M8 teams.
    EXPECT_EQ(teams(m8.AgeClassID, relay.DisciplinID), std::vector<int>{boys1.TeamID});
    const auto listed = c.drs().getTeams(e.event(), 0, std::nullopt, 0);
    // "Jungen 1" comes before "Jungen 2" and "Mädchen". It counts Paul and Emil.
    EXPECT_EQ(listed.front().Name, QStringLiteral("Jungen 1")) << "teams come in name order";
    EXPECT_EQ(listed.front().NoOfAthletes, 2);

    // Ids of another event are refused as missing.
    EventBuilder other(c, QStringLiteral("Filter, andere"));
    const AgeClassType foreign = other.ageClass(QStringLiteral("M8"));
    const DisciplinType foreignDiscipline = other.discipline(QStringLiteral("50 m"));
    // An age class of another event counts as missing (fault 220). A discipline of another event
    // raises fault 13, and an unknown team fault 241.
    EXPECT_EQ(faultId([&] { p.athleteIds(foreign.AgeClassID); }), 220);
    EXPECT_EQ(faultId([&] { p.athleteIds(0, 0, foreignDiscipline.DisciplinID); }), 13);
    EXPECT_EQ(faultId([&] { p.athleteIds(0, 999999); }), 241);
}

TEST_F(AthleteTest, SwappingNamesSwapsEachListedAthleteOnce) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Namen tauschen"));
    ParticipantBuilder p(e);
    // The arguments are given name, then surname, so the given name is "Müller" and the surname
    // "Hanna". The swap must turn them around.
    const int a = p.athlete(QStringLiteral("Müller"), QStringLiteral("Hanna")).AthleteID;
    const int b = p.athlete(QStringLiteral("Yildiz"), QStringLiteral("Elif")).AthleteID;
    const int untouched = p.athlete(QStringLiteral("Karl"), QStringLiteral("Braun")).AthleteID;
    // a is listed twice. Swapping it twice would undo the swap, and the checks show it was swapped
    // once.
    c.das().flipAthleteNames({a, b, a});
    EXPECT_EQ(*p.find(a).Name,
              (AthleteNameType{QStringLiteral("Hanna"), QStringLiteral("Müller")}));
    EXPECT_EQ(*p.find(b).Name, (AthleteNameType{QStringLiteral("Elif"), QStringLiteral("Yildiz")}));
    EXPECT_EQ(p.find(untouched).Name->givenName, QStringLiteral("Karl"));
    // 999999 is unknown, so the whole list is refused with fault 240, and b, listed before it,
    // keeps its names.
    EXPECT_EQ(faultId([&] { c.das().flipAthleteNames({b, 999999}); }), 240);
    EXPECT_EQ(p.find(b).Name->givenName, QStringLiteral("Elif")) << "a refused list swaps nothing";
}

TEST_F(AthleteTest, ClubsAreListedByName) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Vereine"));
    ParticipantBuilder p(e);
    ClubInfoDataType info;
    info.Name = QStringLiteral("Realschule Nord");
    info.Comment = QStringLiteral("Bus 12");
    // The billing address holds a CRLF line break, which comes back unchanged.
    info.BillingAddress = QStringLiteral("Nordweg 1\r\n12345 Musterstadt");
    const ClubType nord = *c.das().addClub(e.event(), info).Club;
    p.club(QStringLiteral("Gymnasium Süd"));
    const auto clubs = c.drs().getClubs(e.event());
    ASSERT_EQ(clubs.size(), 2U);
    // "Gymnasium Süd" comes before "Realschule Nord" although it was added later.
    EXPECT_EQ(clubs[0].Name, QStringLiteral("Gymnasium Süd"));
    // The listed club equals the one addClub returned, with its comment and billing address.
    EXPECT_EQ(clubs[1], nord);
    EXPECT_EQ(nord.BillingAddress, info.BillingAddress);
    EXPECT_EQ(faultId([&] { c.drs().getClubs(999999); }), 203);
}
