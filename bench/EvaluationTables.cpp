// The evaluation lists of a school sports day of 2,000 athletes (100 classes of 20) in six
// disciplines, with a three-level tree: points per discipline, the combined sum, the
// certificate level from the sum, and the class team score.
//   - the server's own time per list: the computation getResultTable runs, timed in this
//     process against the event's database file (the server stopped);
//   - the round trip of getResultTable per list through the running server (XML and HTTP
//     included), for comparison.
// Goal: under 100 ms server time for the top-level list (the certificate level).
// Usage: bench_evaluation_tables [--rounds N]   (best of N, default 5)
// Builds the event through the services of the server built beside it (a temporary database).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SessionHeader.h"
#include "server/evaluation/EvaluationResults.h"
#include "server/storage/Database.h"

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

double bestMs(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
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
        return 1;
    }
    const QString base = QStringLiteral("http://127.0.0.1:") +
                         QString::fromLatin1(out.mid(at + 13).trimmed()) +
                         QStringLiteral("/PelloraRorare/services/");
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
    std::vector<int> athletes;
    int team = 0;
    for (int i = 0; i < kAthletes; ++i) {
        if (i % kPerTeam == 0)
            team = c.das
                       ->addTeam(TeamInfoDataType{QStringLiteral("Klasse %1").arg(i / kPerTeam)},
                                 ac, 0)
                       .Team->TeamID;
        AthleteInfoDataType info;
        info.Name = AthleteNameType{QStringLiteral("Kind%1").arg(i), QStringLiteral("Bench")};
        info.Gender = i % 2 == 0 ? GenderType::MALE : GenderType::FEMALE;
        athletes.push_back(c.das->addAthlete(info, team, event, false, 0).Athlete->AthleteID);
    }
    for (std::size_t di = 0; di < disciplines.size(); ++di) {
        const Discipline& d = disciplines[di];
        for (int i = 0; i < kAthletes; ++i) {
            for (int attempt = 1; attempt <= d.attempts; ++attempt) {
                ResultType r;
                const double v = spread(i, int(di), attempt, d.low, d.high);
                r.Type_ = d.time ? ResultValueType::Time : ResultValueType::Distance;
                (d.time ? r.TimeInSeconds : r.DistanceInMeter) = std::round(v * 100) / 100;
                c.das->setResult(d.id, 0, std::nullopt, athletes[std::size_t(i)], 0, r, attempt);
            }
        }
    }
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
    std::printf("built in %.1f s\n\n", double(building.elapsed()) / 1000);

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
            bestMs(rounds, [&] { n = c.drs->getResultTable(l.provider).Results.size(); }));
        rows.push_back(n);
    }
    server.terminate();
    server.waitForFinished(10000);

    // The same computation the server runs for getResultTable, on the event's file.
    const std::unique_ptr<plj::server::Database> db = plj::server::Database::open(dbPath);
    std::printf("%-34s %6s %16s %16s\n", "result list", "rows", "server time ms", "round trip ms");
    for (std::size_t i = 0; i < lists.size(); ++i) {
        double serverMs = 0;
        if (i == 0) {
            serverMs = -1;  // a discipline's own list is no evaluation
        } else {
            serverMs = bestMs(rounds, [&] {
                db->begin(plj::server::TxMode::Read);
                plj::server::EvaluationResults::aggregatorTable(*db, event, lists[i].provider);
                db->rollback();
            });
        }
        if (serverMs < 0) {
            std::printf("%-34s %6zu %16s %16.1f\n", lists[i].name, rows[i], "-", roundTrips[i]);
        } else {
            std::printf("%-34s %6zu %16.1f %16.1f\n", lists[i].name, rows[i], serverMs,
                        roundTrips[i]);
        }
    }
    return 0;
}
