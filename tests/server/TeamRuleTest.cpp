// The team rules of the age classes as the real server checks them: member count, members per
// gender, most male and most female members, with their encodings of "unlimited", for a whole
// event and for the teams taking part in given result providers.
#include <gtest/gtest.h>

#include <map>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class TeamRuleTest : public ServerTestSuite<TeamRuleTest> {};

// Creates the age class through createAgeClass with all five team limits as given, so the limits
// under test reach the server unchanged, and returns the stored class.
AgeClassType ageClass(TestClient& c, int event, const char* name, int min, int max, int perGender,
                      int maleLessThan, int femaleLessThan) {
    AgeClassInfoType info;
    info.Name = QString::fromUtf8(name);
    info.MinTeamMembers = min;
    info.MaxTeamMembers = max;
    info.MinMembersPerGender = perGender;
    info.MaleMembersLessThan = maleLessThan;
    info.FemaleMembersLessThan = femaleLessThan;
    return *c.cms().createAgeClass(info, event).AgeClass;
}

// A team of the age class with that many boys, girls and athletes without gender.
TeamType team(ParticipantBuilder& p, const char* name, int ageClassId, int boys, int girls,
              int unknown = 0) {
    // Athletes are named K0, K1, and so on, with the team's name as last name; first names repeat
    // across the genders of one team.
    const TeamType t = p.team(QString::fromUtf8(name), ageClassId);
    const auto add = [&](int n, GenderType g) {
        for (int i = 0; i < n; ++i)
            p.athlete(QStringLiteral("K%1").arg(i), QString::fromUtf8(name), {}, t.TeamID, g);
    };
    add(boys, GenderType::MALE);
    add(girls, GenderType::FEMALE);
    add(unknown, GenderType::NotSpecified);
    return t;
}

// The failed rules per team name, as "n" (member count), "g" (gender mix), "m" (male), "w".
std::map<QString, QString> failures(const checkParticipantConstraintsResponse& list) {
    std::map<QString, QString> out;
    for (const InvalidParticipantType& entry : list) {
        // Only teams are expected here; an entry for an athlete fails this check.
        EXPECT_FALSE(entry.FailedObject->Athlete);
        const FailedParticipantConstraintType& f = *entry.FailedConstraints;
        QString rules;
        // Letters are appended in the fixed order n, g, m, w, so a gender-mix plus a male
        // violation gives "gm", never "mg".
        rules += f.InvalidNoOfMembers ? "n" : "";
        rules += f.MixedGendersViolation ? "g" : "";
        rules += f.MaxMaleViolation ? "m" : "";
        rules += f.MaxFemaleViolation ? "w" : "";
        out[entry.FailedObject->Team->Name] = rules;
    }
    return out;
}

}  // namespace

TEST_F(TeamRuleTest, EveryTeamOfTheEventIsCheckedAgainstItsAgeClass) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mannschaftsregeln"));
    ParticipantBuilder p(e);
    // 3 to 5 members, at least one of each gender, at most 3 boys and 3 girls.
    const int mixed = ageClass(c, e.event(), "Gemischt", 3, 5, 1, 4, 4).AgeClassID;
    // No rule at all; a maximum below the minimum or of 0 means no upper bound.
    const int open = ageClass(c, e.event(), "Offen", 0, -1, 0, 0, 0).AgeClassID;
    // With minimum 4 and maximum 2 there is no upper bound: "Zehn" with 10 members passes, "Drei"
    // with 3 fails on count.
    const int noUpper = ageClass(c, e.event(), "Ab vier", 4, 2, 0, 0, 0).AgeClassID;
    const int zeroMax = ageClass(c, e.event(), "Ohne Obergrenze", 0, 0, 0, 0, 0).AgeClassID;

    // Against "Gemischt": 2 members is below 3 and 6 above 5 (n); 4 boys and no girl fail the mix
    // and reach the male limit of less than 4 (gm); 3 girls fail only the mix; 2 + 2 + 1 without
    // gender passes; an empty team fails count and mix.
    team(p, "Zu klein", mixed, 1, 1);
    team(p, "Zu groß", mixed, 3, 3);
    team(p, "Nur Jungen", mixed, 4, 0);
    team(p, "Nur Mädchen", mixed, 0, 3);
    team(p, "Passt", mixed, 2, 2, 1);
    team(p, "Leer", mixed, 0, 0);
    team(p, "Viele", open, 12, 0);
    team(p, "Zehn", noUpper, 5, 5);
    team(p, "Drei", noUpper, 3, 0);
    team(p, "Sieben", zeroMax, 7, 0);

    // An empty provider list with an event id checks every team of that event; teams without
    // violations are not listed.
    const auto list = c.drs().checkParticipantConstraints({}, e.event());
    const std::map<QString, QString> expected = {
        {QStringLiteral("Zu klein"), QStringLiteral("n")},
        {QStringLiteral("Zu groß"), QStringLiteral("n")},
        {QStringLiteral("Nur Jungen"), QStringLiteral("gm")},
        {QStringLiteral("Nur Mädchen"), QStringLiteral("g")},
        {QStringLiteral("Leer"), QStringLiteral("ng")},
        {QStringLiteral("Drei"), QStringLiteral("n")},
    };
    EXPECT_EQ(failures(list), expected);
    ASSERT_FALSE(list.empty());
    // The list is in name order, and "Drei" sorts before the other five failing names.
    EXPECT_EQ(list.front().FailedObject->Team->Name, QStringLiteral("Drei")) << "name order";
    for (const InvalidParticipantType& entry : list) {
        if (entry.FailedObject->Team->Name == QStringLiteral("Zu groß")) {
            // The reported team carries its member count, 3 + 3 = 6, and its age class with the
            // maximum of 5 it broke.
            EXPECT_EQ(entry.FailedObject->Team->NoOfAthletes, 6);
            EXPECT_EQ(entry.FailedObject->Team->AgeClass->MaxTeamMembers, 5);
        }
    }

    // Too many girls: the female limit counts like the male one.
    AgeClassInfoType girlsLimit = *c.drs().getAgeClassInfo(mixed, 0, 0).AgeClass;
    girlsLimit.FemaleMembersLessThan = 3;
    c.cms().modifyAgeClass(mixed, girlsLimit);
    EXPECT_EQ(
        failures(c.drs().checkParticipantConstraints({}, e.event()))[QStringLiteral("Nur Mädchen")],
        QStringLiteral("gw"));
    // An event id that does not exist gives 203.
    EXPECT_EQ(faultId([&] { c.drs().checkParticipantConstraints({}, 999999); }), 203);
}

TEST_F(TeamRuleTest, ForResultProvidersOnlyTheTeamsTakingPartAreChecked) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Regeln je Auswertung"));
    ParticipantBuilder p(e);
    // Minimum 4 with no upper bound: every team below has fewer than 4 members, so each fails on
    // count and only the providers decide which are listed.
    const int rules = ageClass(c, e.event(), "K4", 4, -1, 0, 0, 0).AgeClassID;
    const TeamType small1 = team(p, "4a", rules, 2, 0);
    const TeamType small2 = team(p, "4b", rules, 1, 1);
    team(p, "4c", rules, 0, 3);
    const DisciplinType relay =
        e.discipline(QStringLiteral("Staffel"), rules, {}, QStringLiteral("Default"), true);
    const DisciplinType sprint = e.pointsDiscipline(QStringLiteral("50 m"), rules);
    // 4a takes part in the relay as a team, 4b only through one athlete entered in the sprint, and
    // 4c in nothing.
    p.enter(relay.DisciplinID, small1.TeamID);
    p.enter(sprint.DisciplinID,
            c.drs()
                .getAthletes(e.event(), 0, small2.TeamID, 0, std::nullopt, std::nullopt, 0)
                .front()
                .AthleteID);
    // An evaluation built on the sprint alone, which the check below expects to reach 4b through
    // that athlete.
    const int total = e.aggregator(7, {sprint.DisciplinID}, {QStringLiteral("1")});

    // Event 0 with a provider list checks only the teams taking part in those providers.
    const auto names = [&](const IDTypes& providers) {
        std::vector<QString> out;
        for (const auto& entry : c.drs().checkParticipantConstraints(providers, 0))
            out.push_back(entry.FailedObject->Team->Name);
        return out;
    };
    EXPECT_EQ(names({relay.DisciplinID}), std::vector<QString>{QStringLiteral("4a")});
    EXPECT_EQ(names({sprint.DisciplinID}), std::vector<QString>{QStringLiteral("4b")})
        << "a single discipline: the teams of its athletes";
    EXPECT_EQ(names({total}), std::vector<QString>{QStringLiteral("4b")})
        << "through an evaluation";
    // Two providers give the union of their teams in name order; the whole event also lists 4c,
    // which takes part in nothing.
    EXPECT_EQ(names({sprint.DisciplinID, relay.DisciplinID}),
              (std::vector<QString>{QStringLiteral("4a"), QStringLiteral("4b")}));
    EXPECT_EQ(c.drs().checkParticipantConstraints({}, e.event()).size(), 3U);
    // An unknown provider id gives 13.
    EXPECT_EQ(faultId([&] { c.drs().checkParticipantConstraints({999999}, 0); }), 13);
}
