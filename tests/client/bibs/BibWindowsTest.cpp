// Giving bibs to selected athletes in one writing transaction, and the list of conflicting bib
// results, against the real server.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "EventWindowFixture.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/bibs/TAssignBibForm.h"
#include "client/bibs/TBibAmbiguousWarningForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::test {
namespace {

// Each test opens a fresh event named Startnummern. Athletes are added directly on the server, and
// their bibs are read back from the server, not from the form.
class BibWindowsTest : public EventWindowFixture<BibWindowsTest> {
protected:
    void SetUp() override { openEvent(QStringLiteral("Startnummern")); }
    void TearDown() override { closeEvent(); }

    int athlete(const QString& given, std::vector<int> bibs = {}) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, QStringLiteral("Muster")};
        info.Bib = std::move(bibs);
        return client_->das().addAthlete(info, 0, event_, false, 0).Athlete->AthleteID;
    }
    std::vector<int> bibsOf(int athleteId) {
        return client_->drs().getAthleteInfo(athleteId, 0, 0, 0).Athlete->Bib;
    }
    // Only the first column of each error entry is read; it holds the message text that the tests
    // compare.
    QStringList errors() const {
        QStringList rows;
        for (int i = 0; i < errors_->listView()->topLevelItemCount(); ++i)
            rows << errors_->listView()->topLevelItem(i)->text(0);
        return rows;
    }
    // Clicks assign with the given first bib, then waits until the form is no longer busy, meaning
    // the server's answer has been handled.
    void assign(TAssignBibForm& form, const QString& first) {
        form.firstBibEdit()->setText(first);
        QTest::mouseClick(form.assignButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !form.busy(); }));
    }
};

// Willi holds bib 2 and Vera bib 7. Starting at 1, Xaver gets 1, Vera keeps 7, Yara skips the
// taken 2 and gets 3, and Zoe gets 4.
TEST_F(BibWindowsTest, FreeBibsGoToTheAthletesInOrderSkippingTakenOnes) {
    const int x = athlete(QStringLiteral("Xaver"));
    const int y = athlete(QStringLiteral("Yara"));
    const int z = athlete(QStringLiteral("Zoe"));
    athlete(QStringLiteral("Willi"), {2});
    const int v = athlete(QStringLiteral("Vera"), {7});
    TAssignBibForm form;
    form.ShowBibAssignDialog(1, {x, v, y, z});
    EXPECT_EQ(form.firstBibEdit()->text(), QStringLiteral("1"));
    assign(form, QStringLiteral("1"));
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(bibsOf(x), std::vector<int>{1});
    EXPECT_EQ(bibsOf(v), std::vector<int>{7}) << "an athlete with a bib keeps it";
    EXPECT_EQ(bibsOf(y), std::vector<int>{3});
    EXPECT_EQ(bibsOf(z), std::vector<int>{4});
    // After a successful assignment the form closes.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(BibWindowsTest, ABadFirstBibOrAFailingAthleteAssignsNothing) {
    const int x = athlete(QStringLiteral("Xaver"));
    TAssignBibForm form;
    // 999999 is the ID of no athlete, so the request fails on the second athlete, after Xaver.
    form.ShowBibAssignDialog(1, {x, 999999});
    // Each bad value is refused before any request is sent: the form never becomes busy, and each
    // value adds one error entry.
    for (const char* bad : {"0", "-3", "abc", ""}) {
        form.firstBibEdit()->setText(QLatin1String(bad));
        QTest::mouseClick(form.assignButton(), Qt::LeftButton);
        EXPECT_FALSE(form.busy()) << bad;
    }
    EXPECT_EQ(errors().size(), 4);
    EXPECT_EQ(errors().value(0),
              QStringLiteral("Ungültige erste Startnummer (ganze Zahl >=1 erwartet)"));
    EXPECT_TRUE(form.isVisible());

    // The unknown athlete ends the request; the bib already given to the first is undone.
    assign(form, QStringLiteral("10"));
    // The failed request adds the fifth error. Xaver's bib 10 is gone again because all the bibs
    // are given in one transaction, and the form stays open.
    EXPECT_EQ(errors().size(), 5);
    EXPECT_TRUE(bibsOf(x).empty());
    EXPECT_TRUE(form.isVisible());
}

// Tom has two bibs, and a distance is stored under each of them in the same long-jump discipline.
// checkAmbiguousBibResults reports this as one conflict, which the window shows as one row.
TEST_F(BibWindowsTest, ConflictingBibResultsAreListedPerParticipant) {
    ws::DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    info.ResultAssignment = ws::ResultAssignmentType::byBib;
    info.ResultTableType = ws::ResultTableType{false, 3, QString()};
    const ws::DisciplinType jump = *client_->cms().createDisciplin(info, event_).Disciplin;
    athlete(QStringLiteral("Tom"), {21, 22});
    const auto store = [&](int bib, double metres) {
        ws::ResultType r;
        r.Type_ = ws::ResultValueType::Distance;
        r.DistanceInMeter = metres;
        client_->das().setResult(jump.DisciplinID, bib, false, std::nullopt, 0, 0, r, 2);
    };
    store(21, 3.1);
    store(22, 3.4);

    TBibAmbiguousWarningForm form;
    // An empty list leaves the window hidden.
    form.showWarning({});
    EXPECT_FALSE(form.isVisible()) << "nothing to show";
    form.showWarning(client_->drs().checkAmbiguousBibResults({jump.DisciplinID}));
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.listView()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = form.listView()->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("Tom Muster"));
    EXPECT_EQ(row->text(2), QStringLiteral("21, 22"));
    // Distances are shown with a decimal comma, two decimals and an "m", joined in bib order.
    EXPECT_EQ(row->text(3), QStringLiteral("3,10m, 3,40m"));
    EXPECT_EQ(row->text(4), QStringLiteral("2"));
    EXPECT_EQ(row->text(5), CurrentCompetition::instance().name());
    // The discipline ID is kept as user data in the first column of the row.
    EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), jump.DisciplinID);
}

}  // namespace
}  // namespace plj::client::test
