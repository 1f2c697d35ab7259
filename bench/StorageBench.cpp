// Committed write transactions per second of the server on each storage engine, with 1 and
// with 8 callers, next to the raw engine's own commit rate measured in the same run:
//   raw SQLite   BEGIN IMMEDIATE + INSERT + COMMIT on a WAL file with synchronous=FULL
//   raw libpq    "BEGIN; INSERT; COMMIT" in one round trip
//   server       beginTransaction + setResult + commitTransaction over SOAP (each caller
//                stores the results of its own athlete)
//   bare POST    a request of setResult's size to the same server's trivial ping handler: a
//                server transaction takes three round trips, so 1 / (3 / bare + 1 / raw) is
//                the most it can reach however little the server itself does
// Usage: bench_storage [--seconds N] [--sqlite-only]
// PLJ_BENCH_SERVER names another server program to start (an earlier build, to compare).
// PostgreSQL: the cluster PLJ_BENCH_PG_URI (or PLJ_TEST_PG_URI) names, a URI of its maintenance
// database; without one the bench starts a throwaway cluster with scripts/pg-cluster (fsync off,
// like the test cluster: its numbers compare the server to the engine, not to a disk).
#include <curl/curl.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "WriteBench.h"

using namespace plj::ws;
using plj::bench::measure;
using plj::bench::Work;

namespace {

// Best of kRounds, the rows taking turns, so that a machine shared with other work (a disk
// busy for a while) disturbs the ratios less.
constexpr int kRounds = 3;

void rows(double seconds, const std::vector<std::pair<const char*, Work>>& work) {
    std::vector<std::pair<double, double>> best(work.size(), {0.0, 0.0});
    for (int r = 0; r < kRounds; ++r) {
        for (std::size_t i = 0; i < work.size(); ++i) {
            best[i].first = std::max(best[i].first, measure(1, seconds, work[i].second));
            best[i].second = std::max(best[i].second, measure(8, seconds, work[i].second));
        }
    }
    for (std::size_t i = 0; i < work.size(); ++i)
        std::printf("%-54s %10.0f %10.0f\n", work[i].first, best[i].first, best[i].second);
    std::fflush(stdout);
}

// --- raw engines --------------------------------------------------------------------------

std::function<void()> rawSqlite(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_busy_timeout(db, 20000);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS "
                 "t(id INTEGER PRIMARY KEY, v TEXT)",
                 nullptr, nullptr, nullptr);
    auto handle = std::shared_ptr<sqlite3>(db, sqlite3_close_v2);
    return [handle] {
        sqlite3_exec(handle.get(), "BEGIN IMMEDIATE; INSERT INTO t(v) VALUES ('x'); COMMIT",
                     nullptr, nullptr, nullptr);
    };
}

QString withDatabase(const QString& uri, const QString& name) {
    const qsizetype scheme = uri.indexOf(QLatin1String("://"));
    const qsizetype query = uri.indexOf(QLatin1Char('?'));
    const qsizetype end = query < 0 ? uri.size() : query;
    const qsizetype slash = uri.indexOf(QLatin1Char('/'), scheme + 3);
    if (slash < 0 || slash > end)
        return uri.left(end) + QLatin1Char('/') + name + uri.mid(end);
    return uri.left(slash + 1) + name + uri.mid(end);
}

bool pgExec(const QString& uri, const char* sql) {
    PGconn* conn = PQconnectdb(uri.toUtf8().constData());
    PGresult* r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(conn));
    PQclear(r);
    PQfinish(conn);
    return ok;
}

std::function<void()> rawPostgres(const QString& uri) {
    auto conn = std::shared_ptr<PGconn>(PQconnectdb(uri.toUtf8().constData()), PQfinish);
    return [conn] { PQclear(PQexec(conn.get(), "BEGIN; INSERT INTO t(v) VALUES ('x'); COMMIT")); };
}

// --- the server ---------------------------------------------------------------------------

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The engine's own rate (raw), the bare POST and the server's write transactions, measured in
// turns against one server.
void serverRows(const char* rawName, const Work& raw, const char* name, const QString& db,
                double seconds) {
    plj::bench::Server server(db);
    if (server.port() == 0)
        return;
    const plj::bench::WriteTarget target =
        plj::bench::prepareWriteTarget(server.base(), QStringLiteral("Bench"));
    std::optional<ResultType> sample = ResultType{};
    sample->Type_ = ResultValueType::Distance;
    sample->DistanceInMeter = 3.5;
    const std::optional<LaneHeatType> noLane;
    const QByteArray payload =
        encodeRequest<das::setResult>(WriteMode::OmitEmpty, target.discipline, 0, false, noLane,
                                      target.athletes.front(), 0, sample, 1)
            .toBytes();
    const QByteArray ping = QString(server.base())
                                .replace(QLatin1String("/services/"), QLatin1String("/ping"))
                                .toUtf8();
    const Work bare = [&](int) {
        auto handle = std::shared_ptr<CURL>(curl_easy_init(), curl_easy_cleanup);
        return std::function<void()>([handle, &ping, &payload] {
            CURL* c = handle.get();
            curl_easy_setopt(c, CURLOPT_URL, ping.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, payload.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(payload.size()));
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
            curl_easy_perform(c);
        });
    };
    std::atomic<int> serial{0};
    const Work transactions = [&](int t) {
        return plj::bench::storeResults(server.base(), target, t, serial);
    };
    rows(seconds, {{rawName, raw},
                   {"  bare POST of setResult's size, same server (trips/s)", bare},
                   {name, transactions}});
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    double seconds = 3;
    bool sqliteOnly = false;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = args[++i].toDouble();
        if (args[i] == QLatin1String("--sqlite-only"))
            sqliteOnly = true;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QTemporaryDir dir;

    std::printf("%-54s %10s %10s\n", "committed write transactions/s", "1 caller", "8 callers");
    serverRows(
        "SQLite raw (BEGIN IMMEDIATE, INSERT, COMMIT)",
        [&](int) { return rawSqlite(dir.path() + QStringLiteral("/raw.sqlite")); },
        "SQLite server (begin, setResult, commit)", dir.path() + QStringLiteral("/server.sqlite"),
        seconds);
    if (sqliteOnly)
        return 0;

    QString cluster =
        qEnvironmentVariable("PLJ_BENCH_PG_URI", qEnvironmentVariable("PLJ_TEST_PG_URI"));
    QTemporaryDir clusterDir;
    const QString script = QStringLiteral(PLJ_PG_CLUSTER_SCRIPT);
    bool ownCluster = false;
    if (cluster.isEmpty()) {
        QFile::setPermissions(clusterDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                     QFileDevice::ExeOther);
        QProcess start;
        start.start(script,
                    {QStringLiteral("start"), clusterDir.path() + QStringLiteral("/cluster")});
        start.waitForFinished(120000);
        cluster = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
        if (start.exitCode() != 0 || cluster.isEmpty()) {
            std::fprintf(stderr, "no PostgreSQL cluster: %s\n",
                         start.readAllStandardError().constData());
            return 1;
        }
        ownCluster = true;
    }
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    const QString rawName = QStringLiteral("plj_bench_raw_") + suffix;
    const QString serverName = QStringLiteral("plj_bench_server_") + suffix;
    pgExec(cluster, QStringLiteral("CREATE DATABASE %1").arg(rawName).toUtf8().constData());
    pgExec(cluster, QStringLiteral("CREATE DATABASE %1").arg(serverName).toUtf8().constData());
    pgExec(withDatabase(cluster, rawName), "CREATE TABLE t(id BIGSERIAL PRIMARY KEY, v TEXT)");
    serverRows(
        "PostgreSQL raw (BEGIN; INSERT; COMMIT)",
        [&](int) { return rawPostgres(withDatabase(cluster, rawName)); },
        "PostgreSQL server (begin, setResult, commit)", withDatabase(cluster, serverName), seconds);
    pgExec(cluster,
           QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(rawName).toUtf8().constData());
    pgExec(cluster,
           QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(serverName).toUtf8().constData());
    if (ownCluster) {
        QProcess::execute(script,
                          {QStringLiteral("stop"), clusterDir.path() + QStringLiteral("/cluster")});
    } else {
        std::printf(
            "\n(the cluster's own settings apply; the test cluster of scripts/test runs with fsync "
            "off)\n");
    }
    return 0;
}
