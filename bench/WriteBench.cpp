/*
 * Starts a server process on a loopback port, fills it with one event to write into, and measures
 * how many write transactions per second a number of concurrent callers complete. Server reads the
 * chosen port from the process's output, and base() turns it into the services' address.
 * prepareWriteTarget uses a single Caller to create the event, age class, discipline and athletes,
 * and returns their IDs. measure starts one thread per caller; each thread gets its own work
 * function from makeWork, such as the one storeResults returns, and that function holds its own
 * Caller, so callers share no transport or session header.
 */
#include "WriteBench.h"

#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace plj::ws;
using Clock = std::chrono::steady_clock;

namespace plj::bench {

Caller::Caller(const QString& base) {
    // header.write sees the transactional flag as it is when each request is sent, so storeResults
    // can switch it between calls on the same Caller.
    transport.setBeforeSend([this](SoapEnvelope& e) { header.write(e, transactional); });
    transport.setAfterReceive([this](SoapEnvelope& e) { header.read(e); });
    // All four port types send through this one transport and its hooks; base must end in a slash,
    // as Server::base does.
    cms = GetCompetitionManagementPortType(
        false, base + QStringLiteral("CompetitionManagementService/"), &transport);
    das = GetDataAquisitionPortType(false, base + QStringLiteral("DataAquisitionService/"),
                                    &transport);
    dss = GetDisciplinSetupPortType(false, base + QStringLiteral("DisciplinSetupService/"),
                                    &transport);
    uis = GetUiStorePortType(false, base + QStringLiteral("UiStoreService/"), &transport);
}

Server::Server(const QString& db) {
    process_.start(
        qEnvironmentVariable("PLJ_BENCH_SERVER", QStringLiteral(PLJ_SERVER_BINARY)),
        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
         QStringLiteral("0"), QStringLiteral("--no-discovery"), QStringLiteral("--log-level"),
         QStringLiteral("warning"), QStringLiteral("--db"), db});
    QByteArray out;
    // Collects stdout until "listening on" appears; waitForReadyRead returns false after 20 s
    // without output or when the process ends, which stops the loop.
    while (!out.contains("listening on") && process_.waitForReadyRead(20000))
        out += process_.readAllStandardOutput();
    // With port 0 the server picks a port, so it is parsed from the text after "listening on " (13
    // characters): "listening on 51234\n" gives 51234.
    const int at = int(out.indexOf("listening on "));
    if (at >= 0)
        port_ = out.mid(at + 13).trimmed().toInt();
    else
        std::fprintf(stderr, "server did not start: %s\n",
                     process_.readAllStandardError().constData());
}

Server::~Server() {
    process_.terminate();
    process_.waitForFinished(10000);
}

QString Server::base() const {
    return QStringLiteral("http://127.0.0.1:%1/PelloraRorare/services/").arg(port_);
}

WriteTarget prepareWriteTarget(const QString& base, const QString& eventName) {
    Caller c(base);
    CompetitionInfoType event;
    event.Name = eventName;
    WriteTarget t;
    // The new event's ID is passed to the age class and discipline calls, and the age class ID
    // goes into the discipline.
    t.event = c.cms->createCompetition(event).Competition->ID;
    AgeClassInfoType ageClass;
    ageClass.Name = QStringLiteral("Klasse 5");
    const int ageClassId = c.cms->createAgeClass(ageClass, t.event).AgeClass->AgeClassID;
    DisciplinInfoType jump;
    jump.Name = QStringLiteral("Weitsprung");
    jump.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
    jump.ResultTableType = ResultTableType{false, 3, QString()};
    jump.AgeClassID = ageClassId;
    t.discipline = c.cms->createDisciplin(jump, t.event).Disciplin->DisciplinID;
    // kMaxCallers athletes, all in heat 1 of the discipline, so caller n can write for athlete n %
    // kMaxCallers.
    for (int i = 0; i < kMaxCallers; ++i) {
        AthleteInfoDataType athlete;
        athlete.Name = AthleteNameType{QStringLiteral("Athlet"), QString::number(i)};
        const int id = c.das->addAthlete(athlete, 0, t.event, false, 0).Athlete->AthleteID;
        c.dss->assignAthleteToHeat(id, t.discipline, 1, false);
        t.athletes.push_back(id);
    }
    return t;
}

// The clock starts once all threads exist, and makeWork runs inside each thread, so building a
// caller falls inside the measured time.
double measure(int callers, double seconds, const Work& makeWork) {
    std::atomic<long> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t) {
        threads.emplace_back([&, t] {
            auto work = makeWork(t);
            // stop is checked only between runs, so a run in progress always finishes.
            while (!stop) {
                work();
                ++done;
            }
        });
    }
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& th : threads)
        th.join();
    // The elapsed time is taken after the joins, so runs that finished after stop count in both
    // parts: 1000 runs over 2.05 s give about 488 per second.
    return double(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

std::function<void()> storeResults(const QString& base, const WriteTarget& target, int n,
                                   std::atomic<int>& serial) {
    // Shared so that every copy the std::function makes uses the same Caller.
    auto caller = std::make_shared<Caller>(base);
    const int athlete = target.athletes[std::size_t(n % kMaxCallers)];
    const int discipline = target.discipline;
    // serial is held by reference and must outlive every returned function.
    return [caller, athlete, discipline, &serial] {
        // beginTransaction goes out with the flag false; setResult and commitTransaction go out
        // with it true, and it stays true until the next run resets it.
        caller->transactional = false;
        caller->cms->beginTransaction(false);
        caller->transactional = true;
        ResultType result;
        result.Type_ = ResultValueType::Distance;
        // serial++ % 300 is 0 to 299, giving distances 3.00 to 5.99 m; serial 457 gives 157, so
        // 4.57 m.
        result.DistanceInMeter = 3 + (serial++ % 300) / 100.0;
        caller->das->setResult(discipline, 0, false, std::nullopt, athlete, 0, result, 1);
        caller->cms->commitTransaction();
    };
}

}  // namespace plj::bench
