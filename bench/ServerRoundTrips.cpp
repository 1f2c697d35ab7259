// Round trips per second against a server on loopback:
//   getCompetitions, and createCompetition inside a committed transaction (begin, create,
//   commit), each with 1 and with 8 concurrent callers, and the same request payload as a
//   bare HTTP POST to the server's trivial /PelloraRorare/ping handler (the floor).
// Usage: bench_server_roundtrips [--url http://127.0.0.1:PORT] [--seconds N] [--rounds R]
//                                [--only bare|read|write]   (one row alone, e.g. under a profiler)
// Each figure is the best of R rounds (default 3), the rows taking turns, so that a machine
// shared with other work disturbs the ratios less.
// Without --url it starts the server built beside it with a temporary database.
// PLJ_BENCH_SERVER names another server program to start (an earlier build, to compare).
#include <curl/curl.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SessionHeader.h"

using namespace plj::ws;
using Clock = std::chrono::steady_clock;

namespace {

struct Caller {
    explicit Caller(const QString& base) {
        // The hooks capture this, so a Caller must stay at one address. Each Caller is therefore
        // built once with make_shared and only its pointer is copied into the work function. Each
        // request gets the session header and the current transactional flag, and each reply's
        // header is read back.
        transport.setBeforeSend([this](SoapEnvelope& e) { header.write(e, transactional); });
        transport.setAfterReceive([this](SoapEnvelope& e) { header.read(e); });
        cms = GetCompetitionManagementPortType(
            false, base + QStringLiteral("CompetitionManagementService/"), &transport);
        drs = GetDataRetrievalPortType(false, base + QStringLiteral("DataRetrievalService/"),
                                       &transport);
    }
    CurlTransport transport{WriteMode::OmitEmpty};
    SessionHeader header;
    // Stays false for plain reads and for the beginTransaction call itself. The write work sets it
    // to true for the calls inside the transaction.
    bool transactional = false;
    std::shared_ptr<CompetitionManagementPortType> cms;
    std::shared_ptr<DataRetrievalPortType> drs;
};

// libcurl write callback that swallows the response. Returning size * count tells curl every byte
// was taken; any other value would abort the transfer.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Runs `work` on `threads` callers for `seconds`; returns completed operations per second.
double measure(int threads, double seconds,
               const std::function<std::function<int()>(int)>& makeWork) {
    // Counts operations, not calls: each work() returns how many round trips it made, for example
    // 3 for a write transaction.
    std::atomic<long> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        // makeWork runs on the worker thread itself, so per-thread state such as a curl handle or
        // a Caller belongs to that thread alone. The reference captures stay valid because every
        // thread is joined before measure returns.
        pool.emplace_back([&, t] {
            auto work = makeWork(t);
            // stop is only checked between operations, so a request still in flight when stop is
            // set finishes and is counted.
            while (!stop)
                done += work();
        });
    }
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& th : pool)
        th.join();
    // Elapsed time is taken after the joins so it covers those last operations. For example, with
    // 3 s asked, joins done at 3.02 s and 6000 operations done, the result is about 1987 per
    // second.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return double(done) / elapsed;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString url;
    double seconds = 3;
    int rounds = 3;
    QString only;
    const QStringList args = app.arguments();
    // A flag given as the last argument, with no value after it, is ignored.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--url"))
            url = args[i + 1];
        if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QTemporaryDir dir;
    QProcess server;
    // A server is started only without --url. Otherwise the process never runs, and the terminate
    // step at the end is skipped.
    if (url.isEmpty()) {
        server.start(
            qEnvironmentVariable("PLJ_BENCH_SERVER", QStringLiteral(PLJ_SERVER_BINARY)),
            {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
             QStringLiteral("0"), QStringLiteral("--no-discovery"), QStringLiteral("--log-level"),
             QStringLiteral("warning"), QStringLiteral("--db"),
             dir.path() + QStringLiteral("/bench.sqlite")});
        QByteArray out;
        // Collects stdout until "listening on" appears or 10 s pass with no new output.
        while (!out.contains("listening on") && server.waitForReadyRead(10000))
            out += server.readAllStandardOutput();
        const int at = int(out.indexOf("listening on "));
        if (at < 0) {
            std::fprintf(stderr, "server did not start\n");
            return 1;
        }
        url = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(out.mid(at + 13).trimmed());
    }
    const QString base = url + QStringLiteral("/PelloraRorare/services/");
    // The request is encoded once. Every bare worker then posts these same bytes, read through a
    // reference.
    const QByteArray payload = encodeRequest<drs::getCompetitions>(WriteMode::OmitEmpty).toBytes();
    // Shared across threads so that each created competition gets its own number.
    std::atomic<int> serial{0};

    std::printf("%-44s %8s %8s\n", "operation (round trips/s)", "1 caller", "8 callers");
    using Work = std::function<std::function<int()>(int)>;
    // Keeps, per column, the highest rate seen over all calls, so repeated rounds yield the best
    // of each.
    auto best = [&](const Work& makeWork, std::pair<double, double>& figures) {
        figures.first = std::max(figures.first, measure(1, seconds, makeWork));
        figures.second = std::max(figures.second, measure(8, seconds, makeWork));
    };
    auto print = [](const char* name, const std::pair<double, double>& figures) {
        std::printf("%-44s %8.0f %8.0f\n", name, figures.first, figures.second);
    };
    const Work bare = [&](int) {
        // One easy handle per thread, reused for every request, so libcurl can keep its connection
        // open between posts.
        auto handle = std::shared_ptr<CURL>(curl_easy_init(), curl_easy_cleanup);
        const QByteArray ping = (url + QStringLiteral("/PelloraRorare/ping")).toUtf8();
        // The handle is captured by value so it lives as long as the work function and is cleaned
        // up with it.
        return std::function<int()>([handle, ping, &payload] {
            CURL* c = handle.get();
            curl_easy_setopt(c, CURLOPT_URL, ping.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, payload.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(payload.size()));
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
            curl_easy_perform(c);
            return 1;
        });
    };
    const Work read = [&](int) {
        auto caller = std::make_shared<Caller>(base);
        return std::function<int()>([caller] {
            caller->drs->getCompetitions();
            return 1;
        });
    };
    auto wanted = [&](const char* row) { return only.isEmpty() || only == QLatin1String(row); };
    std::pair<double, double> floor{0, 0};
    std::pair<double, double> reads{0, 0};
    // Each round measures bare, then read, so the two rows alternate under the same machine load.
    for (int r = 0; r < rounds; ++r) {
        if (wanted("bare"))
            best(bare, floor);
        if (wanted("read"))
            best(read, reads);
    }
    print("bare POST /PelloraRorare/ping (floor)", floor);
    print("getCompetitions", reads);
    std::pair<double, double> writes{0, 0};
    // The write row is measured once, after all the rounds, so its figure is a single pass rather
    // than a best of R.
    if (wanted("write"))
        best(
            [&](int t) {
                auto caller = std::make_shared<Caller>(base);
                return std::function<int()>([caller, t, &serial] {
                    // beginTransaction goes out with the flag false, and the create and commit
                    // that follow carry it as true. Three round trips, hence the return of 3.
                    caller->transactional = false;
                    caller->cms->beginTransaction(false);
                    caller->transactional = true;
                    CompetitionInfoType info;
                    // For example, "Bench 2-17" is from thread 2, the seventeenth serial handed
                    // out across all threads.
                    info.Name = QStringLiteral("Bench %1-%2").arg(t).arg(serial++);
                    caller->cms->createCompetition(info);
                    caller->cms->commitTransaction();
                    return 3;
                });
            },
            writes);
    print("begin + createCompetition + commit (3 trips)", writes);
    std::printf(
        "\nratio to the floor: getCompetitions %.2f / %.2f, write transaction %.2f / %.2f\n",
        reads.first / floor.first, reads.second / floor.second, writes.first / floor.first,
        writes.second / floor.second);
    // Stops only a server this program started itself.
    if (server.state() == QProcess::Running) {
        server.terminate();
        server.waitForFinished(10000);
    }
    return 0;
}
