/*
 * Builds and runs the whole server from the parsed options. The constructor registers the services
 * on the SOAP dispatcher. start opens and migrates the database and reads the access key. It then
 * builds the SOAP endpoint, HTTP host, live pages, browser API and optional discovery in
 * dependency order, and launches a reaper thread that rolls back idle transactions and prunes
 * sessions. stop tears these down so that each part goes before the objects it calls into, and the
 * destructor runs stop.
 */
#include "server/app/ServerApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include "server/access/AccessControl.h"
#include "server/access/AccessHttp.h"
#include "server/access/AccessKeyFile.h"
#include "server/discovery/DiscoveryResponder.h"
#include "server/http/BrowserApi.h"
#include "server/http/HttpServer.h"
#include "server/http/LiveApi.h"
#include "server/http/SessionSocketEndpoint.h"
#include "server/http/SoapEndpoint.h"
#include "server/live/LiveNotifier.h"
#include "server/live/LiveSource.h"
#include "server/services/AgeClassRemovalService.h"
#include "server/services/AgeClassService.h"
#include "server/services/AggregatorService.h"
#include "server/services/AthleteService.h"
#include "server/services/ClubService.h"
#include "server/services/CollectionService.h"
#include "server/services/CompetitionListService.h"
#include "server/services/CompetitionService.h"
#include "server/services/CupItemService.h"
#include "server/services/CupService.h"
#include "server/services/DemoEvent.h"
#include "server/services/DisciplineChangeService.h"
#include "server/services/DisciplineService.h"
#include "server/services/ExchangeService.h"
#include "server/services/GlobalParameterService.h"
#include "server/services/ParticipantCheckService.h"
#include "server/services/ParticipantImportService.h"
#include "server/services/ParticipationService.h"
#include "server/services/PlaceService.h"
#include "server/services/ProgramInfoService.h"
#include "server/services/ResultCheckService.h"
#include "server/services/ResultHistoryService.h"
#include "server/services/ResultRankingService.h"
#include "server/services/ResultService.h"
#include "server/services/ScheduleService.h"
#include "server/services/ServiceHost.h"
#include "server/services/SessionService.h"
#include "server/services/SquadService.h"
#include "server/services/TeamService.h"
#include "server/services/ToolingService.h"
#include "server/services/TransactionService.h"
#include "server/services/UiInfoService.h"
#include "server/session/TransactionRegistry.h"
#include "server/storage/ConnectionPool.h"
#include "server/storage/Database.h"
#include "server/storage/Schema.h"

Q_LOGGING_CATEGORY(lcServer, "plj.server")

namespace plj::server {

// Services are installed at construction, so dispatcher() is filled even before start.
ServerApp::ServerApp(ServerOptions options) : options_(std::move(options)) {
    installServices();
}

// stop checks each part before using it, so running it after an explicit stop or a half-finished
// start only resets what exists.
ServerApp::~ServerApp() {
    stop();
}

void ServerApp::installServices() {
    ServiceHost host(dispatcher_);
    TransactionService::install(host);
    CompetitionService::install(host);
    UiInfoService::install(host);
    SessionService::install(host, browserSessions_);
    AgeClassService::install(host);
    DisciplineService::install(host);
    GlobalParameterService::install(host);
    AggregatorService::install(host);
    CollectionService::install(host);
    ClubService::install(host);
    TeamService::install(host);
    SquadService::install(host);
    PlaceService::install(host);
    ScheduleService::install(host);
    AthleteService::install(host);
    ParticipationService::install(host);
    CompetitionListService::install(host);
    ResultService::install(host);
    ResultRankingService::install(host);
    ResultCheckService::install(host);
    ParticipantCheckService::install(host);
    ExchangeService::install(host);
    ParticipantImportService::install(host);
    ToolingService::install(host);
    ResultHistoryService::install(host);
    AgeClassRemovalService::install(host);
    DisciplineChangeService::install(host);
    CupService::install(host);
    CupItemService::install(host);
    // Without --report-version the server reports ProgramInfoService::kVersion.
    ProgramInfoService::install(host, options_.reportVersion.value_or(ProgramInfoService::kVersion),
                                options_.reportCompatibility);
}

void ServerApp::setUpAccess() {
    AccessControl::Settings settings;
    settings.enabled = options_.accessKey;
    settings.keyOnLoopback = options_.keyOnLoopback;
    settings.retryDelay = std::chrono::milliseconds(options_.keyRetryDelayMs);
    // A key file that cannot be read, written or parsed throws here, and start fails with that
    // exception.
    if (settings.enabled) {
        const QString file = options_.accessKeyFile.isEmpty()
                                 ? AccessKeyFile::defaultPath(options_.database)
                                 : options_.accessKeyFile;
        settings.key = AccessKeyFile::loadOrCreate(file);
        qCInfo(lcServer) << "access key file" << file
                         << (settings.keyOnLoopback ? "(needed on loopback too)"
                                                    : "(not needed on loopback)");
    } else {
        qCWarning(lcServer) << "--no-access-key: every caller on the network may read and "
                               "change all events";
    }
    // Both objects are made even when the key is disabled, so the HTTP parts always get non-null
    // access pointers; settings.enabled carries the choice.
    access_ = std::make_unique<AccessControl>(settings);
    accessHttp_ = std::make_unique<AccessHttp>(*access_);
}

void ServerApp::start() {
    // SQLite needs the folder of its file to exist, while a PostgreSQL URI has no folder to make.
    if (!Database::isPostgresTarget(options_.database))
        QDir().mkpath(QFileInfo(options_.database).absolutePath());
    pool_ = std::make_unique<ConnectionPool>(options_.database);
    pool_->writers().setWait(std::chrono::milliseconds(options_.writerWaitMs));
    {
        // One connection is borrowed for migration and seeding and returned before anything serves
        // requests.
        std::unique_ptr<Database> db = pool_->acquire();
        Schema::migrate(*db);
        if (options_.seedDemo)
            demoEventId_ = DemoEvent::seed(*db);
        pool_->release(std::move(db));
    }
    // After the database: a database that cannot be opened is the first thing to report.
    setUpAccess();
    transactions_ = std::make_unique<TransactionRegistry>(
        *pool_, std::chrono::milliseconds(options_.transactionIdleMs),
        std::chrono::milliseconds(options_.writeTransactionIdleMs));
    endpoint_ = std::make_unique<SoapEndpoint>(dispatcher_, sessions_, *transactions_, *pool_);

    HttpServer::Options http;
    http.host = options_.host;
    http.port = options_.port;
    http.webroot = options_.webroot;
    http.maxBodyBytes = options_.maxBodyBytes;
    // A live page's event stream holds its thread for as long as the page is open.
    http.threads = options_.threads + options_.liveViewers;
    http.keepAliveMs = options_.keepAliveMs;
    http_ = std::make_unique<HttpServer>(http, *endpoint_);
    http_->setAccess(access_.get(), accessHttp_.get());
    liveSource_ = std::make_unique<LiveSource>(*endpoint_, *pool_);
    liveNotifier_ = std::make_unique<LiveNotifier>(*liveSource_, options_.liveViewers);
    liveApi_ = std::make_unique<LiveApi>(*liveSource_, *liveNotifier_, options_.webroot);
    // Paths under LiveApi::kPagePrefix are handed to LiveApi::servePage with their path.
    http_->setPageHook(QLatin1String(LiveApi::kPagePrefix),
                       [api = liveApi_.get()](mg_connection* conn, const QString& path) {
                           return api->servePage(conn, path);
                       });
    liveNotifier_->start();
    // Each writer commit pokes the notifier, which is already started.
    pool_->writers().setCommitListener([notifier = liveNotifier_.get()] { notifier->poke(); });
    http_->start();
    // These handlers go onto the context of the started host, so they are installed after
    // http_->start().
    liveApi_->install(http_->context());
    accessHttp_->install(http_->context());
    sessionSockets_ = std::make_unique<SessionSocketEndpoint>(browserSessions_);
    sessionSockets_->setAccess(accessHttp_.get());
    sessionSockets_->install(http_->context());
    browserApi_ = std::make_unique<BrowserApi>(browserSessions_, *endpoint_, options_.dataDir,
                                               options_.maxBodyBytes);
    browserApi_->setAccess(accessHttp_.get());
    browserApi_->install(http_->context());

    if (options_.discovery) {
        discovery_ = std::make_unique<DiscoveryResponder>(
            options_.host, options_.discoveryPort, options_.discoveryReplyPort, http_->port());
        try {
            discovery_->start();
        } catch (const std::exception& e) {
            // A second server on the machine cannot answer discovery; it still serves.
            qCWarning(lcServer) << e.what();
            // Without a responder, discoveryPort() reports 0.
            discovery_.reset();
        }
    }
    // Reset before the thread starts, so a start after stop runs the reaper loop again.
    stopping_ = false;
    reaper_ = std::thread([this] { reapLoop(); });
    qCInfo(lcServer) << "database" << options_.database << "webroot" << options_.webroot;
}

void ServerApp::reapLoop() {
    // A quarter of the shorter idle limit, kept between 10 ms and 1 s. Idle limits of 60000 and
    // 20000 give 5000, clamped to 1000; a limit of 20 gives 5, raised to 10.
    const auto interval = std::chrono::milliseconds(std::clamp(
        std::min(options_.transactionIdleMs, options_.writeTransactionIdleMs) / 4, 10, 1000));
    std::unique_lock lock(reaperMutex_);
    while (!stopping_) {
        // Wakes when the interval ends or when stop notifies. stopping_ is checked before any
        // work, so a stop does not wait for one more round.
        reaperWake_.wait_for(lock, interval);
        if (stopping_)
            break;
        // The lock is dropped while reaping, so stop can set stopping_ without waiting for the
        // rollbacks.
        lock.unlock();
        if (const int n = transactions_->reapIdle(); n > 0) {
            qCInfo(lcServer) << n << "idle transaction(s) rolled back";
        }
        sessions_.prune();
        browserSessions_.prune();
        lock.lock();
    }
}

void ServerApp::stop() {
    {
        std::lock_guard lock(reaperMutex_);
        stopping_ = true;
    }
    reaperWake_.notify_all();
    // The reaper is joined first because it uses transactions_, which is reset further down.
    if (reaper_.joinable())
        reaper_.join();
    if (discovery_)
        discovery_->stop();
    // Open event streams end first: the host waits for its threads when it stops.
    if (pool_)
        pool_->writers().setCommitListener({});
    if (liveNotifier_)
        liveNotifier_->stop();
    if (access_)
        access_->release();
    if (http_)
        http_->stop();
    // Rolled back after the host has stopped, so no request opens or uses a transaction meanwhile.
    if (transactions_)
        transactions_->rollbackAll();
    // Owners go before what they use: the host before the handlers it calls, the endpoint and
    // transactions before the pool they draw on, and the access objects last, since the host's
    // threads used them.
    discovery_.reset();
    http_.reset();
    browserApi_.reset();
    liveApi_.reset();
    liveNotifier_.reset();
    liveSource_.reset();
    sessionSockets_.reset();
    endpoint_.reset();
    transactions_.reset();
    pool_.reset();
    accessHttp_.reset();
    access_.reset();
}

int ServerApp::port() const {
    // 0 before start and after stop.
    return http_ ? http_->port() : 0;
}

int ServerApp::discoveryPort() const {
    return discovery_ ? discovery_->port() : 0;
}

int ServerApp::demoEventId() const {
    return demoEventId_;
}

}  // namespace plj::server
