#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "client/webui/SessionNotifier.h"
#include "client/webui/WebSocketListenThread.h"

namespace plj::client {

class ShellOpener;
class WebUIHost;
struct WebUIStartRequest;

// The browser session of the desktop client: a WebSocket to the server over which the
// browser asks the client to open a window, and page requests from the client to the
// browser (through the server, or by opening the page address in the system's browser).
// Windows are not known here: what it needs comes in through Dependencies.
class TWebUIController : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The address of the browser pages, ".../PLJWebClient/static/" (host and port of the
        // session's WebSocket are taken from it).
        std::function<QString()> webUiUrl;
        // Shows an error: caption, message, the window it belongs to (may be null).
        std::function<void(const QString& caption, const QString& message, QObject* owner)>
            reportError;
        std::function<void(const QString& text)> showWait;
        std::function<void(const QString& text)> closeWait;
        std::function<void(const QString& line)> logInfo;
        ShellOpener* shellOpener = nullptr;  // null: the process-wide one
        SessionNotifier* notifier = nullptr;
        WebUIHost* host = nullptr;                  // null until the windows are wired in
        WebUIStartRequest* startRequest = nullptr;  // null when started by hand
        WebSocketTiming timing;
    };

    static constexpr char kWaitBrowser[] = "Starte Browser...";
    static constexpr char kWaitSession[] = "Starte Browser-Sitzung...";

    explicit TWebUIController(Dependencies deps, QObject* parent = nullptr);
    ~TWebUIController() override;  // stops the listeners, waiting at most 2000 ms

    // Asks for a browser page (e.g. "participants/import"), with the open event when asked.
    void showInBrowser(QObject* sourceForm, const QString& path, bool submitCompetitionId);
    // Opens the page address in the system's browser.
    void openInBrowser(const QString& path, const QString& sessionId, bool submitCompetitionId,
                       QObject* owner);
    // Opens a window on behalf of the browser.
    void handleCallback(const QString& formId, const QString& contextId);

    // Stores the browser's connection state and tells the main window's symbol (also used by
    // the wizard when the server no longer knows the session).
    void doChangeNotification(bool connected);

    const QString& sessionId() const { return FsessionId; }
    bool isConnected() const { return connected_; }

    // Stops every listener and waits for them, at most timeoutMs; true when all ended.
    bool waitForWebSocketThreads(int timeoutMs);

    // The value of a member of a flat JSON object of strings; empty when missing.
    static QString extractJsonProperty(const QString& text, const QString& name);
    // Ids of the browser side: 1 to 64 characters of [A-Za-z0-9._-].
    static bool isSafeId(const QString& id);
    // "12,x,0,15" → 12, 15.
    static QList<int> aggregatorIds(const QString& contextId);

signals:
    // The browser of the session was connected or disconnected (the main window's symbol).
    void connectionChanged(bool connected, const QString& sessionId);

private:
    void newWebSocketThread(bool sendCompIdOnInitialBrowserStart);
    void stopListener();
    void cleanUpWebSockets(bool all);
    void onTextData(TWebSocketListenThread* thread, const QString& text, bool isError,
                    bool sendCompId);
    void onNotifyFinished(const TNotifyClientResponse& response);
    void report(const QString& caption, const QString& message, QObject* owner);
    void log(const QString& line);

    Dependencies deps_;
    QString FsessionId;
    QString FPath;
    QPointer<QObject> FSourceForm;
    bool connected_ = false;
    TWebSocketListenThread* FWebSocketThread = nullptr;  // one of listeners_
    std::vector<std::unique_ptr<TWebSocketListenThread>> listeners_;
    std::vector<const TWebSocketListenThread*> delivered_;  // listeners that delivered a text
};

}  // namespace plj::client
