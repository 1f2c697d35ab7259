#include "server/services/SessionService.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "protocol/UiRetrievalPortType.h"
#include "protocol/UiStorePortType.h"
#include "server/services/ServiceHost.h"
#include "server/session/BrowserSessions.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The client asks for one of the pages; a page path is a few words joined by "/".
bool isPagePath(const QString& path) {
    if (path.isEmpty() || path.size() > 200)
        return false;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (!BrowserSessions::isValidId(part))
            return false;
    }
    return true;
}

}  // namespace

void SessionService::install(ServiceHost& host, BrowserSessions& sessions) {
    // Tells the peers of the given type in the session which page (abstract target) to show;
    // notified is false when none was reached, and the client then opens the page itself.
    host.raw<uis::notifySessionClient>([&sessions](CallContext&, const QString& sessionId,
                                                   clientType client, const QString& abstractTarget,
                                                   const QString& contextId) {
        notifySessionClientResponse answer;
        if (!isPagePath(abstractTarget) ||
            (!contextId.isEmpty() && !BrowserSessions::isValidId(contextId))) {
            return answer;
        }
        QJsonObject o;
        o.insert(QLatin1String("abstractTarget"), abstractTarget);
        o.insert(QLatin1String("contextId"), contextId);
        answer.notified =
            sessions.push(sessionId, client, QJsonDocument(o).toJson(QJsonDocument::Compact)) > 0;
        return answer;
    });
    host.raw<uis::saveSessionInformation>(
        [&sessions](CallContext&, const QString& sessionId, const SessionInformationsTypes& items) {
            for (const SessionInformationsType& item : items) {
                if (item.key.isEmpty())
                    FaultCatalog::raise(FaultCatalog::EmptyKey);
            }
            if (!sessions.save(sessionId, items))
                FaultCatalog::raise(FaultCatalog::SessionUnknown);
        });
    host.raw<uir::getSessionInformation>([&sessions](CallContext&, const QString& sessionId,
                                                     const TKeys& keys, bool removeItems) {
        auto found = sessions.take(sessionId, QStringList(keys.cbegin(), keys.cend()), removeItems);
        if (!found)
            FaultCatalog::raise(FaultCatalog::SessionUnknown);
        return getSessionInformationResponse(std::move(*found));
    });
}

}  // namespace plj::server
