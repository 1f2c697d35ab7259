// The evaluation lists of a school sports day of 2,000 athletes (100 classes of 20) in six
// disciplines, with a three-level tree: points per discipline, the combined sum, the
// certificate level from the sum, and the class team score.
//   - the server's own time per list: the computation getResultTable runs, timed in this
//     process against the event's database file (the server stopped);
//   - the round trip of getResultTable per list through the running server (XML and HTTP
//     included), for comparison.
// Goal: under 100 ms server time for the top-level list (the certificate level). The processor
// time is printed beside it, since a machine shared with other work stretches the wall clock.
// Usage: bench_evaluation_tables [--rounds N]   (best of N, default 5)
// The event's structure (disciplines, classes, evaluation tree) is made through the services of
// the server built beside it (a temporary database); its 2,000 athletes and 28,000 results are
// then written straight into the stopped server's file, which is much quicker than 30,000 calls.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SessionHeader.h"
#include "server/evaluation/EvaluationEngine.h"
#include "server/evaluation/EvaluationResults.h"
#include "server/evaluation/StoredEvaluationSource.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/Database.h"
#include "server/storage/ResultStore.h"

using namespace plj::ws;

namespace {

constexpr int kAthletes = 2000;
constexpr int kPerTeam = 20;

struct Caller {
    explicit Caller(const QString& base) {
        transport.setBeforeSend([this](SoapEnvelope& e) { header.write(e, transactional); });
        transport.setAfterReceive([this](SoapEnvelope& e) { header.read(e); });
        const auto url = [&](PortType port) {
            return base + QLatin1String(portTypeInfo(port).serviceName) + u'/';
        };
        cms = GetCompetitionManagementPortType(false, url(PortType::CompetitionManagement),
                                               &transport);
        drs = GetDataRetrievalPortType(false, url(PortType::DataRetrieval), &transport);
        das = GetDataAquisitionPortType(false, url(PortType::DataAquisition), &transport);
    }
    CurlTransport transport{WriteMode::OmitEmpty};
    SessionHeader header;
    bool transactional = false;
    std::shared_ptr<CompetitionManagementPortType> cms;
    std::shared_ptr<DataRetrievalPortType> drs;
    std::shared_ptr<DataAquisitionPortType> das;
};

struct List {
    const char* name;
    int provider;
};

// Deterministic spread of results.
double spread(int athlete, int discipline, int attempt, double low, double high) {
    const unsigned h =
        unsigned(athlete) * 2654435761u ^ unsigned(discipline * 97 + attempt) * 40503u;
    return low + (high - low) * double(h % 1000u) / 1000.0;
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The processor time of the best round of the last bestMs(): on a machine shared with other
// work the wall-clock time also counts the waits for a core.
double lastCpuMs = 0;

double bestMs(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    lastCpuMs = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        work();
        lastCpuMs = std::min(lastCpuMs, cpuMs() - cpu);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Starts the server on the database file; returns the services' base address, empty on failure.
QString startServer(QProcess& server, const QString& dbPath) {
    server.start(
        QStringLiteral(PLJ_SERVER_BINARY),
        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
         QStringLiteral("0"), QStringLiteral("--no-discovery"), QStringLiteral("--log-level"),
         QStringLiteral("warning"), QStringLiteral("--db"), dbPath});
    QByteArray out;
    while (!out.contains("listening on") && server.waitForReadyRead(10000))
        out += server.readAllStandardOutput();
    const int at = int(out.indexOf("listening on "));
    if (at < 0) {
        std::fprintf(stderr, "server did not start\n");
        return {};
    }
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(out.mid(at + 13).trimmed()) +
           QStringLiteral("/PelloraRorare/services/");
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
    }
    QTemporaryDir dir;
    const QString dbPath = dir.path() + QStringLiteral("/bench.sqlite");
    QProcess server;
    QString base = startServer(server, dbPath);
    if (base.isEmpty())
        return 1;
    Caller c(base);

    std::printf("building the event (%d athletes x 6 disciplines) ...\n", kAthletes);
    std::fflush(stdout);
    QElapsedTimer building;
    building.start();
    c.cms->beginTransaction(false);
    c.transactional = true;
    const int event =
        c.cms->createCompetition(CompetitionInfoType{QStringLiteral("Bench"), QDate(2026, 6, 12)})
            .Competition->ID;
    AgeClassInfoType ageInfo;
    ageInfo.Name = QStringLiteral("Klasse 7");
    const int ac = c.cms->createAgeClass(ageInfo, event).AgeClass->AgeClassID;
    struct Discipline {
        const char* name;
        bool time;
        int attempts;
        double low, high;
        int id = 0;
    };
    std::vector<Discipline> disciplines{
        {"50 m", true, 1, 7.2, 11.5},       {"800 m", true, 1, 150, 260},
        {"Weitsprung", false, 3, 2.4, 5.6}, {"Hochsprung", false, 3, 0.9, 1.6},
        {"Ballwurf", false, 3, 15, 55},     {"Kugelstoß", false, 3, 4, 11}};
    for (Discipline& d : disciplines) {
        DisciplinInfoType info;
        info.Name = QString::fromUtf8(d.name);
        info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ResultTableType{false, d.attempts, QString()};
        info.AgeClassID = ac;
        info.SquadAssignment = SquadAssignmentType::teamDistributed;
        d.id = c.cms->createDisciplin(info, event).Disciplin->DisciplinID;
        c.cms->setUiInfo(QStringLiteral("Disciplin_ResultType"),
                         d.time ? QStringLiteral("Time") : QStringLiteral("Distance"), d.id, false);
        c.cms->setUiInfo(QStringLiteral("Disciplin_ResultFormat"), QStringLiteral("Default"), d.id,
                         false);
    }
    std::vector<int> teams;
    for (int i = 0; i < kAthletes / kPerTeam; ++i)
        teams.push_back(c.das->addTeam(TeamInfoDataType{QStringLiteral("Klasse %1").arg(i)}, ac, 0)
                            .Team->TeamID);
    const auto aggregator = [&](int templateId, std::vector<int> inputs, QStringList parameters) {
        ResultAggregatorInstanceInfoType info;
        info.TemplateID = templateId;
        info.ConnectedAggregators = std::move(inputs);
        for (const QString& p : parameters)
            info.Parameters.push_back(p);
        return c.cms->assignResultAggregator(info).CreatedResultAggregator->ID;
    };
    std::vector<int> points;
    for (const Discipline& d : disciplines) {
        points.push_back(d.time ? aggregator(5, {d.id}, {"50", "3.648", "0.0066", "0.24"})
                                : aggregator(6, {d.id}, {"1.0935", "0.00208"}));
    }
    const int sum = aggregator(7, points, {"4"});
    const int level = aggregator(9, {sum}, {"2200", "1800", "2100", "1700"});
    const int teamScore = aggregator(8, {sum}, {"10", "8"});
    c.cms->commitTransaction();
    c.transactional = false;
    server.terminate();
    server.waitForFinished(10000);
    {
        const std::unique_ptr<plj::server::Database> db = plj::server::Database::open(dbPath);
        db->begin(plj::server::TxMode::Write);
        plj::server::AthleteStore athletes(*db);
        plj::server::ResultStore results(*db, QStringLiteral("bench"));
        for (int i = 0; i < kAthletes; ++i) {
            plj::server::AthleteRow a;
            a.givenName = QStringLiteral("Kind%1").arg(i);
            a.surName = QStringLiteral("Bench");
            a.gender = i % 2 == 0 ? GenderType::MALE : GenderType::FEMALE;
            a.teamId = teams[std::size_t(i / kPerTeam)];
            const int id = athletes.insert(event, a);
            for (std::size_t di = 0; di < disciplines.size(); ++di) {
                const Discipline& d = disciplines[di];
                for (int attempt = 1; attempt <= d.attempts; ++attempt) {
                    plj::server::ResultRow r;
                    r.disciplineId = d.id;
                    r.attempt = attempt;
                    r.athleteId = id;
                    const double v =
                        std::round(spread(i, int(di), attempt, d.low, d.high) * 100) / 100;
                    r.value.Type_ = d.time ? ResultValueType::Time : ResultValueType::Distance;
                    (d.time ? r.value.TimeInSeconds : r.value.DistanceInMeter) = v;
                    results.insert(event, r, id);
                }
            }
        }
        db->commit();
    }
    std::printf("built in %.1f s\n\n", double(building.elapsed()) / 1000);
    base = startServer(server, dbPath);
    if (base.isEmpty())
        return 1;
    Caller reader(base);

    const std::vector<List> lists{{"discipline results (Weitsprung)", disciplines[2].id},
                                  {"points of one discipline", points[2]},
                                  {"combined sum (6 inputs)", sum},
                                  {"certificate level (top level)", level},
                                  {"team score", teamScore}};
    std::vector<double> roundTrips;
    std::vector<std::size_t> rows;
    for (const List& l : lists) {
        std::size_t n = 0;
        roundTrips.push_back(
            bestMs(rounds, [&] { n = reader.drs->getResultTable(l.provider).Results.size(); }));
        rows.push_back(n);
    }
    server.terminate();
    server.waitForFinished(10000);

    // The same computation the server runs for getResultTable, on the event's file.
    const std::unique_ptr<plj::server::Database> db = plj::server::Database::open(dbPath);
    std::printf("%-34s %6s %14s %12s %14s\n", "result list", "rows", "server time ms", "(cpu ms)",
                "round trip ms");
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i == 0) {  // a discipline's own list is no evaluation
            std::printf("%-34s %6zu %14s %12s %14.1f\n", lists[i].name, rows[i], "-", "-",
                        roundTrips[i]);
            continue;
        }
        const double serverMs = bestMs(rounds, [&] {
            db->begin(plj::server::TxMode::Read);
            plj::server::EvaluationResults::aggregatorTable(*db, event, lists[i].provider);
            db->rollback();
        });
        std::printf("%-34s %6zu %14.1f %12.1f %14.1f\n", lists[i].name, rows[i], serverMs,
                    lastCpuMs, roundTrips[i]);
    }
    return 0;
}
