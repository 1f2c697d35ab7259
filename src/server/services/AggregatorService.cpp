/*
 * Registers the result-aggregator calls. Writes build an AggregatorRow from the request, run
 * AggregatorRules (inputs first, then parameters) and store the row; changes to an existing
 * aggregator go through applyChange, which records the source age classes, stores the row,
 * rechecks the aggregators it feeds and then compares age classes for the mixed warning. Removal
 * first gathers the aggregators that would lose all their inputs and then removes them together.
 * The tree and source-discipline reads walk AggregatorStore and ProviderGraph.
 */
#include "server/services/AggregatorService.h"

#include <algorithm>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/AggregatorRules.h"
#include "server/services/Lookup.h"
#include "server/services/NameFilter.h"
#include "server/services/ServiceHost.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

// Parameter texts are checked and stored trimmed.
QStringList trimmed(const std::vector<QString>& texts) {
    QStringList out;
    for (const QString& t : texts)
        out << t.trimmed();
    return out;
}

ResultAggregatorInstanceType instanceOf(Database& db, const AggregatorRow& row) {
    ResultAggregatorInstanceType w;
    w.TemplateID = row.templateId;
    w.ConnectedAggregators = row.inputs;
    w.Parameters.assign(row.parameters.begin(), row.parameters.end());
    w.ID = row.id;
    // The table type comes from the shape the graph computes for the instance.
    const ProviderShape shape = ProviderGraph(db).shape(row.id);
    w.ResultTableType = ResultTableType{shape.team, shape.resultsPerRow, shape.pattern};
    return w;
}

// The node of a provider with everything it feeds below it. `path` guards against a cycle
// in damaged data.
AggregatorTreeNodeType treeNode(Database& db, int providerId, std::vector<int>& path) {
    AggregatorTreeNodeType node;
    node.ID = providerId;
    AggregatorStore store(db);
    if (auto row = store.find(providerId))
        node.AggregatorInfo = instanceOf(db, *row);
    // path holds only the ids of the current branch, pushed before descending and popped after, so
    // a provider reached by two branches appears under both while one already above itself is left
    // out.
    path.push_back(providerId);
    for (int consumer : store.consumersOf(providerId)) {
        if (std::find(path.begin(), path.end(), consumer) == path.end()) {
            node.OutputConnections.push_back(treeNode(db, consumer, path));
        }
    }
    path.pop_back();
    return node;
}

AggregatorTreeNodeType treeNode(Database& db, int providerId) {
    std::vector<int> path;
    return treeNode(db, providerId, path);
}

// Stores a changed aggregator after every check has passed and returns the warning.
std::optional<MixedAgeClassesWarningType> applyChange(Database& db, const AggregatorRow& changed) {
    AggregatorRules rules(db);
    // Read before the update, while the graph still reflects the old inputs.
    const std::set<int> before = rules.sourceAgeClasses(changed.id);
    AggregatorStore(db).update(changed);
    // Runs after the row is stored, so the shapes downstream are computed with the changed inputs.
    rules.checkConsumers(changed.id);
    return rules.mixedWarning(changed.id, before);
}

// The aggregators removed with one: those that would be left without any input, when
// forced; otherwise the first of them is refused with 219.
std::vector<int> removalSet(Database& db, int aggregatorId, bool force) {
    AggregatorStore store(db);
    // A worklist: removed grows while it is walked, so consumers of newly added consumers are
    // examined too.
    std::vector<int> removed{aggregatorId};
    for (std::size_t i = 0; i < removed.size(); ++i) {
        for (int consumer : store.consumersOf(removed[i])) {
            if (std::find(removed.begin(), removed.end(), consumer) != removed.end())
                continue;
            const auto inputs = store.find(consumer)->inputs;
            // Orphaned only when every input is being removed: removing 10 keeps 20 with inputs
            // {10, 11}, while 30 with inputs {10} joins the set, and then so does anything fed
            // only by 10 and 30.
            const bool orphaned = std::all_of(inputs.begin(), inputs.end(), [&](int input) {
                return std::find(removed.begin(), removed.end(), input) != removed.end();
            });
            if (!orphaned)
                continue;
            // Without force the first orphan found is refused, naming the aggregator being walked
            // and its consumer.
            if (!force)
                FaultCatalog::raise(FaultCatalog::OnlySource,
                                    {number(removed[i]), number(consumer)});
            removed.push_back(consumer);
        }
    }
    return removed;
}

}  // namespace

void AggregatorService::install(ServiceHost& host) {
    // The int argument is not used; the catalogue is the same for every event.
    host.read<drs::getResultAggregators>([](CallContext&, int,
                                            const std::optional<StringSearchType>& name,
                                            const std::optional<ResultTableType>& supportedInput) {
        const NameFilter filter(name);
        getResultAggregatorsResponse list;
        for (const AggregatorTemplate& t : AggregatorCatalog::all()) {
            if (!filter.matches(QString::fromUtf8(t.name)))
                continue;
            // Only templates that accept one input of the given shape are kept.
            if (supportedInput) {
                ProviderShape shape;
                shape.team = supportedInput->Team;
                shape.resultsPerRow = supportedInput->ResultsPerRow;
                shape.pattern = supportedInput->ResultUnitPattern;
                if (!AggregatorCatalog::accepts(t, {shape}))
                    continue;
            }
            list.push_back(AggregatorCatalog::toWire(t));
        }
        return list;
    });
    // The template of an aggregator instance; 21 tells the caller the id is a discipline.
    host.read<drs::getResultAggregatorInfo>([](CallContext& ctx, int id) {
        // A discipline id gets fault 21 before the aggregator lookup, so the caller can tell a
        // discipline from an unknown id.
        if (DisciplineStore(ctx.db()).find(id))
            FaultCatalog::raise(FaultCatalog::NotAnAggregator, {number(id)});
        const AggregatorRow row = Lookup(ctx.db()).aggregator(id);
        const AggregatorTemplate* t = AggregatorCatalog::find(row.templateId);
        if (t == nullptr)
            FaultCatalog::raise(FaultCatalog::TemplateMissing, {number(row.templateId)});
        return getResultAggregatorInfoResponse{AggregatorCatalog::toWire(*t)};
    });
    host.write<cms::assignResultAggregator>(
        [](CallContext& ctx, const std::optional<ResultAggregatorInstanceInfoType>& info) {
            const ResultAggregatorInstanceInfoType given =
                info.value_or(ResultAggregatorInstanceInfoType{});
            // Repeated inputs are folded before any check, so {7, 7} counts as one input.
            const std::vector<int> inputs = AggregatorRules::distinct(given.ConnectedAggregators);
            if (inputs.empty())
                FaultCatalog::raise(FaultCatalog::NoSource);
            // The aggregator belongs to the event of its inputs.
            const int competitionId = Lookup(ctx.db()).provider(inputs.front()).competitionId;
            AggregatorRules rules(ctx.db());
            const AggregatorTemplate& t =
                rules.checkInputs(competitionId, 0, given.TemplateID, inputs);
            const QStringList parameters = trimmed(given.Parameters);
            // A new aggregator has no cup, so its event owns the parameters.
            rules.checkParameters(competitionId, t, parameters);
            const AggregatorRow row =
                AggregatorStore(ctx.db()).insert(competitionId, t.id, inputs, parameters);
            assignResultAggregatorResponse answer;
            answer.CreatedResultAggregator = instanceOf(ctx.db(), row);
            // An empty before set makes every age-class key new, so any mix of two or more age
            // classes warns.
            if (auto warning = rules.mixedWarning(row.id, {}))
                answer.Warnings = assignResultAggregatorWarningType{warning};
            return answer;
        });
    host.write<cms::modifyAssignedResultAggregator>(
        [](CallContext& ctx, int id, const std::optional<ResultAggregatorInstanceInfoType>& info) {
            AggregatorRow row = Lookup(ctx.db()).aggregator(id);
            modifyAssignedResultAggregatorResponse answer;
            // Without info nothing changes and an empty answer is returned.
            if (!info)
                return answer;
            AggregatorRules rules(ctx.db());
            // The request replaces inputs, parameters and template as a whole; an input left out
            // of it is disconnected.
            row.inputs = AggregatorRules::distinct(info->ConnectedAggregators);
            row.parameters = trimmed(info->Parameters);
            const AggregatorTemplate& t =
                rules.checkInputs(row.competitionId, id, info->TemplateID, row.inputs);
            rules.checkParameters(rules.parameterOwner(row), t, row.parameters);
            row.templateId = t.id;
            if (auto warning = applyChange(ctx.db(), row)) {
                answer.Warnings = modifyAssignedResultAggregatorWarningType{warning};
            }
            return answer;
        });
    host.write<cms::connectProviderToResultAggregator>([](CallContext& ctx, int id,
                                                          int providerId) {
        AggregatorRow row = Lookup(ctx.db()).aggregator(id);
        connectProviderToResultAggregatorResponse answer;
        // Connecting an input that is already connected returns an empty answer without any check.
        if (std::find(row.inputs.begin(), row.inputs.end(), providerId) != row.inputs.end())
            return answer;
        row.inputs.push_back(providerId);
        // The full input list is checked against the stored template; parameters are unchanged and
        // not rechecked.
        AggregatorRules(ctx.db()).checkInputs(row.competitionId, id, row.templateId, row.inputs);
        if (auto warning = applyChange(ctx.db(), row)) {
            answer.Warnings = connectProviderToResultAggregatorWarningType{warning};
        }
        return answer;
    });
    host.write<cms::disconnectProviderFromResultAggregator>([](CallContext& ctx, int id,
                                                               int providerId) {
        AggregatorRow row = Lookup(ctx.db()).aggregator(id);
        const auto at = std::find(row.inputs.begin(), row.inputs.end(), providerId);
        if (at == row.inputs.end())
            return;
        row.inputs.erase(at);
        // Removing the last input leaves the list empty, which checkInputs refuses with 218.
        AggregatorRules(ctx.db()).checkInputs(row.competitionId, id, row.templateId, row.inputs);
        // The warning is dropped, as this call answers nothing.
        applyChange(ctx.db(), row);
    });
    host.write<cms::removeResultAggregator>([](CallContext& ctx, int id, bool forceRemove) {
        Lookup(ctx.db()).aggregator(id);
        ObjectStore objects(ctx.db());
        // The whole removal set is computed, and may be refused, before the first object is
        // removed.
        for (int removed : removalSet(ctx.db(), id, forceRemove))
            objects.remove(removed);
    });
    // Either the tree below one discipline or (discipline 0) one tree per discipline of the event.
    host.read<drs::getResultAggregatorTree>(
        [](CallContext& ctx, int disciplineId, int competitionId) {
            Lookup lookup(ctx.db());
            getResultAggregatorTreeResponse trees;
            if (disciplineId != 0) {
                // The tree is rooted at the discipline id the lookup returns.
                trees.push_back(treeNode(ctx.db(), lookup.discipline(disciplineId).DisciplinID));
                return trees;
            }
            lookup.competition(competitionId);
            for (const DisciplinType& d : DisciplineStore(ctx.db()).all(competitionId)) {
                trees.push_back(treeNode(ctx.db(), d.DisciplinID));
            }
            return trees;
        });
    host.read<drs::getToplevelSourceDisciplines>([](CallContext& ctx, int providerId) {
        ProviderGraph graph(ctx.db());
        // An id the provider graph does not know is refused with AggregatorMissing.
        if (!graph.find(providerId))
            FaultCatalog::raise(FaultCatalog::AggregatorMissing, {number(providerId)});
        DisciplineStore disciplines(ctx.db());
        getToplevelSourceDisciplinesResponse list;
        for (int id : graph.sourceDisciplines(providerId))
            list.push_back(*disciplines.find(id));
        return list;
    });
}

}  // namespace plj::server
