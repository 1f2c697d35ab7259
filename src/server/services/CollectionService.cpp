/*
 * Registers the calls for provider collections, which are lists of result providers owned by an
 * event or by a cup. ownerOf picks the owner, and checkedProviders checks the providers against it
 * and keeps each only once. providersAt turns the request's order indices into the providers at
 * those positions. Rows store providers rather than indices, and toWire turns them back into
 * indices within the current list. Name, providers and order are checked in that order before
 * anything is stored.
 */
#include "server/services/CollectionService.h"

#include <algorithm>

#include "protocol/UiRetrievalPortType.h"
#include "protocol/UiStorePortType.h"
#include "server/services/AggregatorRules.h"
#include "server/services/CupEvaluationFaults.h"
#include "server/services/CupWire.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/CompetitionStore.h"
#include "server/storage/CupStore.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

// A collection belongs to an event or to a cup (its owner): the cup when one is named (80
// for an unknown one), else the event.
int ownerOf(Database& db, int competitionId, int cupId) {
    if (cupId == 0)
        return Lookup(db).competition(competitionId).id;
    if (!CupStore(db).find(cupId))
        FaultCatalog::raise(FaultCatalog::CupMissing, {number(cupId)});
    return cupId;
}

// The providers of a collection, each once: result providers of its event, or evaluations of
// its cup.
std::vector<int> checkedProviders(Database& db, int ownerId, const std::vector<int>& ids) {
    Lookup lookup(db);
    CupStore cups(db);
    // Whether the owner is a cup is decided by finding its id among the cups.
    const bool ofCup = cups.find(ownerId).has_value();
    const std::vector<int> providers = AggregatorRules::distinct(ids);
    for (int id : providers) {
        const ProviderRef ref = lookup.provider(id);
        // In a cup collection every provider must be an evaluation of that same cup; discipline
        // providers are refused.
        if (ofCup && (ref.discipline || cups.cupOfAggregator(id) != ownerId)) {
            FaultCatalog::raise(CupEvaluationFaults::CollectionNeedsCupEvaluations,
                                {number(id), number(ownerId)});
        }
        if (!ofCup && ref.competitionId != ownerId)
            FaultCatalog::raise(FaultCatalog::ForeignProvider, {number(id)});
    }
    return providers;
}

// Order indices name positions in the collection's list; they are kept as the providers at
// those positions, so the order survives changes of the list.
std::vector<int> providersAt(const std::vector<int>& providers, const std::vector<int>& indices) {
    std::vector<int> sort;
    for (int i : indices) {
        // Example: providers [11, 12, 13] and indices [2, 0] give the order [13, 11]; index 3
        // raises.
        if (i < 0 || std::size_t(i) >= providers.size())
            FaultCatalog::raise(FaultCatalog::InvalidSortIndex, {number(i)});
        sort.push_back(providers[std::size_t(i)]);
    }
    return AggregatorRules::distinct(sort);
}

// Only providers that are in the collection; 0 (a column that is no provider) and others are
// skipped.
std::vector<int> withinCollection(const std::vector<int>& providers, const std::vector<int>& ids) {
    std::vector<int> kept;
    for (int id : ids) {
        if (std::find(providers.begin(), providers.end(), id) != providers.end())
            kept.push_back(id);
    }
    return AggregatorRules::distinct(kept);
}

aggregatorCollectionType toWire(const CollectionRow& row) {
    aggregatorCollectionType c;
    c.Name = row.name;
    c.AggIds = row.providers;
    c.Id = row.id;
    // Order providers no longer in the list are left out: providers [11, 13] with order [13, 12]
    // give indices [1].
    for (int id : row.sortProviders) {
        const auto at = std::find(row.providers.begin(), row.providers.end(), id);
        if (at != row.providers.end())
            c.SpecialOrderIndices.push_back(int(at - row.providers.begin()));
    }
    return c;
}

QString checkedName(const QString& name) {
    const QString t = name.trimmed();
    if (t.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    return t;
}

}  // namespace

void CollectionService::install(ServiceHost& host) {
    host.write<uis::storeAggregatorCollection>(
        [](CallContext& ctx, int competitionId, int cupId,
           const std::optional<AggregatorCollectionInfoType>& info) {
            const int owner = ownerOf(ctx.db(), competitionId, cupId);
            const AggregatorCollectionInfoType given =
                info.value_or(AggregatorCollectionInfoType{});
            const QString name = checkedName(given.Name);
            const std::vector<int> providers = checkedProviders(ctx.db(), owner, given.AggIds);
            const std::vector<int> sort = providersAt(providers, given.SpecialOrderIndices);
            const CollectionRow row =
                CollectionStore(ctx.db()).insert(owner, name, providers, sort);
            return storeAggregatorCollectionResponse{toWire(row)};
        });
    // Without order indices the stored sort order is kept for the providers that stay.
    host.write<uis::modifyAggregatorCollection>(
        [](CallContext& ctx, int id, const std::optional<AggregatorCollectionInfoType>& info) {
            // Looked up before the null check, so an unknown id raises even without info.
            CollectionRow row = Lookup(ctx.db()).collection(id);
            if (!info)
                return;
            row.name = checkedName(info->Name);
            row.providers = checkedProviders(ctx.db(), row.ownerId, info->AggIds);
            // Example: stored order [13, 11] and new providers [11, 14] keep the order [11].
            row.sortProviders = info->SpecialOrderIndices.empty()
                                    ? withinCollection(row.providers, row.sortProviders)
                                    : providersAt(row.providers, info->SpecialOrderIndices);
            CollectionStore(ctx.db()).update(row);
        });
    host.write<uis::removeAggregatorCollection>([](CallContext& ctx, int id) {
        Lookup(ctx.db()).collection(id);
        // The collection is checked first, then removed by its id through the object store.
        ObjectStore(ctx.db()).remove(id);
    });
    host.write<uis::modifyAggregatorCollectionSortOrder>(
        [](CallContext& ctx, int id, const IDTypes& order) {
            CollectionRow row = Lookup(ctx.db()).collection(id);
            // Ids not in the collection, 0 among them, are dropped from the new order.
            row.sortProviders = withinCollection(row.providers, order);
            CollectionStore(ctx.db()).update(row);
        });
    host.read<uir::getAggregatorCollection>([](CallContext& ctx, int competitionId, int cupId) {
        const int owner = ownerOf(ctx.db(), competitionId, cupId);
        getAggregatorCollectionResponse list;
        for (const CollectionRow& row : CollectionStore(ctx.db()).allOf(owner))
            list.push_back(toWire(row));
        return list;
    });
    host.read<uir::getAllCollections>([](CallContext& ctx) {
        CompetitionStore competitions(ctx.db());
        CupStore cups(ctx.db());
        CupWire cupWire(ctx.db());
        UiInfoStore ui(ctx.db());
        getAllCollectionsResponse list;
        for (const CollectionRow& row : CollectionStore(ctx.db()).all()) {
            IDCollectionItemType item;
            item.IdCollection = toWire(row);
            // The owner id is looked up among both events and cups, and either match fills its
            // field.
            if (auto owner = competitions.find(row.ownerId))
                item.Competition = Lookup::toWire(*owner);
            if (auto cup = cups.find(row.ownerId))
                item.Cup = cupWire.cup(*cup);
            // Each stored UI value of the collection is returned with its key and object id.
            for (const UiInfoRow& info : ui.allOf(row.id)) {
                item.UIInfos.push_back(
                    UiInfoKeyValuePair{UiInfoKey{info.key, info.objectId}, info.value});
            }
            list.push_back(std::move(item));
        }
        return list;
    });
}

}  // namespace plj::server
