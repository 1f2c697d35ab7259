// Sessions, transactions and durability of the real server, through the protocol proxies.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <future>
#include <vector>

#include "ServerProcess.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.output().toStdString(); }
    ServerProcess server;
};

}  // namespace

TEST_F(TransactionTest, WritesAreInvisibleToOthersUntilCommitAndGoneAfterRollback) {
    TestClient a(server.baseUrl());
    TestClient b(server.baseUrl());

    a.begin();
    a.create(QStringLiteral("Kreissportfest"));
    EXPECT_TRUE(a.competitionNames().contains(QStringLiteral("Kreissportfest")))
        << "own writes are visible";
    EXPECT_FALSE(b.competitionNames().contains(QStringLiteral("Kreissportfest")));
    a.rollback();
    a.transactional = false;
    EXPECT_FALSE(b.competitionNames().contains(QStringLiteral("Kreissportfest")));
    EXPECT_TRUE(a.header().transactionId().isEmpty()) << "rollback clears the transaction";

    a.begin();
    a.create(QStringLiteral("Kreissportfest"));
    a.commit();
    a.transactional = false;
    EXPECT_TRUE(b.competitionNames().contains(QStringLiteral("Kreissportfest")));
}

TEST_F(TransactionTest, AFaultingCallChangesNothingAndTheTransactionGoesOn) {
    TestClient a(server.baseUrl());
    a.begin();
    a.create(QStringLiteral("Sportfest A"));
    // Same name with surrounding blanks: refused with fault 2, and only that call is undone.
    EXPECT_EQ(faultId([&] { a.create(QStringLiteral("  Sportfest A ")); }), 2);
    EXPECT_EQ(faultId([&] { a.cms().removeCompetition(999999); }), 203);
    a.create(QStringLiteral("Sportfest B"));
    a.commit();
    a.transactional = false;

    TestClient b(server.baseUrl());
    const QStringList names = b.competitionNames();
    EXPECT_EQ(names.count(QStringLiteral("Sportfest A")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("Sportfest B")));
}

// A call that has written rows before it faults: its rows go with the fault, the rows of the
// transaction's other calls stay, and the commit keeps only those.
TEST_F(TransactionTest, ACallThatFaultsAfterWritingLeavesNoneOfItsRows) {
    TestClient a(server.baseUrl());
    const CompetitionType source = a.create(QStringLiteral("Vorlage"));
    const QString file = a.cms().exportCompetition(source.ID, false).XmlStream;
    QString broken = file;
    // The import writes the event and its objects, then meets a row pointing outside the file.
    broken.replace(QStringLiteral("</xmlCompetition>"),
                   QStringLiteral("<table name=\"global_parameter\"><row><owner_id t=\"i\">%1"
                                  "</owner_id><key>x</key><value t=\"r\">1</value></row></table>"
                                  "</xmlCompetition>")
                       .arg(source.ID + 100000));

    a.begin();
    a.create(QStringLiteral("Davor"));
    EXPECT_EQ(faultId([&] {
                  a.cms().importCompetition(QStringLiteral("Halb eingelesen"), QDate(), broken);
              }),
              222);
    a.create(QStringLiteral("Danach"));
    a.commit();
    a.transactional = false;

    TestClient b(server.baseUrl());
    const QStringList names = b.competitionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Davor")));
    EXPECT_TRUE(names.contains(QStringLiteral("Danach")));
    EXPECT_FALSE(names.contains(QStringLiteral("Halb eingelesen")));
}

TEST_F(TransactionTest, HeaderCarriesSessionAndTransaction) {
    TestClient a(server.baseUrl());
    a.drs().getCompetitions();
    const QString session = a.header().sessionId();
    EXPECT_FALSE(session.isEmpty()) << "every answer names a session";
    a.drs().getCompetitions();
    EXPECT_EQ(a.header().sessionId(), session) << "a known session is kept";

    a.begin();
    EXPECT_FALSE(a.header().transactionId().isEmpty());
    a.create(QStringLiteral("Mit Kopf"));
    a.commit();
    EXPECT_TRUE(a.header().transactionId().isEmpty());

    // The plain transport: no header at all, nil-marked and empty members.
    auto plain = GetDataRetrievalPortType(false, server.serviceUrl("DataRetrievalService"));
    EXPECT_TRUE(plain->getCompetitions().size() >= 1);
    auto plainCms =
        GetCompetitionManagementPortType(false, server.serviceUrl("CompetitionManagementService"));
    CompetitionInfoType info;
    info.Name = QStringLiteral("Ohne Kopf");
    EXPECT_GT(plainCms->createCompetition(info).Competition->ID, 1);

    // A transaction id of another session, or one that never existed, is refused.
    TestClient b(server.baseUrl());
    a.begin();
    b.drs().getCompetitions();
    b.header().setTransactionId(a.header().transactionId());
    b.transactional = true;
    EXPECT_EQ(faultId([&] { b.create(QStringLiteral("Fremd")); }), 202);
    b.header().setTransactionId(QStringLiteral("nie-vergeben"));
    EXPECT_EQ(faultId([&] { b.cms().commitTransaction(); }), 202);
    EXPECT_NO_THROW(b.cms().rollbackTransaction()) << "rollback without a transaction is harmless";
    a.rollback();
}

TEST_F(TransactionTest, ReadOnlyTransactionNeverWrites) {
    TestClient a(server.baseUrl());
    a.begin(true);
    EXPECT_EQ(faultId([&] { a.create(QStringLiteral("Verboten")); }), 204);
    EXPECT_NO_THROW(a.competitionNames());
    a.rollback();
    a.transactional = false;
    EXPECT_FALSE(a.competitionNames().contains(QStringLiteral("Verboten")));
}

TEST_F(TransactionTest, CommittedDataSurvivesAKilledServer) {
    {
        TestClient a(server.baseUrl());
        a.begin();
        a.create(QStringLiteral("Bleibt"));
        a.commit();
        a.transactional = false;
        a.begin();
        a.create(QStringLiteral("Geht verloren"));
        // no commit: the process dies with the transaction open
    }
    server.kill();
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient b(server.baseUrl());
    const QStringList names = b.competitionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Bleibt")));
    EXPECT_FALSE(names.contains(QStringLiteral("Geht verloren")));
}

TEST_F(TransactionTest, EightWritingSessionsAtOnceAllSucceed) {
    constexpr int kSessions = 8;
    std::vector<std::future<QString>> results;
    for (int i = 0; i < kSessions; ++i) {
        results.push_back(std::async(std::launch::async, [this, i]() -> QString {
            try {
                TestClient c(server.baseUrl());
                c.begin();
                const QString name = QStringLiteral("Staffel %1").arg(i);
                c.create(name);
                c.commit();
                return name;
            } catch (const SoapError& e) {
                return QStringLiteral("FEHLER: ") + e.message();
            }
        }));
    }
    TestClient check(server.baseUrl());
    QStringList made;
    for (auto& r : results)
        made << r.get();
    const QStringList names = check.competitionNames();
    for (const QString& name : made) {
        EXPECT_FALSE(name.startsWith(QStringLiteral("FEHLER"))) << name.toStdString();
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
}

TEST(AbandonedTransactionTest, IsRolledBackAfterTheIdleTimeAndStopsBlocking) {
    ServerProcess server({QStringLiteral("--transaction-idle-ms"), QStringLiteral("400")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient a(server.baseUrl());
    a.begin();
    a.create(QStringLiteral("Verwaist"));
    // A writer without a transaction waits for the abandoned one, then gets through.
    TestClient b(server.baseUrl());
    QElapsedTimer timer;
    timer.start();
    b.create(QStringLiteral("Danach"));
    EXPECT_LT(timer.elapsed(), 15000);
    // The abandoned transaction is gone: its commit fails instead of pretending success.
    EXPECT_EQ(faultId([&] { a.commit(); }), 202);
    const QStringList names = b.competitionNames();
    EXPECT_FALSE(names.contains(QStringLiteral("Verwaist")));
    EXPECT_TRUE(names.contains(QStringLiteral("Danach")));
}

// A writing transaction blocks every other writer, so it is given up much sooner than a
// read-only one: a client whose network dropped mid-command stops the others only briefly.
TEST(AbandonedTransactionTest, AWritingOneGoesSoonAReadOnlyOneStays) {
    ServerProcess server({QStringLiteral("--write-idle-ms"), QStringLiteral("300")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient reader(server.baseUrl());
    reader.begin(true);
    TestClient writer(server.baseUrl());
    writer.begin();
    writer.create(QStringLiteral("Verwaist"));

    TestClient other(server.baseUrl());
    QElapsedTimer timer;
    timer.start();
    other.create(QStringLiteral("Danach"));
    EXPECT_LT(timer.elapsed(), 5000) << "the abandoned writer was rolled back early";
    EXPECT_EQ(faultId([&] { writer.commit(); }), 202);

    QThread::msleep(600);
    EXPECT_NO_THROW(reader.competitionNames()) << "read-only transactions keep their idle time";
    EXPECT_NO_THROW(reader.rollback());
    const QStringList names = other.competitionNames();
    EXPECT_FALSE(names.contains(QStringLiteral("Verwaist")));
    EXPECT_TRUE(names.contains(QStringLiteral("Danach")));
}

// A writer that waits too long gets the busy fault; its answer keeps the caller's session, so
// the client's next try is still the same caller.
TEST(AbandonedTransactionTest, ABusyFaultAnswersWithTheCallersOwnSession) {
    ServerProcess server({QStringLiteral("--writer-wait-ms"), QStringLiteral("200")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient holder(server.baseUrl());
    holder.begin();
    holder.create(QStringLiteral("Hält die Sperre"));

    TestClient waiting(server.baseUrl());
    waiting.drs().getCompetitions();
    const QString session = waiting.header().sessionId();
    ASSERT_FALSE(session.isEmpty());
    EXPECT_EQ(faultId([&] { waiting.create(QStringLiteral("Wartet")); }), 209);
    EXPECT_EQ(waiting.header().sessionId(), session);
    EXPECT_EQ(faultId([&] { waiting.begin(); }), 209);
    EXPECT_EQ(waiting.header().sessionId(), session);

    holder.commit();
    holder.transactional = false;
    EXPECT_NO_THROW(waiting.create(QStringLiteral("Wartet")));
    EXPECT_EQ(waiting.header().sessionId(), session);
}
