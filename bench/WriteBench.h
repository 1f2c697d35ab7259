#pragma once

// The pieces the write benchmarks share, so that every bench measures the same write
// transaction against a server started the same way: a SOAP caller with the session header,
// the server process on loopback, an event with one athlete per caller, the timed loop of n
// callers and the transaction itself (beginTransaction, setResult, commitTransaction).

#include <QProcess>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SessionHeader.h"

namespace plj::bench {

constexpr int kMaxCallers = 8;

struct Caller {
    explicit Caller(const QString& base);
    ws::CurlTransport transport{ws::WriteMode::OmitEmpty};
    ws::SessionHeader header;
    bool transactional = false;
    std::shared_ptr<ws::CompetitionManagementPortType> cms;
    std::shared_ptr<ws::DataAquisitionPortType> das;
    std::shared_ptr<ws::DisciplinSetupPortType> dss;
    std::shared_ptr<ws::UiStorePortType> uis;
};

// The server program (PLJ_BENCH_SERVER, else this build's) on 127.0.0.1 with database db;
// port() 0 when it did not start (the reason is printed).
class Server {
public:
    explicit Server(const QString& db);
    ~Server();
    int port() const { return port_; }
    // The services' base address ("http://127.0.0.1:<port>/PelloraRorare/services/").
    QString base() const;

private:
    QProcess process_;
    int port_ = 0;
};

// An event with a long-jump discipline and one athlete per caller in its first heat.
struct WriteTarget {
    int event = 0;
    int discipline = 0;
    std::vector<int> athletes;
};
WriteTarget prepareWriteTarget(const QString& base, const QString& eventName);

// Runs the work of each caller until the time is up; returns completed runs per second.
using Work = std::function<std::function<void()>(int)>;
double measure(int callers, double seconds, const Work& makeWork);

// The write transaction of caller n: results of its own athlete, values from serial.
std::function<void()> storeResults(const QString& base, const WriteTarget& target, int n,
                                   std::atomic<int>& serial);

}  // namespace plj::bench
