/*
 * Runs one WebSocket session listener: run() executes on the worker thread, while the timers,
 * deliverTexts() and the timer handlers run on the thread that owns the object. The two sides meet
 * only through queues guarded by mutex_ and through atomics: the worker pushes received texts with
 * queueText(), which keeps at most one deliverTexts() call pending, and the heartbeat pushes pings
 * into outgoing_ that the worker sends between reads. The connection timer compares lastActivity_,
 * renewed by touch() on each text, ping or pong, with the timeout. Stopping is a flag that run()
 * checks between reads of at most 50 ms.
 */
#include "client/webui/WebSocketListenThread.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "client/backend/AccessKeyGate.h"
#include "client/webui/WebSocketConnection.h"

namespace plj::client {

namespace {

// How long a read waits before the thread looks at its stop flag and outgoing frames.
constexpr int kReadSliceMs = 50;

}  // namespace

TWebSocketListenThread::TWebSocketListenThread(QString host, int port, QString sessionId,
                                               bool sendCompIdOnInitialBrowserStart,
                                               WebSocketTiming timing, QObject* parent)
    : QThread(parent),
      host_(std::move(host)),
      port_(port),
      session_(std::move(sessionId)),
      sendCompId_(sendCompIdOnInitialBrowserStart),
      timing_(timing),
      accessKey_(
          AccessKeyGate::instance().keyFor(host_ + QLatin1Char(':') + QString::number(port_))) {
    connectionTimer_.setSingleShot(true);
    connect(&connectionTimer_, &QTimer::timeout, this, &TWebSocketListenThread::onConnectionTimer);
    heartbeatTimer_.setInterval(timing_.heartbeat);
    connect(&heartbeatTimer_, &QTimer::timeout, this, &TWebSocketListenThread::onHeartbeat);
    // closed() is emitted from the worker, so these connections are queued and stop both timers on
    // their own thread.
    connect(this, &TWebSocketListenThread::closed, &connectionTimer_, &QTimer::stop);
    connect(this, &TWebSocketListenThread::closed, &heartbeatTimer_, &QTimer::stop);
}

TWebSocketListenThread::~TWebSocketListenThread() {
    stopListener();
    wait();
}

void TWebSocketListenThread::startListening() {
    // Without touch() lastActivity_ would still be 0 and the first check would see an idle time
    // counted from the clock's epoch.
    touch();
    connectionTimer_.start(timing_.connectionTimeout);
    // Guarded so an active heartbeat is not restarted.
    if (!heartbeatTimer_.isActive())
        heartbeatTimer_.start();
    start();
}

void TWebSocketListenThread::stopListener() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
}

void TWebSocketListenThread::queueText(const QString& text, bool isError) {
    std::lock_guard lock(mutex_);
    // Once a stop was requested nothing more is queued, so a stopping listener reports no further
    // texts.
    if (stopRequested_)
        return;
    texts_.push_back({text, isError});
    // At most one deliverTexts call is pending; texts queued meanwhile join its batch, and the
    // flag is cleared under the lock when the batch is taken.
    if (!deliveryPosted_) {
        deliveryPosted_ = true;
        // Runs on the user-interface thread, after every delivery posted before it.
        QMetaObject::invokeMethod(this, &TWebSocketListenThread::deliverTexts,
                                  Qt::QueuedConnection);
    }
}

void TWebSocketListenThread::deliverTexts() {
    std::deque<Pending> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped under the lock and emitted outside it, so slots may call stopListener() or
        // queueText() without deadlocking on mutex_.
        batch.swap(texts_);
        deliveryPosted_ = false;
    }
    for (const Pending& p : batch)
        emit textData(p.text, p.isError, sendCompId_);
}

void TWebSocketListenThread::onConnectionTimer() {
    if (done_.load())
        return;
    // lastActivity_ holds steady_clock ticks, rebuilt here into a time point. With a 10000 ms
    // timeout and 7000 ms idle, the timer is re-armed for 3001 ms.
    const auto idle = Clock::now() - Clock::time_point(Clock::duration(lastActivity_.load()));
    if (idle < timing_.connectionTimeout) {
        connectionTimer_.start(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   timing_.connectionTimeout - idle) +
                               std::chrono::milliseconds(1));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Texts still waiting for delivery count as activity, and a listener already stopping is
        // not reported.
        if (!texts_.empty() || stopRequested_)
            return;
    }
    // Emitted directly, as this handler already runs on the owning thread.
    emit textData(QString::fromUtf8(kTimeoutText), true, true);
    stopListener();
}

void TWebSocketListenThread::onHeartbeat() {
    // Pings are queued only while connected; run() writes them before its next read.
    if (!connected_.load())
        return;
    std::lock_guard lock(mutex_);
    outgoing_.emplace_back(TMessageType::mt_ping, QByteArray(kHeartbeatPayload));
}

void TWebSocketListenThread::run() {
    // Reads the flag under mutex_ each time, since stopListener() sets it from other threads.
    auto stopRequested = [this] {
        std::lock_guard lock(mutex_);
        return stopRequested_;
    };
    WebSocketConnection socket(timing_.maxFramePayload);
    socket.setAccessKey(accessKey_);
    QString error;
    // A stop requested before the thread ran skips connecting but still reaches done_ and
    // closed().
    if (!stopRequested()) {
        if (!socket.open(
                host_, port_, QString::fromLatin1(kResourceName), [&] { return !stopRequested(); },
                &error)) {
            // A failure caused by the stop request itself is not reported.
            if (!stopRequested())
                queueText(error, true);
        } else {
            // From here on the heartbeat queues pings, and touch() restarts the idle count at the
            // moment of connecting.
            connected_ = true;
            touch();
            QJsonObject hello{{QStringLiteral("sessionId"), session_}};
            // An announcement over 125 bytes throws from write(); it is reported, and the stop
            // request makes the loop below end at once.
            try {
                socket.write(TMessageType::mt_text,
                             QJsonDocument(hello).toJson(QJsonDocument::Compact));
            } catch (const WebSocketWriteError& e) {
                queueText(QString::fromUtf8(e.what()), true);
                stopListener();
            }
            while (!stopRequested()) {
                std::vector<std::pair<TMessageType, QByteArray>> out;
                {
                    std::lock_guard lock(mutex_);
                    // Pings queued by the heartbeat are taken under the lock and written outside
                    // it.
                    out.swap(outgoing_);
                }
                for (const auto& [type, payload] : out)
                    socket.write(type, payload);  // errors ignored
                // Each read waits at most kReadSliceMs, which bounds how long a stop request or a
                // queued ping waits.
                const std::optional<WebSocketFrame> frame = socket.read(kReadSliceMs);
                if (!frame) {
                    if (socket.failed()) {
                        // A frame the client cannot read ends the session with its reason; a
                        // connection that simply ended is told by closed().
                        if (socket.protocolError())
                            queueText(socket.error(), true);
                        break;
                    }
                    // Time-out with nothing received: loop again to send pings and check the stop
                    // flag.
                    continue;
                }
                // A frame that arrives after a stop request is dropped.
                if (stopRequested())
                    break;
                // 0x1 is text, 0x8 close, 0x9 ping and 0xA pong; any other opcode, such as a
                // binary frame, is ignored and does not count as activity.
                if (frame->opcode == 0x1) {
                    touch();
                    queueText(QString::fromUtf8(frame->payload), false);
                } else if (frame->opcode == 0x8) {
                    break;
                } else if (frame->opcode == 0x9) {
                    touch();
                    // A ping is answered at once with a pong echoing its payload.
                    socket.write(TMessageType::mt_pong, frame->payload);
                } else if (frame->opcode == 0xA) {
                    touch();
                }
            }
            // The heartbeat stops queueing pings before the socket sends its close frame.
            connected_ = false;
            socket.close();
        }
    }
    // done_ is set before closed() so its slots and the connection timer already see the listener
    // as finished.
    done_ = true;
    emit closed();
}

}  // namespace plj::client
