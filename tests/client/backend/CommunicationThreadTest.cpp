/*
 * Runs the client's request machinery against a real server process: a component hands requests to
 * TCommunicationThread, worker threads run its command handler through a recording transport, and
 * each result comes back through the finished callback on the thread running the event loop.
 * Component wires up one such communication object the way a form does. Gate holds Blocked
 * handlers inside their channel so tests can count entries and channels in use. One server serves
 * the whole suite; each test starts from InitComm, default timings and that server's address, and
 * TearDown checks that nothing is left running and both channels are free again. The global free
 * counters let tests check which side deleted a request or response.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "QtPrinters.h"
#include "RecordingTransport.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/backend/TSoapThread.h"
#include "protocol/AllPortTypes.h"
#include "protocol/SoapError.h"

using namespace plj::client;
using namespace plj::ws;

namespace {

// A form's request and response as the forms write them: a kind and the inputs or outputs.
enum class Kind { List, Create, Fail, Blocked };

// Destructors raise these counters, so a test reads them before and after to count what was freed,
// wherever it was freed; they are atomic because the destructors may run on worker threads.
std::atomic<int> requestsFreed{0};
std::atomic<int> responsesFreed{0};

// The name is used only by the Create and Fail kinds, as the name of the competition to create.
struct TestRequest : TCommRequest {
    TestRequest(Kind k, QString n = {}) : kind(k), name(std::move(n)) {}
    ~TestRequest() override { ++requestsFreed; }
    Kind kind;
    QString name;
};

// ranOnWorker stays false when the handler is called without a thread, which is how a test tells
// that path from a normal run.
struct TestResponse : TCommResponse {
    ~TestResponse() override { ++responsesFreed; }
    Kind kind = Kind::List;
    bool ranOnWorker = false;
    QStringList names;
};

// One record per call of the finished callback, with the thread it arrived on so tests can check
// it is the application's main thread.
struct Delivered {
    std::unique_ptr<TCommResponse> response;
    QString error;
    int exceptionId = 0;
    QStringList parameters;
    quint32 requestId = 0;
    QThread* thread = nullptr;

    // Returns null both when no response was delivered and when it is of another type, so tests
    // assert non-null before reading it.
    const TestResponse* testResponse() const {
        return dynamic_cast<const TestResponse*>(response.get());
    }
};

// Holds command handlers inside the request slot until the test opens it.
class Gate {
public:
    // Counts the entry, updates the peak of handlers inside at once, wakes any waiting threads,
    // then blocks until open() has been called.
    void enter() {
        std::unique_lock lock(mutex_);
        ++entered_;
        ++active_;
        maxActive_ = std::max(maxActive_, active_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Lowers only the current count; entered and the peak keep their totals so a test can read
    // them after all handlers are done.
    void leave() {
        const std::lock_guard lock(mutex_);
        --active_;
    }
    // Opening is one-way: once open, any later enter() passes straight through, which is how the
    // third Blocked request in atMostTwoRequestsTalkToTheServerAtOnce ends with three entries but
    // a peak of two.
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int entered() {
        const std::lock_guard lock(mutex_);
        return entered_;
    }
    int active() {
        const std::lock_guard lock(mutex_);
        return active_;
    }
    int maxActive() {
        const std::lock_guard lock(mutex_);
        return maxActive_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int entered_ = 0;
    int active_ = 0;
    int maxActive_ = 0;
};

// Upper bound for every wait in these tests; a condition not met within it fails the test instead
// of hanging it.
constexpr int kWaitMs = 30000;

// One component as a form sets it up: its command handler calls the real server, its
// finished handler collects what arrives, and its transports log what they send.
class Component {
public:
    // Without an owner, ownComm_ takes the communication object and deletes it with the Component;
    // with one, its lifetime is left to the owner, which noDeliveryToAComponentWhoseFormIsGone
    // uses to remove it while a request runs.
    explicit Component(QObject* owner = nullptr) : comm(new TCommunicationThread(owner)) {
        if (owner == nullptr) {
            ownComm_.reset(comm);
        }
        // Every transport the thread asks for writes to this component's shared log; the lambda
        // holds its own copy of the shared pointer, so the log stays valid as long as any
        // transport needs it.
        comm->setTransportFactory(
            [log = log] { return std::make_unique<RecordingTransport>(log); });
        // The handler runs on workers that may outlive a failed test: it holds only shared state.
        comm->setCommandCallback(
            [gate = gate, calls = handlerCalls](HttpTransport* httprio, const TCommRequest* request,
                                                std::unique_ptr<TCommResponse>& response,
                                                TSoapThread* curThread) {
                // The cast to a reference throws std::bad_cast on any other request type; every
                // request here is added through add() and so is a TestRequest.
                const auto& req = dynamic_cast<const TestRequest&>(*request);
                // The response is put into the out parameter before any server call, so it exists
                // even when the call or the handler throws, as the failure tests check.
                auto* resp = new TestResponse;
                response.reset(resp);
                resp->kind = req.kind;
                ++*calls;
                // A null thread means the handler is called without a worker, as when a
                // transaction could not be started: it only builds the response and makes no
                // server call, though it still counts as a call.
                if (curThread == nullptr) {
                    return;
                }
                // Compared with the main thread's QThread, so true only when the handler really
                // runs on a worker.
                resp->ranOnWorker = QThread::currentThread() != qApp->thread();
                // Both endpoints come from the shared address holder, set in SetUp or by the test
                // itself.
                const QString url = TCompetitionUrlHolder::instance().getFullUrl(DRS);
                const QString cmsUrl = TCompetitionUrlHolder::instance().getFullUrl(CMS);
                switch (req.kind) {
                    case Kind::List:
                        for (const CompetitionType& c :
                             GetDataRetrievalPortType(false, url, httprio)->getCompetitions()) {
                            resp->names << c.Name;
                        }
                        break;
                    case Kind::Create: {
                        CompetitionInfoType info;
                        info.Name = req.name;
                        info.Date = QDate(2026, 6, 12);
                        GetCompetitionManagementPortType(false, cmsUrl, httprio)
                            ->createCompetition(info);
                        break;
                    }
                    // Creates the competition first and then throws, so a test can see on the
                    // server whether the transaction's rollback undid the creation; the exception
                    // text must arrive as the same UTF-8 text the test compares with.
                    case Kind::Fail: {
                        CompetitionInfoType info;
                        info.Name = req.name;
                        info.Date = QDate(2026, 6, 12);
                        GetCompetitionManagementPortType(false, cmsUrl, httprio)
                            ->createCompetition(info);
                        throw std::runtime_error("Absichtlicher Fehler im Befehl \xC3\xA4");
                    }
                    // Waits at the gate before talking to the server; leave() runs on both the
                    // normal and the throwing path so the gate's count of active handlers stays
                    // right, and the rethrow lets the communication thread report the error.
                    case Kind::Blocked:
                        gate->enter();
                        try {
                            GetDataRetrievalPortType(false, url, httprio)->getCompetitions();
                        } catch (...) {
                            gate->leave();
                            throw;
                        }
                        gate->leave();
                        break;
                }
            });
        // Collects each result with the thread it arrived on; the callback keeps this pointer, so
        // the Component must stay where it is while requests can still finish.
        comm->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                   int exceptionId, const QStringList& parameters,
                                   quint32 requestId) {
            delivered.push_back(Delivered{std::move(response), error, exceptionId, parameters,
                                          requestId, QThread::currentThread()});
        });
    }

    // A test that failed half-way must not leave workers waiting for ever.
    ~Component() { gate->open(); }
    // Copying is ruled out because the finished callback holds this pointer.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Returns the id AddRequest gives the request; tests rely on it being 0 once the thread has
    // been shut down.
    quint32 add(Kind kind, TTransactionMode mode, const QString& name = {}) {
        return comm->AddRequest(std::make_unique<TestRequest>(kind, name), mode);
    }

    // Lets the event loop run until `count` results arrived.
    bool waitForDeliveries(size_t count) {
        // qWaitFor keeps processing events while it waits, and only that lets queued results reach
        // the finished callback.
        return QTest::qWaitFor([&] { return delivered.size() >= count; }, kWaitMs);
    }

    // Either owned by ownComm_ or by the owner given to the constructor, never by this raw
    // pointer.
    TCommunicationThread* comm;
    // Log, gate and call counter are shared pointers because the handler and transport lambdas
    // hold copies that may outlive the Component on worker threads.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<std::atomic<int>> handlerCalls = std::make_shared<std::atomic<int>>(0);
    std::vector<Delivered> delivered;

private:
    // Empty when an owner was given to the constructor.
    std::unique_ptr<TCommunicationThread> ownComm_;
};

class CommunicationThreadTest : public testing::Test {
protected:
    // One server process serves every test of the suite; each test creates the competitions it
    // needs with names of its own.
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
    }
    static void TearDownTestSuite() { server_.reset(); }

    // InitComm and default timings undo what an earlier test changed; the address is stored
    // without scheme and left to the holder to complete.
    void SetUp() override {
        ASSERT_TRUE(server_) << "server did not start";
        TCommunicationThread::InitComm();
        TCommunicationThread::setTimings({});
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server_->port()));
    }

    // Waiting for RunningRequests to reach zero keeps a late worker of one test from calling back
    // into the next.
    void TearDown() override {
        // Nothing of one test may still run into the next.
        EXPECT_TRUE(
            QTest::qWaitFor([] { return TCommunicationThread::RunningRequests() == 0; }, kWaitMs));
        EXPECT_EQ(TCommunicationThread::AvailableChannels(), 2);
        TCommunicationThread::setTimings({});
    }

    // Reads through a separate client, so the check does not depend on the communication thread
    // under test.
    static QStringList namesOnServer() {
        TestClient client(server_->baseUrl());
        return client.competitionNames();
    }

    static std::unique_ptr<ServerProcess> server_;
};

std::unique_ptr<ServerProcess> CommunicationThreadTest::server_;

// The first request writes inside a transaction, the second reads without one; after InitComm they
// are given ids 2 and 3, and both results must come back on the main thread from handlers that ran
// on workers.
TEST_F(CommunicationThreadTest, writingRequestCommitsAndDeliversOnTheUserInterfaceThread) {
    const int freedBefore = requestsFreed.load();
    Component form;
    const quint32 first = form.add(Kind::Create, tm_readwrite, QStringLiteral("Sportfest Nord"));
    const quint32 second = form.add(Kind::List, tm_None);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(second, 3u);
    ASSERT_TRUE(form.waitForDeliveries(2));

    for (const Delivered& d : form.delivered) {
        EXPECT_EQ(d.error, QString());
        EXPECT_EQ(d.exceptionId, 0);
        EXPECT_EQ(d.thread, qApp->thread());
        ASSERT_NE(d.testResponse(), nullptr);
        EXPECT_TRUE(d.testResponse()->ranOnWorker);
        EXPECT_EQ(d.testResponse()->kind, d.requestId == first ? Kind::Create : Kind::List);
    }
    EXPECT_TRUE(namesOnServer().contains(QStringLiteral("Sportfest Nord")));

    // Dropping the getCompetitions calls of the List request leaves only the Create request's
    // calls, which must be exactly begin, create and commit.
    const std::vector<RecordedCall> calls = form.log->calls();
    QStringList writing;
    for (const RecordedCall& c : calls) {
        if (c.operation != QLatin1String("getCompetitions")) {
            writing << c.operation;
        }
    }
    EXPECT_EQ(writing,
              (QStringList{QStringLiteral("beginTransaction"), QStringLiteral("createCompetition"),
                           QStringLiteral("commitTransaction")}));
    EXPECT_EQ(requestsFreed.load(), freedBefore + 2) << "the workers free the requests";
}

// A read-only transaction still opens one on the server and closes it with a rollback instead of a
// commit.
TEST_F(CommunicationThreadTest, readOnlyTransactionEndsWithRollbackAndCarriesItsTransaction) {
    Component form;
    form.add(Kind::List, tm_readonly);
    ASSERT_TRUE(form.waitForDeliveries(1));
    EXPECT_EQ(form.delivered[0].error, QString());

    const std::vector<RecordedCall> calls = form.log->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, QLatin1String("beginTransaction"));
    EXPECT_EQ(calls[1].operation, QLatin1String("getCompetitions"));
    EXPECT_EQ(calls[2].operation, QLatin1String("rollbackTransaction"));
    // The transaction the server opened rides on every later call of the request.
    EXPECT_TRUE(calls[0].transactionId.isEmpty());
    EXPECT_FALSE(calls[1].transactionId.isEmpty());
    EXPECT_EQ(calls[2].transactionId, calls[1].transactionId);
    EXPECT_EQ(calls[1].sessionId, form.comm->SessionId());
}

// Each mode gets its own name, "Abgebrochen 1" and "Abgebrochen 2", since the tm_None case leaves
// its competition on the server and a reused name would draw the server's duplicate fault instead
// of the handler's error.
TEST_F(CommunicationThreadTest, failedRequestIsRolledBackAndDeliversItsResponseAndText) {
    struct Case {
        TTransactionMode mode;
        QStringList operations;
    };
    const Case cases[] = {
        {tm_None, {QStringLiteral("createCompetition"), QStringLiteral("rollbackTransaction")}},
        {tm_readwrite,
         {QStringLiteral("beginTransaction"), QStringLiteral("createCompetition"),
          QStringLiteral("rollbackTransaction")}},
    };
    // Counts the cases so that each one creates a different name.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Component form;
        const QString name = QStringLiteral("Abgebrochen %1").arg(++n);
        form.add(Kind::Fail, c.mode, name);
        ASSERT_TRUE(form.waitForDeliveries(1));
        const Delivered& d = form.delivered[0];
        EXPECT_EQ(d.error, QStringLiteral("Absichtlicher Fehler im Befehl ä"));
        EXPECT_EQ(d.exceptionId, 0);
        EXPECT_TRUE(d.parameters.isEmpty());
        ASSERT_NE(d.testResponse(), nullptr);
        EXPECT_EQ(d.testResponse()->kind, Kind::Fail);
        EXPECT_EQ(form.log->operations(), c.operations);
        // Inside a transaction the change is undone; without one it stands on its own.
        EXPECT_EQ(namesOnServer().contains(name), c.mode == tm_None);
    }
}

// Creating the same name beforehand makes the server answer the second create with a fault,
// delivered with exception id 2 and the duplicate name as its only parameter.
TEST_F(CommunicationThreadTest, serverFaultDeliversItsExceptionIdAndParameters) {
    TestClient client(server_->baseUrl());
    client.create(QStringLiteral("Kreissportfest"));

    Component form;
    form.add(Kind::Create, tm_readwrite, QStringLiteral("Kreissportfest"));
    ASSERT_TRUE(form.waitForDeliveries(1));
    const Delivered& d = form.delivered[0];
    EXPECT_FALSE(d.error.isEmpty());
    EXPECT_EQ(d.exceptionId, 2);
    EXPECT_EQ(d.parameters, QStringList{QStringLiteral("Kreissportfest")});
    ASSERT_NE(d.testResponse(), nullptr);
    EXPECT_EQ(form.log->operations(),
              (QStringList{QStringLiteral("beginTransaction"), QStringLiteral("createCompetition"),
                           QStringLiteral("rollbackTransaction")}));
}

// A server is started and stopped only to get a port nobody listens on, so beginTransaction fails
// before any worker runs the request.
TEST_F(CommunicationThreadTest, transactionThatCannotStartDeliversTheResponseMadeWithoutThread) {
    // A server that was there and is gone: beginTransaction finds nobody listening.
    ServerProcess gone;
    ASSERT_TRUE(gone.start());
    TCompetitionUrlHolder::instance().setServerUrl(QStringLiteral("127.0.0.1:%1").arg(gone.port()));
    gone.stop();

    Component form;
    form.add(Kind::Create, tm_readwrite, QStringLiteral("Nie angelegt"));
    ASSERT_TRUE(form.waitForDeliveries(1));
    const Delivered& d = form.delivered[0];
    EXPECT_TRUE(d.error.startsWith(QStringLiteral("Transaktion starten: ")))
        << d.error.toStdString();
    EXPECT_GT(d.error.size(), QStringLiteral("Transaktion starten: ").size());
    EXPECT_EQ(d.exceptionId, 0);
    ASSERT_NE(d.testResponse(), nullptr);
    EXPECT_EQ(d.testResponse()->kind, Kind::Create);
    // The handler was called once, but without a thread, so it made its response and returned
    // without touching the server.
    EXPECT_FALSE(d.testResponse()->ranOnWorker);
    EXPECT_EQ(form.handlerCalls->load(), 1);
    EXPECT_EQ(form.log->operations(), (QStringList{QStringLiteral("beginTransaction"),
                                                   QStringLiteral("rollbackTransaction")}));
}

// Three Blocked requests with only two channels: two handlers wait inside the gate while the third
// waits for a channel.
TEST_F(CommunicationThreadTest, atMostTwoRequestsTalkToTheServerAtOnce) {
    Component form;
    for (int i = 0; i < 3; ++i) {
        form.add(Kind::Blocked, tm_None);
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return form.gate->active() == 2; }, kWaitMs));
    // Both slots are taken, so the third waits for one instead of entering its handler.
    EXPECT_EQ(TCommunicationThread::AvailableChannels(), 0);
    EXPECT_EQ(form.gate->entered(), 2);

    form.gate->open();
    ASSERT_TRUE(form.waitForDeliveries(3));
    EXPECT_EQ(form.gate->entered(), 3);
    EXPECT_EQ(form.gate->maxActive(), 2);
    for (const Delivered& d : form.delivered) {
        EXPECT_EQ(d.error, QString());
    }
}

// The first requests of a component start without a session, so each transaction is opened
// in a session of its own while the component keeps only the last one it heard of.
TEST_F(CommunicationThreadTest, concurrentTransactionsOfOneComponentStayInTheirOwnSessions) {
    // Both handlers are held at the gate until both have entered, so the two transactions run at
    // the same time.
    Component form;
    form.add(Kind::Blocked, tm_readwrite);
    form.add(Kind::Blocked, tm_readonly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.gate->entered() == 2; }, kWaitMs));
    form.gate->open();
    ASSERT_TRUE(form.waitForDeliveries(2));
    for (const Delivered& d : form.delivered) {
        EXPECT_EQ(d.error, QString());
    }

    // Maps each transaction id to the first session seen with it; any later call of the same
    // transaction with a different session fails the check.
    std::map<QString, QString> sessionOfTransaction;
    for (const RecordedCall& c : form.log->calls()) {
        if (c.transactionId.isEmpty()) {
            continue;
        }
        const auto [it, added] = sessionOfTransaction.emplace(c.transactionId, c.sessionId);
        EXPECT_EQ(it->second, c.sessionId) << c.operation.toStdString();
    }
    EXPECT_EQ(sessionOfTransaction.size(), 2u);
    const QStringList ops = form.log->operations();
    EXPECT_EQ(ops.count(QStringLiteral("commitTransaction")), 1);
    EXPECT_EQ(ops.count(QStringLiteral("rollbackTransaction")), 1);
}

// channelWait shortens the wait for a free channel to 200 ms, so both a direct AquireChannel and a
// queued request time out quickly while the two guards hold both channels.
TEST_F(CommunicationThreadTest, blockingCallersShareTheSlotsAndTimeOut) {
    TCommunicationThread::Timings t;
    t.channelWait = std::chrono::milliseconds(200);
    TCommunicationThread::setTimings(t);

    Component form;
    {
        TCommunicationThread::ChannelGuard first;
        TCommunicationThread::ChannelGuard second;
        try {
            TCommunicationThread::AquireChannel();
            ADD_FAILURE() << "a third slot was granted";
            TCommunicationThread::ReleaseChannel();
        } catch (const SoapError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Timeout im Client bei Serveranfrage."));
        }
        form.add(Kind::List, tm_readonly);
        ASSERT_TRUE(form.waitForDeliveries(1));
    }
    // A request that never got a channel delivers the time-out text with no response, and its
    // handler is never called.
    const Delivered& d = form.delivered[0];
    EXPECT_EQ(d.error, QStringLiteral("Timeout im Client bei Serveranfrage."));
    EXPECT_EQ(d.response, nullptr);
    EXPECT_EQ(form.handlerCalls->load(), 0);
    EXPECT_TRUE(form.log->operations().isEmpty());
    // The guards have left their scope by now, so both channels must be back.
    EXPECT_EQ(TCommunicationThread::AvailableChannels(), 2);
}

// Each component keeps its own session id; a made-up one is renewed by the server for that
// component only, and each next request carries its component's current id.
TEST_F(CommunicationThreadTest, sessionIdBelongsToItsComponentAndRidesOnItsNextRequest) {
    Component a;
    Component b;
    a.add(Kind::List, tm_None);
    ASSERT_TRUE(a.waitForDeliveries(1));
    b.add(Kind::List, tm_None);
    ASSERT_TRUE(b.waitForDeliveries(1));
    const QString sessionB = b.comm->SessionId();
    ASSERT_FALSE(a.comm->SessionId().isEmpty());
    ASSERT_FALSE(sessionB.isEmpty());
    EXPECT_NE(a.comm->SessionId(), sessionB);
    EXPECT_TRUE(a.log->calls()[0].sessionId.isEmpty()) << "no session known yet";

    // A session the server does not know is answered with a new one.
    a.comm->setSessionId(QStringLiteral("abgelaufen"));
    a.add(Kind::List, tm_None);
    ASSERT_TRUE(a.waitForDeliveries(2));
    const QString renewed = a.comm->SessionId();
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, QStringLiteral("abgelaufen"));
    EXPECT_EQ(b.comm->SessionId(), sessionB);

    a.add(Kind::List, tm_None);
    b.add(Kind::List, tm_None);
    ASSERT_TRUE(a.waitForDeliveries(3));
    ASSERT_TRUE(b.waitForDeliveries(2));
    EXPECT_EQ(a.log->calls().back().sessionId, renewed);
    EXPECT_EQ(b.log->calls().back().sessionId, sessionB);
}

// ReqShutDown waits for the running request, so its result is delivered before the call returns,
// with no further event processing.
TEST_F(CommunicationThreadTest, requestsAfterShutdownAreRefusedAndFreed) {
    TCommunicationThread::Timings t;
    t.shutdownSettle = std::chrono::milliseconds(10);
    TCommunicationThread::setTimings(t);

    Component form;
    // A request still running when shutdown begins is delivered during the wait.
    form.add(Kind::List, tm_None);
    TCommunicationThread::ReqShutDown();
    ASSERT_EQ(form.delivered.size(), 1u);
    EXPECT_EQ(form.delivered[0].error, QString());

    // After shutdown a new request is refused with id 0 and freed at once, and nothing for it
    // arrives later.
    const int freedBefore = requestsFreed.load();
    EXPECT_EQ(form.add(Kind::List, tm_None), 0u);
    EXPECT_EQ(requestsFreed.load(), freedBefore + 1);
    EXPECT_EQ(TCommunicationThread::RunningRequests(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.delivered.size(), 1u);
    EXPECT_EQ(form.handlerCalls->load(), 1);
}

// With nothing running, ReqShutDown must return at once, since its poll and settle times are set
// to ten minutes each.
TEST_F(CommunicationThreadTest, shutdownWithNothingRunningDoesNotWait) {
    // Settle and poll times far beyond the test's time-out: a shutdown that sleeps them hangs.
    TCommunicationThread::Timings t;
    t.shutdownPoll = std::chrono::minutes(10);
    t.shutdownSettle = std::chrono::minutes(10);
    TCommunicationThread::setTimings(t);

    Component form;
    form.add(Kind::List, tm_None);
    ASSERT_TRUE(form.waitForDeliveries(1));
    ASSERT_EQ(TCommunicationThread::RunningRequests(), 0);
    TCommunicationThread::ReqShutDown();
    EXPECT_EQ(form.add(Kind::List, tm_None), 0u) << "refused after the shutdown all the same";
    EXPECT_EQ(form.delivered.size(), 1u);
}

// Two polls of 10 ms end the shutdown wait while the Blocked handler still waits at the gate; the
// result it produces after that is freed by the worker and never delivered.
TEST_F(CommunicationThreadTest, resultAfterTheShutdownWaitIsDroppedAndFreed) {
    TCommunicationThread::Timings t;
    t.shutdownPolls = 2;
    t.shutdownPoll = std::chrono::milliseconds(10);
    t.shutdownSettle = std::chrono::milliseconds(10);
    TCommunicationThread::setTimings(t);

    Component form;
    form.add(Kind::Blocked, tm_None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.gate->entered() == 1; }, kWaitMs));
    const int responsesBefore = responsesFreed.load();
    TCommunicationThread::ReqShutDown();

    form.gate->open();
    // The worker frees the response itself instead of handing it over.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return responsesFreed.load() == responsesBefore + 1; }, kWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return TCommunicationThread::AvailableChannels() == 2; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.delivered.empty());
    // Such a worker never reports back; the next start of the program begins afresh.
    TCommunicationThread::InitComm();
}

// The owner deletes the communication object while its Blocked request waits at the gate; the
// worker still finishes the transaction but delivers nothing and frees the response itself.
TEST_F(CommunicationThreadTest, noDeliveryToAComponentWhoseFormIsGone) {
    auto owner = std::make_unique<QObject>();
    Component form(owner.get());
    form.add(Kind::Blocked, tm_readwrite);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.gate->entered() == 1; }, kWaitMs));
    const int responsesBefore = responsesFreed.load();

    owner.reset();  // the form and its component go while the request runs
    form.gate->open();

    ASSERT_TRUE(
        QTest::qWaitFor([] { return TCommunicationThread::RunningRequests() == 0; }, kWaitMs));
    EXPECT_TRUE(form.delivered.empty());
    EXPECT_EQ(responsesFreed.load(), responsesBefore + 1);
    EXPECT_EQ(TCommunicationThread::AvailableChannels(), 2);
    // The transaction was still finished properly.
    EXPECT_EQ(form.log->operations().back(), QLatin1String("commitTransaction"));
}

}  // namespace
