/*
 * Builds the live page address from the server's web address and decides whether an address only
 * reaches this computer.
 */
#include "client/live/LiveAddress.h"

#include <QHostAddress>
#include <QUrl>

namespace plj::client {

QString liveEventAddress(const QString& webPagesUrl, int eventId) {
    const QUrl base(webPagesUrl, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || eventId <= 0)
        return {};
    QUrl live;
    // A base without a scheme falls back to http.
    live.setScheme(base.scheme().isEmpty() ? QStringLiteral("http") : base.scheme());
    live.setHost(base.host());
    live.setPort(base.port());
    live.setPath(QStringLiteral("/PLJWebClient/static/live/event/%1").arg(eventId));
    return live.toString(QUrl::FullyEncoded);
}

bool isLocalOnly(const QString& address) {
    const QString host = QUrl(address).host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

}  // namespace plj::client
