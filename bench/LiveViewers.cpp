// Result entry with and without open live result pages, in one run against one server:
//   without    the write transaction of the storage bench (beginTransaction, setResult,
//              commitTransaction over SOAP), 1 and 8 callers
//   with       the same while 200 live viewers hold an event stream of the event open and
//              fetch each table a "changed" notice names, as the page does
// and the rate ratio with / without (goal: they differ by less than 20 %, ratio >= 0.8). The
// rounds take turns (without, with, without, …) and each row keeps its best round, so that a
// machine shared with other work disturbs the ratio less; between rounds the bench waits for
// the server to let the closed streams go. Every connection goes to loopback;
// the viewers end with the run.
// Usage: bench_live_viewers [--seconds N] [--viewers N]
// PLJ_BENCH_SERVER names another server program to start (an earlier build, to compare).
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "WriteBench.h"

using namespace plj::ws;
using Clock = std::chrono::steady_clock;

namespace {

using plj::bench::kMaxCallers;
constexpr int kRounds = 3;

// The write target, published: its event and a long-jump compilation on the live pages.
struct Target : plj::bench::WriteTarget {
    int collection = 0;
};

Target prepare(const QString& base) {
    Target t;
    static_cast<plj::bench::WriteTarget&>(t) =
        plj::bench::prepareWriteTarget(base, QStringLiteral("Bench Live"));
    plj::bench::Caller c(base);
    t.collection =
        c.uis
            ->storeAggregatorCollection(
                t.event, 0,
                AggregatorCollectionInfoType{QStringLiteral("Weitsprung"), {t.discipline}, {}})
            .newAggregatorCollection->Id;
    c.cms->setUiInfo(QStringLiteral("Comp_LivePublished"), QStringLiteral("true"), t.event, false);
    c.cms->setUiInfo(QStringLiteral("Collection_LivePublished"), QStringLiteral("true"),
                     t.collection, false);
    return t;
}

size_t collect(char* data, size_t size, size_t count, void* target) {
    if (target != nullptr)
        static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The live viewers: n event streams on loopback, read by one thread; each notice makes the
// viewer fetch the tables it names (on a second thread, with one kept-alive connection).
class Viewers {
public:
    Viewers(int port, int event, int collection, int count)
        : port_(port), event_(event), collection_(collection) {
        for (int i = 0; i < count; ++i) {
            const int fd = open();
            if (fd >= 0)
                fds_.push_back(fd);
        }
        reader_ = std::thread([this] { read(); });
        fetcher_ = std::thread([this] { fetch(); });
    }
    ~Viewers() {
        stop_ = true;
        reader_.join();
        fetcher_.join();
        for (int fd : fds_)
            ::close(fd);
    }
    int streaming() const { return int(streaming_); }
    int connected() const { return int(fds_.size()); }
    long notices() const { return notices_; }
    long fetches() const { return fetches_; }
    long failedFetches() const { return failed_; }
    // Waits until every viewer's stream has answered (bounded).
    void settle() const {
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (streaming_ < int(fds_.size()) && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

private:
    int open() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        const QByteArray request = "GET /PelloraRorare/live/stream/" + QByteArray::number(event_) +
                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        return fd;
    }

    void read() {
        std::vector<QByteArray> seen(fds_.size());
        std::vector<bool> answered(fds_.size(), false);
        std::vector<pollfd> polls;
        for (int fd : fds_)
            polls.push_back(pollfd{fd, POLLIN, 0});
        while (!stop_) {
            if (::poll(polls.data(), nfds_t(polls.size()), 100) <= 0)
                continue;
            for (std::size_t i = 0; i < polls.size(); ++i) {
                if ((polls[i].revents & POLLIN) == 0)
                    continue;
                char buffer[4096];
                const ssize_t n = ::recv(polls[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    polls[i].fd = -1;  // closed by the server: no longer polled
                    continue;
                }
                seen[i].append(buffer, n);
                if (!answered[i] && seen[i].contains("\r\n\r\n")) {
                    answered[i] = seen[i].startsWith("HTTP/1.1 200");
                    if (answered[i])
                        ++streaming_;
                }
                qsizetype end;
                while ((end = seen[i].indexOf("\n\n")) >= 0) {
                    if (seen[i].left(end).contains("event: changed")) {
                        ++notices_;
                        std::lock_guard lock(mutex_);
                        ++pendingFetches_;
                    }
                    seen[i].remove(0, end + 2);
                }
            }
        }
    }

    void fetch() {
        const QByteArray url = QStringLiteral(
                                   "http://127.0.0.1:%1/PelloraRorare/live/api/events/"
                                   "%2/compilations/%3")
                                   .arg(port_)
                                   .arg(event_)
                                   .arg(collection_)
                                   .toUtf8();
        auto handle = std::shared_ptr<CURL>(curl_easy_init(), curl_easy_cleanup);
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.constData());
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, 10000L);
        while (!stop_) {
            bool work = false;
            {
                std::lock_guard lock(mutex_);
                if (pendingFetches_ > 0) {
                    --pendingFetches_;
                    work = true;
                }
            }
            if (!work) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            long status = 0;
            if (curl_easy_perform(handle.get()) == CURLE_OK)
                curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
            ++fetches_;
            if (status != 200)
                ++failed_;
        }
    }

    int port_;
    int event_;
    int collection_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<int> streaming_{0};
    std::atomic<long> notices_{0};
    std::atomic<long> fetches_{0};
    std::atomic<long> failed_{0};
    std::mutex mutex_;
    long pendingFetches_ = 0;
    std::thread reader_;
    std::thread fetcher_;
};

// Transactions per second of `callers` callers, each storing results of its own athlete.
double writeRate(const QString& base, const Target& t, int callers, double seconds) {
    std::atomic<int> serial{0};
    return plj::bench::measure(callers, seconds,
                               [&](int n) { return plj::bench::storeResults(base, t, n, serial); });
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    double seconds = 3;
    int viewerCount = 200;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = args[++i].toDouble();
        if (args[i] == QLatin1String("--viewers") && i + 1 < args.size())
            viewerCount = std::clamp(args[++i].toInt(), 1, 1000);
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QTemporaryDir dir;
    plj::bench::Server server(dir.path() + QStringLiteral("/live.sqlite"));
    if (server.port() == 0)
        return 1;
    const Target target = prepare(server.base());

    double without[2] = {0, 0};
    double with[2] = {0, 0};
    long notices = 0;
    long fetches = 0;
    long failed = 0;
    int streaming = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            // The server notices closed streams at its next keep-alive line: let the last
            // round's viewers go before new ones come.
            std::this_thread::sleep_for(std::chrono::seconds(12));
        }
        for (int i = 0; i < 2; ++i) {
            const int callers = i == 0 ? 1 : kMaxCallers;
            without[i] = std::max(without[i], writeRate(server.base(), target, callers, seconds));
        }
        Viewers viewers(server.port(), target.event, target.collection, viewerCount);
        viewers.settle();
        streaming = round == 0 ? viewers.streaming() : std::min(streaming, viewers.streaming());
        for (int i = 0; i < 2; ++i) {
            const int callers = i == 0 ? 1 : kMaxCallers;
            with[i] = std::max(with[i], writeRate(server.base(), target, callers, seconds));
        }
        notices += viewers.notices();
        fetches += viewers.fetches();
        failed += viewers.failedFetches();
    }
    std::printf("%-58s %10s %10s\n", "committed write transactions/s", "1 caller", "8 callers");
    std::printf("%-58s %10.0f %10.0f\n", "P2 without live viewers", without[0], without[1]);
    std::printf("%-58s %10.0f %10.0f\n",
                qPrintable(QStringLiteral("P2 with %1 live viewers").arg(viewerCount)), with[0],
                with[1]);
    std::printf("%-58s %10.2f %10.2f\n", "rate ratio with / without (goal >= 0.80)",
                without[0] > 0 ? with[0] / without[0] : 0.0,
                without[1] > 0 ? with[1] / without[1] : 0.0);
    std::printf(
        "viewers streaming in every round: %d of %d; notices %ld, table fetches %ld "
        "(%ld failed)\n",
        streaming, viewerCount, notices, fetches, failed);
    return streaming == viewerCount && failed == 0 ? 0 : 1;
}
