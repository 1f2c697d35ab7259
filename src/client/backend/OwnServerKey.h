#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace plj::client {

// The access key of the server on this PC, read from the server itself: it tells the key only
// to callers on the same PC, so that the organiser can pass it on from the info window or the
// printed sheet. Reads without waiting; the answer comes through fetched().
class OwnServerKey : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kResource = "/PelloraRorare/access/key";

    explicit OwnServerKey(QObject* parent = nullptr);
    ~OwnServerKey() override;

    // Whether the server address names this PC: a loopback address, "localhost", this host's
    // name or one of its network addresses (names are not looked up).
    static bool isThisPc(const QString& serverUrl);

    // Reads the key of the server at serverUrl if it runs on this PC (asked on loopback, with
    // the address's port); fetched() follows. A server elsewhere gets no request and
    // fetched("") at once. An earlier read still running is dropped.
    void fetch(const QString& serverUrl);
    // The key last read (normalised); empty when none is known: the server is elsewhere,
    // runs without a key, refused or was not reached.
    QString key() const { return key_; }
    bool isBusy() const { return !reply_.isNull(); }

signals:
    void fetched(const QString& key);

private:
    void finish(QNetworkReply* reply);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QString key_;
};

}  // namespace plj::client
