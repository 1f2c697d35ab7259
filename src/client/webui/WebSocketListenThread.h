#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

#include "client/webui/WebSocketFrame.h"

namespace plj::client {

// The timing of a session listener; tests shorten it.
struct WebSocketTiming {
    // No frame for this long (and no text waiting): the session has timed out.
    std::chrono::milliseconds connectionTimeout{10 * 1000};
    // A ping every so often keeps the server's pong (and so the session) coming.
    std::chrono::milliseconds heartbeat{10 * 1000 / 3};
    qint64 maxFramePayload = 1024 * 1024;
};

// One attempt at a browser session: a thread that connects to the server's WebSocket,
// announces the session, answers pings and hands every received text to the user-interface
// thread, in order, through textData. Ends on close, error or stop, then emits closed().
// The object itself lives on the user-interface thread; its timers fire there.
class TWebSocketListenThread : public QThread {
    Q_OBJECT
public:
    static constexpr char kResourceName[] = "PelloraRorare/websocket/notifications/client/native";
    static constexpr char kHeartbeatPayload[] = "PLJ-Native Heartbeat";
    static constexpr char kTimeoutText[] = "Zeitüberschreitung";

    TWebSocketListenThread(QString host, int port, QString sessionId,
                           bool sendCompIdOnInitialBrowserStart, WebSocketTiming timing,
                           QObject* parent = nullptr);
    ~TWebSocketListenThread() override;

    // Starts the timers (user-interface thread) and the thread.
    void startListening();
    // Asks the thread to end: it sends a close frame and disconnects.
    void stopListener();
    bool isDone() const { return done_.load(); }
    bool sendCompIdOnInitialBrowserStart() const { return sendCompId_; }
    const QString& session() const { return session_; }

signals:
    // A received text, or an error report (isError) such as the time-out or a failed upgrade.
    void textData(const QString& text, bool isError, bool sendCompIdOnInitialBrowserStart);
    // The thread has ended; emitted from the thread itself.
    void closed();

protected:
    void run() override;

private:
    struct Pending {
        QString text;
        bool isError = false;
    };
    using Clock = std::chrono::steady_clock;

    void queueText(const QString& text, bool isError);
    void deliverTexts();
    void onConnectionTimer();
    void onHeartbeat();
    void touch() { lastActivity_.store(Clock::now().time_since_epoch().count()); }

    const QString host_;
    const int port_;
    const QString session_;
    const bool sendCompId_;
    const WebSocketTiming timing_;
    const QString accessKey_;  // read on the creating thread, sent by run()

    QTimer connectionTimer_;
    QTimer heartbeatTimer_;

    std::mutex mutex_;  // texts_, deliveryPosted_, stopRequested_, outgoing_
    std::deque<Pending> texts_;
    bool deliveryPosted_ = false;
    bool stopRequested_ = false;
    std::vector<std::pair<TMessageType, QByteArray>> outgoing_;

    std::atomic<bool> done_{false};
    std::atomic<bool> connected_{false};
    std::atomic<Clock::rep> lastActivity_{0};
};

}  // namespace plj::client
