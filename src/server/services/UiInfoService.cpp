/*
 * Registers setUiInfo, getUiInfo and getUiInfos over UiInfoStore, which holds a text per key and
 * object id. Object id 0 skips the existence check, so a text can be stored without an object. A
 * missing pair reads as an empty text, so a stored empty text and an absent one look alike to the
 * client.
 */
#include "server/services/UiInfoService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/ServiceHost.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Builds one answer entry from key, object id and text.
UiInfoKeyValuePair pair(const QString& key, int objectId, const QString& value) {
    return UiInfoKeyValuePair{UiInfoKey{key, objectId}, value};
}

}  // namespace

void UiInfoService::install(ServiceHost& host) {
    host.write<cms::setUiInfo>([](CallContext& ctx, const QString& key, const QString& value,
                                  int objectId, bool valueAsId) {
        if (key.isEmpty())
            FaultCatalog::raise(FaultCatalog::EmptyKey);
        // A nonzero object id must name an existing object.
        if (objectId != 0 && !ObjectStore(ctx.db()).exists(objectId)) {
            FaultCatalog::raise(FaultCatalog::ObjectMissing, {QString::number(objectId)});
        }
        // valueAsId is passed on to the store unchanged.
        UiInfoStore(ctx.db()).set(key, objectId, value, valueAsId);
    });
    host.read<drs::getUiInfo>([](CallContext& ctx, const QString& key, int objectId) {
        return getUiInfoResponse{UiInfoStore(ctx.db()).get(key, objectId).value_or(QString())};
    });
    // One pair per asked key, in the order asked; an empty key asks for every pair of the object.
    host.read<drs::getUiInfos>([](CallContext& ctx, const std::vector<UiInfoKey>& keys) {
        UiInfoStore store(ctx.db());
        getUiInfosResponse answer;
        for (const UiInfoKey& k : keys) {
            if (k.Key.isEmpty()) {
                // The pairs come in the order allOf gives them; keys ("", 5) then ("a", 5) answer
                // every pair of object 5 and then ("a", 5) once more.
                for (const UiInfoRow& row : store.allOf(k.AssotiatedId)) {
                    answer.push_back(pair(row.key, row.objectId, row.value));
                }
            } else {
                // A missing key still gets a pair with an empty text, so each non-empty asked key
                // yields exactly one entry.
                answer.push_back(pair(k.Key, k.AssotiatedId,
                                      store.get(k.Key, k.AssotiatedId).value_or(QString())));
            }
        }
        return answer;
    });
}

}  // namespace plj::server
