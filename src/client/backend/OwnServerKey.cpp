#include "client/backend/OwnServerKey.h"

#include <algorithm>

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "client/backend/AccessKeyGate.h"
#include "protocol/AccessKey.h"

namespace plj::client {

namespace {

constexpr int kDefaultPort = 8080;
// The server answers at once; a server that hangs must not keep the line waiting for long.
constexpr int kTimeoutMs = 5000;

QUrl serverAddress(const QString& serverUrl) {
    const QString trimmed = serverUrl.trimmed();
    return QUrl(trimmed.contains(QLatin1String("://")) ? trimmed
                                                       : QStringLiteral("http://") + trimmed);
}

}  // namespace

OwnServerKey::OwnServerKey(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)) {
    // Always straight to this PC, never through a proxy of the environment.
    manager_->setProxy(QNetworkProxy::NoProxy);
}

OwnServerKey::~OwnServerKey() = default;

bool OwnServerKey::isThisPc(const QString& serverUrl) {
    const QString host = serverAddress(serverUrl).host();
    if (host.isEmpty())
        return false;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        host.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.cbegin(), own.cend(),
                       [&](const QHostAddress& a) { return a.isEqual(address); });
}

void OwnServerKey::fetch(const QString& serverUrl) {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    key_.clear();
    if (!isThisPc(serverUrl)) {
        // Queued, so that callers see the same order of events either way.
        QTimer::singleShot(0, this, [this] { emit fetched(QString()); });
        return;
    }
    // Asked on loopback whatever the address names: the server tells the key only there.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverAddress(serverUrl).port(kDefaultPort));
    url.setPath(QLatin1String(kResource));
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    // A server that wants the key on loopback too tells it only to a PC that has it already.
    if (const QString known = AccessKeyGate::instance().keyFor(serverUrl); !known.isEmpty())
        request.setRawHeader(plj::ws::AccessKey::kHttpHeader, known.toLatin1());
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void OwnServerKey::finish(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_)
        return;
    reply_.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        // At most a few lines; anything else is no key.
        key_ = plj::ws::AccessKey::normalized(QString::fromUtf8(reply->read(1024)).trimmed());
    }
    emit fetched(key_);
}

}  // namespace plj::client
