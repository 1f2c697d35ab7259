/*
 * Connects the desktop application with a browser session held on the server. Each attempt is a
 * TWebSocketListenThread kept in listeners_; FWebSocketThread points at the current one, and only
 * its errors and end change the connection state, while older ones are stopped and freed by
 * cleanUpWebSockets() once done. Texts arrive in onTextData(): a session answer adopts the session
 * id and opens the pending page, a form request is checked with isSafeContext and passed to the
 * host by handleCallback(), and client-type messages switch the connected state. showInBrowser()
 * uses the notifier when connected and otherwise starts a new listener whose session answer opens
 * the page.
 */
#include "client/webui/WebUIController.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "client/platform/ShellOpener.h"
#include "client/webui/WebUIHost.h"
#include "client/webui/WebUIStartRequest.h"

namespace plj::client {

namespace {

const QString kSessionCaption = QStringLiteral("Browser-Sitzung");
const QString kSessionProblem = QStringLiteral("Problem bei Verbindung mit Browser-Sitzung: ");

// A context id of a form request: a safe id, or for the result checks a list of them.
bool isSafeContext(const QString& formId, const QString& contextId) {
    // An empty context is accepted for every form except the wizard start, which needs one.
    if (contextId.isEmpty())
        return formId != QLatin1String("COMP_WIZARD_START");
    // Result checks carry a comma list, and empty items pass: "12,,34" is accepted, and the whole
    // list is capped at 4000 characters.
    if (formId == QLatin1String("CHECK_RESULTS")) {
        const QStringList items = contextId.split(QLatin1Char(','));
        return contextId.size() <= 4000 &&
               std::all_of(items.cbegin(), items.cend(), [](const QString& item) {
                   return item.isEmpty() || TWebUIController::isSafeId(item);
               });
    }
    return TWebUIController::isSafeId(contextId);
}

}  // namespace

TWebUIController::TWebUIController(Dependencies deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)) {
    // The start request's session id is taken only if it passes isSafeId; otherwise no listener
    // starts until showInBrowser().
    const QString announced = deps_.startRequest ? deps_.startRequest->sessionId : QString();
    if (isSafeId(announced)) {
        FsessionId = announced;
    } else if (!announced.isEmpty()) {
        log(QStringLiteral(
            "WebClient connection: ignoring the session id given at start: not a session id"));
    }
    if (!FsessionId.isEmpty()) {
        // A valid id given at start connects at once, with the competition id flag set for the
        // first page.
        newWebSocketThread(true);
        FWebSocketThread->startListening();
    }
}

TWebUIController::~TWebUIController() {
    // Waits up to 2 s for the threads; clearing listeners_ then destroys each one, and its own
    // destructor stops and waits for it.
    waitForWebSocketThreads(2000);
    listeners_.clear();
}

bool TWebUIController::isSafeId(const QString& id) {
    // Up to 64 characters, each an ASCII letter, digit, '.', '_' or '-'; an empty id never passes.
    if (id.isEmpty() || id.size() > 64)
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
               c == QLatin1Char('_') || c == QLatin1Char('-');
    });
}

QString TWebUIController::extractJsonProperty(const QString& text, const QString& name) {
    // The server's texts are flat objects of strings; a text that is not JSON is searched for
    // "name":"value" as it stands.
    QJsonParseError error{};
    // A JSON object is read properly; a value that is neither string nor number yields an empty
    // string.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        const QJsonValue v = doc.object().value(name);
        if (v.isString())
            return v.toString();
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 17);
        return {};
    }
    // Fallback for text that is not a JSON object: finds "name":" with no spaces around the colon
    // and takes everything up to the next quote, without unescaping; in x "formId":"ATHLETE_FORM"
    // it yields ATHLETE_FORM.
    const QString marker = QLatin1Char('"') + name + QStringLiteral("\":\"");
    const qsizetype start = text.indexOf(marker);
    if (start < 0)
        return {};
    const qsizetype from = start + marker.size();
    const qsizetype end = text.indexOf(QLatin1Char('"'), from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

QList<int> TWebUIController::aggregatorIds(const QString& contextId) {
    QList<int> ids;
    // Items that are not integers or are zero are dropped: "3, x,0,7" gives [3, 7].
    for (const QString& item : contextId.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (ok && id != 0)
            ids << id;
    }
    return ids;
}

void TWebUIController::log(const QString& line) {
    if (deps_.logInfo)
        deps_.logInfo(line);
}

void TWebUIController::report(const QString& caption, const QString& message, QObject* owner) {
    if (deps_.reportError)
        deps_.reportError(caption, message, owner);
}

void TWebUIController::doChangeNotification(bool connected) {
    connected_ = connected;
    // Emitted on every call, even when the state did not change.
    emit connectionChanged(connected, FsessionId);
}

void TWebUIController::newWebSocketThread(bool sendCompIdOnInitialBrowserStart) {
    // Host and port come from the web UI address; an address without a port gives -1 from QUrl,
    // clamped to 0.
    const QUrl pages(deps_.webUiUrl ? deps_.webUiUrl() : QString());
    auto listener = std::make_unique<TWebSocketListenThread>(
        pages.host(), std::max(pages.port(), 0), FsessionId, sendCompIdOnInitialBrowserStart,
        deps_.timing);
    TWebSocketListenThread* t = listener.get();
    // t is captured so onTextData knows which listener spoke; textData is emitted on this object's
    // thread, by deliverTexts() or the connection timer.
    connect(t, &TWebSocketListenThread::textData, this,
            [this, t](const QString& text, bool isError, bool flag) {
                onTextData(t, text, isError, flag);
            });
    // Only the current listener's end says that the browser is gone; an older one was replaced.
    connect(t, &TWebSocketListenThread::closed, this, [this, t] {
        const bool current = FWebSocketThread == t;
        if (current) {
            FWebSocketThread = nullptr;
            doChangeNotification(false);
        }
    });
    // listeners_ owns every listener until cleanUpWebSockets() or the destructor frees it.
    listeners_.push_back(std::move(listener));
    FWebSocketThread = t;
}

void TWebUIController::stopListener() {
    if (FWebSocketThread != nullptr)
        FWebSocketThread->stopListener();
    // Cleared so the old listener is no longer current: its later errors and closed() change no
    // state, and the cleanup below may free it once done.
    FWebSocketThread = nullptr;
    cleanUpWebSockets(false);
}

void TWebUIController::cleanUpWebSockets(bool all) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        TWebSocketListenThread* t = it->get();
        // The current listener is never freed here, even when all is set.
        if ((all || t->isDone()) && t != FWebSocketThread) {
            t->stopListener();
            // Dropping it from delivered_ keeps that list free of pointers to freed listeners.
            std::erase(delivered_, t);
            // It may be emitting right now (this runs inside its signals): freed later.
            it->release()->deleteLater();
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TWebUIController::waitForWebSocketThreads(int timeoutMs) {
    // No listener stays current, so none of their closed() signals reports a disconnect during
    // shutdown.
    FWebSocketThread = nullptr;
    for (const auto& t : listeners_)
        t->stopListener();
    QElapsedTimer clock;
    clock.start();
    auto allDone = [this] {
        return std::all_of(listeners_.cbegin(), listeners_.cend(),
                           [](const auto& t) { return t->isFinished(); });
    };
    // Polls at most every 100 ms and sleeps only the time left in the last round; the result says
    // whether all threads finished in time.
    while (!allDone() && clock.elapsed() < timeoutMs)
        QThread::msleep(std::min<qint64>(100, timeoutMs - clock.elapsed()));
    return allDone();
}

void TWebUIController::showInBrowser(QObject* sourceForm, const QString& path,
                                     bool submitCompetitionId) {
    // Kept for later error reports and for opening the page once the session answer arrives.
    FSourceForm = sourceForm;
    // Connected: the server is asked to show the path in the open browser, and the answer arrives
    // in onNotifyFinished().
    if (connected_ && deps_.notifier != nullptr) {
        if (deps_.showWait)
            deps_.showWait(QString::fromUtf8(kWaitBrowser));
        deps_.notifier->notify(
            TNotifyClientRequest{FsessionId, path, QString(), submitCompetitionId},
            [this, guard = QPointer<TWebUIController>(this)](const TNotifyClientResponse& r) {
                if (guard)
                    onNotifyFinished(r);
            });
        return;
    }
    // Not connected: the path waits in FPath for the session answer, and a fresh listener replaces
    // the current one.
    FPath = path;
    stopListener();
    newWebSocketThread(submitCompetitionId);
    if (deps_.showWait)
        deps_.showWait(QString::fromUtf8(kWaitSession));
    FWebSocketThread->startListening();
}

void TWebUIController::onNotifyFinished(const TNotifyClientResponse& response) {
    if (deps_.closeWait)
        deps_.closeWait(QString::fromUtf8(kWaitBrowser));
    // No answer, an error or a refusal counts as a lost connection: the state is cleared, so
    // showInBrowser() starts a new session for the same path.
    if (!response.answer || !response.answer->notified) {
        doChangeNotification(false);
        showInBrowser(FSourceForm, response.request.path, response.request.submitCompetitionId);
        return;
    }
    openInBrowser(response.request.path, response.request.sessionId,
                  response.request.submitCompetitionId, FSourceForm);
}

void TWebUIController::openInBrowser(const QString& path, const QString& sessionId,
                                     bool submitCompetitionId, QObject* owner) {
    // Base address, "index.html#", path and session id: base + "index.html#athletes?sessionId=abc"
    // for the path athletes and session abc.
    QString address = (deps_.webUiUrl ? deps_.webUiUrl() : QString()) +
                      QStringLiteral("index.html#") + path + QStringLiteral("?sessionId=") +
                      sessionId;
    if (submitCompetitionId) {
        // Without a host the competition id is sent as 0.
        const int id = deps_.host != nullptr ? deps_.host->currentCompetitionId() : 0;
        address += QStringLiteral("&competitionId=") + QString::number(id);
    }
    // An injected opener is used when given, otherwise the shared one.
    ShellOpener& opener = deps_.shellOpener != nullptr ? *deps_.shellOpener : shellOpener();
    if (!opener.open(QUrl(address))) {
        report(QStringLiteral("WebClient starten"),
               QStringLiteral("WebClient konnte nicht geöffnet werden. Stellen Sie sicher, dass "
                              "ein Internet-Browser "
                              "zum Öffnen von Links eingerichtet ist."),
               owner);
    }
}

void TWebUIController::onTextData(TWebSocketListenThread* thread, const QString& text, bool isError,
                                  bool sendCompId) {
    // The first text from each listener closes its session wait message, whatever it says.
    if (std::find(delivered_.cbegin(), delivered_.cend(), thread) == delivered_.cend()) {
        delivered_.push_back(thread);
        if (deps_.closeWait)
            deps_.closeWait(QString::fromUtf8(kWaitSession));
    }
    if (isError) {
        report(kSessionCaption, kSessionProblem + text, FSourceForm);
        // Errors from an older listener are reported but change nothing else.
        if (thread == FWebSocketThread) {
            stopListener();
            doChangeNotification(false);
        }
        return;
    }
    const QString session = extractJsonProperty(text, QStringLiteral("sessionId"));
    if (!session.isEmpty()) {
        // A session id that fails isSafeId is refused before it reaches FsessionId or any address.
        if (!isSafeId(session)) {
            report(kSessionCaption, kSessionProblem + QStringLiteral("ungültige Sitzungskennung"),
                   FSourceForm);
            if (thread == FWebSocketThread)
                stopListener();
            return;
        }
        if (session != FsessionId) {
            log(QStringLiteral("WebClient connection: Expected session %1 was not accepted by "
                               "backend, got new session ")
                    .arg(FsessionId) +
                session);
        }
        FsessionId = session;
        log(QStringLiteral("Got new session response: ") + text);
        // The substring test covers the whole text, so "WEB_UI" anywhere in it marks the browser
        // as connected.
        if (text.contains(QLatin1String("WEB_UI")))
            doChangeNotification(true);
        // A form request given at start is served instead of opening FPath.
        if (deps_.startRequest != nullptr && !deps_.startRequest->formId.isEmpty()) {
            const QString formId = deps_.startRequest->formId;
            deps_.startRequest->formId.clear();  // handled once, not on a later session answer
            handleCallback(formId, deps_.startRequest->contextId);
        } else if (FSourceForm) {
            // A page is opened only when FSourceForm is set.
            openInBrowser(FPath, FsessionId, sendCompId, FSourceForm);
        }
        return;
    }
    const QString formId = extractJsonProperty(text, QStringLiteral("formId"));
    if (!formId.isEmpty()) {
        const QString contextId = extractJsonProperty(text, QStringLiteral("contextId"));
        bool ok = false;
        // A missing or non-numeric competitionId leaves ok false.
        const int competitionId =
            extractJsonProperty(text, QStringLiteral("competitionId")).toInt(&ok);
        // A request without an event (or with 0) leaves the open event alone.
        if (ok && competitionId > 0 && deps_.host != nullptr &&
            competitionId != deps_.host->currentCompetitionId()) {
            deps_.host->openCompetition(competitionId);
        }
        handleCallback(formId, contextId);
        return;
    }
    // A text with neither key leaves the state unchanged.
    if (extractJsonProperty(text, QStringLiteral("connectedClientType")) ==
        QLatin1String("WEB_UI")) {
        doChangeNotification(true);
    } else if (extractJsonProperty(text, QStringLiteral("disconnectedClientType")) ==
               QLatin1String("WEB_UI")) {
        doChangeNotification(false);
    }
}

void TWebUIController::handleCallback(const QString& formId, const QString& contextId) {
    // Unknown form ids are ignored without a report.
    const bool known = formId == QLatin1String("COMP_WIZARD_START") ||
                       formId == QLatin1String("ATHLETE_FORM") ||
                       formId == QLatin1String("CHECK_RESULTS");
    if (!known)
        return;
    // Checked before any host call: CHECK_RESULTS with "1,2,3" passes, ATHLETE_FORM with "a b"
    // fails.
    if (!isSafeContext(formId, contextId)) {
        report(kSessionCaption, QStringLiteral("Ungültige Anfrage des Browsers: ") + formId,
               nullptr);
        return;
    }
    bool served = false;
    if (formId == QLatin1String("COMP_WIZARD_START")) {
        served = deps_.host != nullptr && deps_.host->startWizardImport(FsessionId, contextId);
    } else if (formId == QLatin1String("ATHLETE_FORM")) {
        // The host gets true only for the context PARTICIPANT_IMPORT.
        served = deps_.host != nullptr &&
                 deps_.host->showAthleteForm(contextId == QLatin1String("PARTICIPANT_IMPORT"));
    } else {
        const QList<int> ids = aggregatorIds(contextId);
        // A list with no usable id is reported as an internal error, and the host is not called.
        if (ids.isEmpty()) {
            report(QStringLiteral("Plausibilitätsprüfung"),
                   QStringLiteral("Interner Fehler: Es wurden keinen gültigen Ergebnisaggregatore "
                                  "vom Browser übergeben"),
                   nullptr);
            return;
        }
        served = deps_.host != nullptr && deps_.host->checkResults(ids);
    }
    // A missing host also counts as not served.
    if (!served) {
        report(kSessionCaption,
               QStringLiteral("Die Anfrage des Browsers kann nicht bearbeitet werden: ") + formId,
               nullptr);
    }
}

}  // namespace plj::client
