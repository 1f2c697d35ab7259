#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace plj::client {

// What an accepting barcode callback does: note the text and act on it shortly after, on the
// user-interface thread and outside the callback chain. post() keeps the newest text and
// starts a 10 ms one-shot timer; when it fires the handler receives the text.
class DeferredBarcode : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& text)>;

    explicit DeferredBarcode(Handler handler, QObject* parent = nullptr);

    // Safe from any thread; the handler always runs on the thread of this object.
    void post(const QString& text);

    static constexpr int kDelayMs = 10;

private:
    void fire();

    Handler handler_;
    QTimer timer_;
    QMutex mutex_;
    QString pending_;
};

}  // namespace plj::client
