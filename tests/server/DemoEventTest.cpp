// The demo event that --seed-demo creates on a fresh database: its structure and pupils, and
// that starting again with the option adds nothing twice.
#include <gtest/gtest.h>

#include <set>

#include "ServerProcess.h"
#include "TestClient.h"

using namespace plj::ws;

TEST(DemoEventTest, ASeededServerHoldsTheDemoEventOnceWithItsPupils) {
    ServerProcess server({QStringLiteral("--seed-demo")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    const auto check = [&] {
        TestClient c(server.baseUrl());
        const auto events = c.drs().getCompetitions();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].Name, QStringLiteral("Sportfest Musterschule"));
        const int event = events[0].ID;
        EXPECT_EQ(c.drs().getAgeClasses(event, std::nullopt).size(), 3U);
        EXPECT_EQ(c.drs().getClubs(event).size(), 3U);
        const auto teams = c.drs().getTeams(event, 0, std::nullopt, 0);
        EXPECT_EQ(teams.size(), 5U);
        for (const TeamType& t : teams)
            EXPECT_TRUE(t.AgeClass && t.BillingClub) << t.Name.toStdString();

        const auto athletes = c.drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0);
        EXPECT_EQ(athletes.size(), 40U);
        std::set<int> bibs;
        std::set<GenderType> genders;
        for (const AthleteType& a : athletes) {
            EXPECT_TRUE(a.Team && a.Club);
            EXPECT_FALSE(a.Name->givenName.isEmpty() || a.Name->surName.isEmpty());
            EXPECT_GT(a.YearOfBirth, 2000);
            ASSERT_EQ(a.Bib.size(), 1U);
            bibs.insert(a.Bib[0]);
            genders.insert(a.Gender);
        }
        EXPECT_EQ(bibs.size(), athletes.size()) << "every pupil has a bib of its own";
        EXPECT_EQ(genders.size(), 2U);

        // One team is too small for its class level, so the team check has something to show.
        const auto invalid = c.drs().checkParticipantConstraints({}, event);
        ASSERT_EQ(invalid.size(), 1U);
        EXPECT_TRUE(invalid[0].FailedConstraints->InvalidNoOfMembers);
    };
    check();
    ASSERT_TRUE(server.restart()) << server.output().toStdString();
    check();
}
