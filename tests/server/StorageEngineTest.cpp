// The storage engines under the server: concurrent writers, a database connection that is cut,
// and databases the server must refuse to start on. Runs on SQLite and (as pg.*) on PostgreSQL.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <vector>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabase.h"
#include "protocol/PljFault.h"
#include "protocol/SoapError.h"
#include "server/storage/Database.h"
#include "server/storage/DatabaseError.h"
#include "server/storage/PostgresStatement.h"
#include "server/storage/Schema.h"

using namespace plj::ws;
using plj::server::Database;

namespace {

class StorageEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.output().toStdString(); }
    ServerProcess server;
};

// What one writing session did: transactions committed by kind, and every failure seen.
struct WriterTally {
    int athletes = 0;
    int results = 0;
    int busy = 0;
    QStringList errors;
};

}  // namespace

// Eight sessions write at once, each in a loop of its own transactions (begin, addAthlete or
// setResult, commit). Every commit that was answered is on the server, nothing else is, and no
// session sees any failure but the one for a busy server.
TEST_F(StorageEngineTest, EightWritingSessionsInALoopLoseNoCommit) {
    constexpr int kSessions = 8;
    constexpr int kRounds = 12;
    TestClient setup(server.baseUrl());
    EventBuilder event(setup, QStringLiteral("Gleichzeitig"));
    ParticipantBuilder people(event);
    const int discipline =
        event
            .discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"),
                        QStringLiteral("Default"), false, kRounds)
            .DisciplinID;
    std::vector<int> jumpers;
    for (int s = 0; s < kSessions; ++s)
        jumpers.push_back(people.athlete(QStringLiteral("Springer"), QString::number(s)).AthleteID);

    std::vector<std::future<WriterTally>> sessions;
    for (int s = 0; s < kSessions; ++s) {
        sessions.push_back(std::async(std::launch::async, [&, s] {
            WriterTally tally;
            TestClient c(server.baseUrl());
            for (int round = 0; round < kRounds; ++round) {
                const bool addsAthlete = round % 2 == 0;
                try {
                    c.begin();
                    if (addsAthlete) {
                        c.das().addAthlete(
                            ParticipantBuilder::info(QStringLiteral("S%1").arg(s),
                                                     QStringLiteral("R%1").arg(round)),
                            0, event.event(), false, 0);
                    } else {
                        c.das().setResult(discipline, 0, std::nullopt, jumpers[std::size_t(s)], 0,
                                          ParticipantBuilder::distance(2.0 + round / 10.0),
                                          round / 2 + 1);
                    }
                    c.commit();
                    ++(addsAthlete ? tally.athletes : tally.results);
                } catch (const PljFault& f) {
                    if (f.exceptionId() == 209) {
                        ++tally.busy;
                    } else {
                        tally.errors
                            << QStringLiteral("%1: %2").arg(f.exceptionId()).arg(f.message());
                    }
                    c.transactional = false;
                    c.rollback();
                } catch (const SoapError& e) {
                    tally.errors << e.message();
                    c.transactional = false;
                }
                c.transactional = false;
            }
            return tally;
        }));
    }
    int athletes = 0;
    int results = 0;
    for (auto& f : sessions) {
        const WriterTally t = f.get();
        EXPECT_TRUE(t.errors.isEmpty()) << t.errors.join(QLatin1Char('\n')).toStdString();
        athletes += t.athletes;
        results += t.results;
    }
    EXPECT_GT(athletes + results, 0);
    EXPECT_EQ(int(people.athleteIds().size()), kSessions + athletes);
    EXPECT_EQ(int(people.results(discipline).size()), results);
}

// On PostgreSQL the database server can go away under a running transaction: the next call of
// that transaction gets a fault, the transaction is gone with everything it wrote, and the
// server goes on with new connections.
TEST_F(StorageEngineTest, ALostDatabaseConnectionEndsTheTransactionAndTheServerReconnects) {
    if (!TestDatabase::postgresRequested())
        GTEST_SKIP() << "only a connection to a database server can be lost";
    TestClient a(server.baseUrl());
    a.create(QStringLiteral("Vorher"));
    a.begin();
    a.create(QStringLiteral("Im Abbruch"));

    // Every connection of the server is cut, idle ones included, as a restart of PostgreSQL does.
    const auto admin = Database::open(server.databasePath());
    admin->exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");

    EXPECT_EQ(faultId([&] { a.create(QStringLiteral("Danach")); }), 208);
    EXPECT_EQ(faultId([&] { a.commit(); }), 202) << "the transaction went with its connection";
    a.transactional = false;
    EXPECT_NO_THROW(a.rollback()) << "rolling back what is gone stays harmless";

    TestClient b(server.baseUrl());
    const QStringList names = b.competitionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Vorher")));
    EXPECT_FALSE(names.contains(QStringLiteral("Im Abbruch")));
    EXPECT_FALSE(names.contains(QStringLiteral("Danach")));
    // The writer lock of the lost transaction is free again.
    b.begin();
    b.create(QStringLiteral("Nach dem Abbruch"));
    b.commit();
    b.transactional = false;
    EXPECT_TRUE(b.competitionNames().contains(QStringLiteral("Nach dem Abbruch")));
}

namespace {

struct Refusal {
    int exitCode = 0;
    QString errors;
};

Refusal startOn(const QString& target) {
    QProcess p;
    p.start(
        ServerProcess::binary(),
        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
         QStringLiteral("0"), QStringLiteral("--no-discovery"), QStringLiteral("--db"), target});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return {-1, QStringLiteral("der Server lief weiter: ") +
                        QString::fromUtf8(p.readAllStandardOutput())};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Everything a start could have changed: the tables with their rows, and for a file its bytes.
QStringList snapshot(const QString& target) {
    QStringList out;
    {
        const auto db = Database::open(target);
        for (const QString& table : db->tableNames()) {
            plj::server::Statement s =
                db->prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8().constData());
            int rows = 0;
            QString first;
            while (s.step()) {
                if (rows++ == 0)
                    first = s.columnText(0);
            }
            out << QStringLiteral("%1: %2 rows, first %3").arg(table).arg(rows).arg(first);
        }
    }
    if (!Database::isPostgresTarget(target)) {
        QFile file(target);
        if (file.open(QIODevice::ReadOnly))
            out << QString::fromLatin1(file.readAll().toHex());
    }
    return out;
}

}  // namespace

// A database the server must not use: it says so in German on stderr, ends with an exit code
// other than 0 and leaves the database exactly as it was.
// A read transaction refuses every statement that would write, prepared or in a script, and
// the connection writes again in the next write transaction (on SQLite the refusal is checked
// per statement: statements cached in one mode are used in the other).
TEST_F(StorageEngineTest, AReadTransactionRefusesWritesAndTheConnectionWritesAgainAfterIt) {
    using plj::server::DatabaseError;
    using plj::server::TxMode;
    const auto db = Database::open(server.databasePath());
    const char* remove = "DELETE FROM competition WHERE id = ?";
    const auto write = [&] { db->prepare(remove).bindAll(-1).step(); };

    db->begin(TxMode::Write);
    EXPECT_NO_THROW(write());
    db->commit();
    for (const char* script : {"", "SELECT 1; DELETE FROM competition WHERE id = -1"}) {
        SCOPED_TRACE(*script == '\0' ? "prepared" : script);
        db->begin(TxMode::Read);
        EXPECT_NO_THROW(db->prepare("SELECT COUNT(*) FROM competition").step());
        if (*script == '\0')
            EXPECT_THROW(write(), DatabaseError);
        else
            EXPECT_THROW(db->exec(script), DatabaseError);
        db->rollback();
    }
    db->begin(TxMode::Write);
    EXPECT_NO_THROW(write());
    EXPECT_NO_THROW(db->exec("SELECT 1; DELETE FROM competition WHERE id = -1"));
    db->commit();
}

// A statement's text may be built for the call and gone (or its buffer reused for other SQL)
// while the statement still runs: the next statement of the same connection runs its own SQL,
// never one kept under text that is not its own.
TEST_F(StorageEngineTest, AStatementRunsItsOwnSqlWhenTheTextOfAnEarlierOneWasReused) {
    using plj::server::TxMode;
    const auto db = Database::open(server.databasePath());
    db->begin(TxMode::Read);
    QByteArray text("SELECT 1");
    {
        plj::server::Statement first = db->prepare(text.constData());
        ASSERT_TRUE(first.step());
        EXPECT_EQ(first.columnInt(0), 1);
        text.data()[7] = '2';  // the caller's buffer now holds other SQL
    }
    for (const char* sql : {"SELECT 2", "SELECT 1"}) {
        SCOPED_TRACE(sql);
        plj::server::Statement next = db->prepare(sql);
        ASSERT_TRUE(next.step());
        EXPECT_EQ(next.columnInt(0), sql[7] - '0');
    }
    db->rollback();
}

TEST(StorageRefusalTest, ADatabaseThatIsNotOursOrNewerIsRefusedAndLeftAlone) {
    const struct Case {
        const char* what;
        const char* sql;  // run on the database before the start
        bool migrated;    // our schema first
        const char* message;
    } cases[] = {
        {"foreign tables",
         "CREATE TABLE mitglieder (id INTEGER PRIMARY KEY, name TEXT NOT NULL); "
         "INSERT INTO mitglieder VALUES (7, 'Berta')",
         false, "gehört nicht zu PelloraRorare"},
        {"a foreign table of our version table's name",
         "CREATE TABLE schema_version (stand TEXT); INSERT INTO schema_version VALUES ('alt')",
         false, "gehört nicht zu PelloraRorare"},
        {"a newer schema", "UPDATE schema_version SET version = version + 1", true,
         "neueren Programmversion"},
    };
    for (const Case& c : cases) {
        TestDatabase target;
        ASSERT_TRUE(target.unavailable().isEmpty()) << target.unavailable().toStdString();
        {
            const auto db = Database::open(target.target());
            if (c.migrated)
                plj::server::Schema::migrate(*db);
            db->exec(c.sql);
        }
        const QStringList before = snapshot(target.target());
        const Refusal r = startOn(target.target());
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << r.errors.toStdString();
        EXPECT_EQ(snapshot(target.target()), before) << c.what;
    }
}

// A database that cannot be reached, or not with these credentials, and a password on the
// command line: refused with a German message before anything else happens.
TEST(StorageRefusalTest, AnUnreachableDatabaseOrAPasswordOnTheCommandLineIsRefused) {
    struct Case {
        QString what;
        QString target;
        QString message;
    };
    std::vector<Case> cases{
        {QStringLiteral("a password in the URI"),
         QStringLiteral("postgresql://plj:geheim@/postgres?host=/nirgends"),
         QStringLiteral("Passwort")},
        {QStringLiteral("a password as URI parameter"),
         QStringLiteral("postgresql:///postgres?host=/nirgends&password=geheim"),
         QStringLiteral("Passwort")},
    };
    if (TestDatabase::postgresRequested()) {
        const QString cluster = qEnvironmentVariable("PLJ_TEST_PG_URI");
        cases.push_back({QStringLiteral("no server at the address"),
                         QStringLiteral("postgresql://plj@/postgres?host=/nirgends-ein-server"),
                         QStringLiteral("nicht erreichbar")});
        QString stranger = cluster;
        stranger.replace(QLatin1String("://plj@"), QLatin1String("://niemand@"));
        cases.push_back({QStringLiteral("a user the database does not know"), stranger,
                         QStringLiteral("nicht erreichbar")});
        cases.push_back({QStringLiteral("a database that does not exist"),
                         TestDatabase::withDatabase(cluster, QStringLiteral("plj_gibt_es_nicht")),
                         QStringLiteral("nicht erreichbar")});
    } else {
        cases.push_back({QStringLiteral("a file that cannot be created"),
                         QStringLiteral("/proc/plj-nicht-da/events.sqlite"),
                         QStringLiteral("kann nicht geöffnet werden")});
    }
    for (const Case& c : cases) {
        const Refusal r = startOn(c.target);
        EXPECT_NE(r.exitCode, 0) << c.what.toStdString();
        EXPECT_TRUE(r.errors.contains(c.message))
            << c.what.toStdString() << ": " << r.errors.toStdString();
        EXPECT_FALSE(r.errors.contains(QLatin1String("geheim"))) << c.what.toStdString();
    }
}

// A file that is no database at all is left as it is.
TEST(StorageRefusalTest, AFileThatIsNoDatabaseIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/notizen.sqlite");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text =
        QByteArray("Einkaufsliste: Startnummern, Maßband, Stoppuhren\n").repeated(200);
    file.write(text);
    file.close();
    const Refusal r = startOn(path);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("kann nicht gelesen werden")))
        << r.errors.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

// SQL is written once with `?` places; for libpq they become $n, but never inside a literal, a
// quoted name or a comment, and numbered places keep their number.
TEST(PostgresPlaceholderTest, PlacesBecomeNumberedOutsideLiteralsNamesAndComments) {
    const struct Case {
        const char* sql;
        const char* expected;
        int count;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2", 2},
        {"SELECT '?', \"x?\" FROM t WHERE b = ?", "SELECT '?', \"x?\" FROM t WHERE b = $1", 1},
        {"SELECT 'it''s ?' WHERE a = ? -- why?\n AND b = ? /* and ? */",
         "SELECT 'it''s ?' WHERE a = $1 -- why?\n AND b = $2 /* and ? */", 2},
        {"WITH ev(id) AS (SELECT ?1) SELECT * FROM ev WHERE id <> ?1 AND x = ?",
         "WITH ev(id) AS (SELECT $1) SELECT * FROM ev WHERE id <> $1 AND x = $2", 2},
        {"SELECT 1", "SELECT 1", 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(plj::server::PostgresStatement::translate(c.sql, &count).toStdString(),
                  std::string(c.expected));
        EXPECT_EQ(count, c.count) << c.sql;
    }
}
