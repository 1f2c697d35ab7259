/*
 * Checks the public live result page of the seeded demo event in headless Chromium. SetUp starts
 * the server with demo data, finds the event and its level, adds a long jump for that level, puts
 * it into a collection and publishes the event and the collection. The tests store results through
 * the test client and read the page only through the browser: table text, element counts, the
 * title and open dialogs. Each test skips itself when no browser can be started.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "ChromiumDriver.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"

// The live result pages in a real browser (headless Chromium) against the real server with
// the demo event: a table on the event's page, a committed result on the open page without a
// reload, and names that hold markup shown as text.
using namespace plj::ws;

namespace {

class LivePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<ServerProcess>(QStringList{QStringLiteral("--seed-demo")});
        ASSERT_TRUE(server->start()) << server->output().toStdString();
        client = std::make_unique<TestClient>(server->baseUrl());
        // The loop keeps the id of the last competition returned; setup fails below if there is
        // none.
        for (const CompetitionType& c : client->drs().getCompetitions())
            event = c.ID;
        ASSERT_NE(event, 0);
        // The level is found by its name; setup fails when the demo data has no such class.
        for (const AgeClassType& a : client->drs().getAgeClasses(event, std::nullopt)) {
            if (a.Name == QLatin1String("Klassenstufe 3"))
                level = a.AgeClassID;
        }
        ASSERT_NE(level, 0);
        pupils = client->drs().getAthletes(event, level, 0, 0, std::nullopt, std::nullopt, 0);
        // Results go only to pupils of this level, so the list must hold at least three of them.
        ASSERT_GE(pupils.size(), 3u);

        // A long jump of the level in a compilation, both published with the event.
        DisciplinInfoType info;
        info.Name = QStringLiteral("Weitsprung");
        info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ResultTableType{false, 3, QString()};
        info.AgeClassID = level;
        info.SquadAssignment = SquadAssignmentType::teamDistributed;
        jump = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
        // Results of this discipline are distances, which is what jumpResult stores.
        client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Distance"),
                                jump, false);
        collection =
            client->uis()
                .storeAggregatorCollection(
                    event, 0,
                    AggregatorCollectionInfoType{QStringLiteral("Weitsprung Stufe 3"), {jump}, {}})
                .newAggregatorCollection->Id;
        // Both the event and the collection are marked published before any page is opened.
        client->cms().setUiInfo(QStringLiteral("Comp_LivePublished"), QStringLiteral("true"), event,
                                false);
        client->cms().setUiInfo(QStringLiteral("Collection_LivePublished"), QStringLiteral("true"),
                                collection, false);
    }

    // Stores one distance in metres for the athlete in the long jump.
    void jumpResult(int athlete, double metres) {
        ResultType r;
        r.Type_ = ResultValueType::Distance;
        r.DistanceInMeter = metres;
        client->das().setResult(jump, 0, std::nullopt, athlete, 0, r, 1);
    }

    // The page's address on the server's port, with the event id as the last path element.
    QString page() const {
        return QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/live/event/%2")
            .arg(server->port())
            .arg(event);
    }

    // Text of the first table under #tables, empty when the find fails.
    QString tableText() { return browser.text(browser.find(QStringLiteral("#tables table"))); }

    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TestClient> client;
    ChromiumDriver browser;
    int event = 0;
    int level = 0;
    int jump = 0;
    int collection = 0;
    std::vector<AthleteType> pupils;
};

TEST_F(LivePagesTest, ACommittedResultAppearsOnTheOpenPageWithoutReload) {
    QString why;
    if (!browser.start(&why))
        GTEST_SKIP() << "No browser on this machine, the real-browser test is skipped: "
                     << why.toStdString();
    const AthleteType& first = pupils[0];
    const AthleteType& second = pupils[1];
    // Only the first pupil has a result when the page loads, so the second must not be in the
    // table yet.
    jumpResult(first.AthleteID, 2.45);

    ASSERT_TRUE(browser.navigate(page())) << browser.lastError().toStdString();
    ASSERT_TRUE(waitFor([&] { return browser.count(QStringLiteral("#tables table")) == 1; }, 20000))
        << browser.lastError().toStdString();
    // 2.45 metres is shown as 2,45, with a decimal comma.
    ASSERT_TRUE(waitFor([&] { return tableText().contains(QStringLiteral("2,45")); }, 20000))
        << tableText().toStdString();
    EXPECT_TRUE(tableText().contains(first.Name->surName));
    EXPECT_FALSE(tableText().contains(second.Name->surName));
    EXPECT_EQ(browser.text(browser.find(QStringLiteral("#title"))),
              QStringLiteral("Sportfest Musterschule"));
    // One caption and five column headers with scope=col.
    EXPECT_EQ(browser.count(QStringLiteral("#tables table caption")), 1);
    EXPECT_EQ(browser.count(QStringLiteral("#tables th[scope=col]")), 5);
    // The stream is open before the result is committed.
    ASSERT_TRUE(waitFor(
        [&] {
            return browser.text(browser.find(QStringLiteral("#live-status")))
                .startsWith(QStringLiteral("Aktualisiert"));
        },
        20000));
    // An element of this page load: after a reload its reference would be stale.
    const QString title = browser.find(QStringLiteral("#title"));

    // The second result is stored between begin and commit, so the page has one commit to show.
    client->begin();
    jumpResult(second.AthleteID, 3.15);
    client->commit();
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    // A functional deadline: the page shows the result within 2 s of the commit's answer.
    const bool shown = waitFor(
        [&] {
            // The elapsed check inside the predicate makes a match after 2000 ms count as a
            // failure even if waitFor still accepts it.
            return sinceCommit.elapsed() <= 2000 && tableText().contains(second.Name->surName) &&
                   tableText().contains(QStringLiteral("3,15"));
        },
        2000);
    EXPECT_TRUE(shown) << "after " << sinceCommit.elapsed() << " ms: " << tableText().toStdString();
    // Had the page loaded again, the saved title reference would be stale and the text call would
    // not return the title.
    EXPECT_EQ(browser.text(title), QStringLiteral("Sportfest Musterschule"))
        << "the page was loaded again: " << browser.lastError().toStdString();
}

TEST_F(LivePagesTest, ANameWithMarkupIsShownAsText) {
    QString why;
    if (!browser.start(&why))
        GTEST_SKIP() << "No browser on this machine, the real-browser test is skipped: "
                     << why.toStdString();
    // A first name holding markup that would open a dialog if the page inserted it as HTML.
    const QString markup = QStringLiteral("<img src=x onerror=alert(1)>");
    AthleteInfoDataType info;
    info.Name = AthleteNameType{markup, QStringLiteral("Tester")};
    const int id = client->das().addAthlete(info, 0, event, false, 0).Athlete->AthleteID;
    jumpResult(id, 2.8);

    ASSERT_TRUE(browser.navigate(page())) << browser.lastError().toStdString();
    ASSERT_TRUE(waitFor([&] { return tableText().contains(QStringLiteral("Tester")); }, 20000))
        << browser.lastError().toStdString();
    // No dialog and no img element, together with the literal text in the table, show that the
    // name was not parsed as markup.
    EXPECT_FALSE(browser.alertOpen());
    EXPECT_TRUE(tableText().contains(markup)) << tableText().toStdString();
    EXPECT_EQ(browser.count(QStringLiteral("#tables img")), 0);
    EXPECT_FALSE(browser.alertOpen());
}

}  // namespace
