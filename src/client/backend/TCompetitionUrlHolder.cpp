#include "client/backend/TCompetitionUrlHolder.h"

#include <QUrl>

namespace plj::client {
namespace {

// Callers store a bare host, a host with port, or a scheme with host and port; anything
// after them (a path, a closing "/") would end up between port and service path, so it is
// cut off before the address is completed.
QString withoutPath(const QString& address) {
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    const qsizetype hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const qsizetype slash = address.indexOf(QLatin1Char('/'), hostStart);
    return slash < 0 ? address : address.left(slash);
}

}  // namespace

TCompetitionUrlHolder& TCompetitionUrlHolder::instance() {
    // Never destroyed: worker threads still finishing while the process exits may read it.
    static TCompetitionUrlHolder* const holder = new TCompetitionUrlHolder;
    return *holder;
}

QString TCompetitionUrlHolder::getServerUrl() const {
    const std::lock_guard guard(lock_);
    return serverUrl_;
}

void TCompetitionUrlHolder::setServerUrl(const QString& url) {
    const std::lock_guard guard(lock_);
    serverUrl_ = url;
}

QString TCompetitionUrlHolder::getFullUrl(TPLJWebServices webService) {
    const QString seen = getServerUrl();
    QString address = withoutPath(seen);
    if (address.size() > 4 && !address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        address.prepend(QLatin1String("http://"));
    }
    if (address.count(QLatin1Char(':')) <= 1)
        address += QLatin1String(kDefaultPort);

    QString full = address + QLatin1Char('/');
    if (webService != WEB_UI)
        full += QLatin1String(kServicePrefix);
    {
        // An address stored meanwhile wins over the normalisation of the old one.
        const std::lock_guard guard(lock_);
        if (serverUrl_ == seen)
            serverUrl_ = address;
    }
    return full + webServicePath(webService);
}

int TCompetitionUrlHolder::getPort() {
    const int port = QUrl(getFullUrl(WEB_UI), QUrl::StrictMode).port();
    return port < 0 ? 0 : port;
}

QString TCompetitionUrlHolder::getHost() {
    return QUrl(getFullUrl(WEB_UI), QUrl::StrictMode).host();
}

}  // namespace plj::client
