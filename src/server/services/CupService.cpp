#include "server/services/CupService.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <set>

#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "server/evaluation/ParameterText.h"
#include "server/services/CupEvaluationFaults.h"
#include "server/services/CupMerger.h"
#include "server/services/CupWire.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/Database.h"
#include "server/storage/GlobalParameterStore.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

CupRow cupOrFault(Database& db, int cupId) {
    auto row = CupStore(db).find(cupId);
    if (!row)
        FaultCatalog::raise(FaultCatalog::CupMissing, {number(cupId)});
    return *row;
}

CupRow fromInfo(CupRow row, const std::optional<CupInfoDataType>& info) {
    row.name = info ? info->Name.trimmed() : QString();
    if (row.name.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    for (int minimum : {info->MinTeamParticipations, info->MinAthleteParticipations}) {
        if (minimum < 0 || minimum > 100)
            FaultCatalog::raise(FaultCatalog::CupInvalidMinimum, {number(minimum)});
    }
    row.minTeamParticipations = info->MinTeamParticipations;
    row.minAthleteParticipations = info->MinAthleteParticipations;
    return row;
}

// The global parameter names an aggregator's parameter texts refer to.
std::set<QString> parameterNames(const AggregatorRow& row) {
    std::set<QString> names;
    for (const QString& text : row.parameters) {
        const ParameterText p = ParameterText::parse(text);
        if (p.form() == ParameterText::Form::GlobalName)
            names.insert(p.name());
    }
    return names;
}

// The event a provider (discipline or aggregator) belongs to.
int eventOf(Database& db, int providerId) {
    return ObjectStore(db).ownerOf(providerId).value_or(0);
}

// The cup's aggregators that belong to one of the events or take an input from them.
std::vector<AggregatorRow> aggregatorsUsing(Database& db, int cupId, const std::set<int>& events) {
    std::vector<AggregatorRow> out;
    for (int id : CupStore(db).aggregators(cupId)) {
        auto row = AggregatorStore(db).find(id);
        if (!row)
            continue;
        bool uses = events.count(row->competitionId) != 0;
        for (int input : row->inputs)
            uses = uses || events.count(eventOf(db, input)) != 0;
        if (uses)
            out.push_back(*row);
    }
    return out;
}

// The aggregator's parameter texts with every name that `owner` (event or cup) has replaced
// by that parameter's number; whether any was replaced.
bool resolveNames(Database& db, int owner, QStringList& texts) {
    GlobalParameterStore parameters(db);
    bool replaced = false;
    for (QString& text : texts) {
        const ParameterText p = ParameterText::parse(text);
        if (p.form() != ParameterText::Form::GlobalName)
            continue;
        if (const std::optional<double> value = parameters.find(owner, p.name())) {
            text = QLocale::c().toString(*value, 'g', QLocale::FloatingPointShortest);
            replaced = true;
        }
    }
    return replaced;
}

// Whether an input of a cup evaluation may stay when it goes back to being its event's own
// evaluation: only its event's providers that are no evaluations of the cup.
bool eventInput(Database& db, const AggregatorRow& row, int input) {
    return eventOf(db, input) == row.competitionId && CupStore(db).cupOfAggregator(input) == 0;
}

// A cup evaluation becomes its event's own evaluation again: inputs from other events and from
// the cup's evaluations were only valid inside the cup and go; names of cup parameters become
// the numbers they stand for, so its values stay the same. Without an input left it is
// removed when `removeEmpty`, else refused with 325.
void leaveCup(Database& db, AggregatorRow row, bool removeEmpty) {
    std::vector<int> kept;
    for (int input : row.inputs) {
        if (eventInput(db, row, input))
            kept.push_back(input);
    }
    if (kept.empty() && !removeEmpty)
        FaultCatalog::raise(CupEvaluationFaults::NoOwnSourceLeft, {number(row.id)});
    const int cupId = CupStore(db).cupOfAggregator(row.id);
    CupStore(db).removeAggregator(row.id);
    if (kept.empty()) {
        ObjectStore(db).remove(row.id);
        return;
    }
    const bool resolved = resolveNames(db, cupId, row.parameters);
    if (kept != row.inputs || resolved) {
        row.inputs = kept;
        AggregatorStore(db).update(row);
    }
}

void removeCompetitions(Database& db, const CupRow& cup, const std::set<int>& events, bool force) {
    const std::vector<AggregatorRow> affected = aggregatorsUsing(db, cup.id, events);
    if (!affected.empty() && !force)
        FaultCatalog::raise(FaultCatalog::CupAggregatorsUseEvents);
    // An evaluation of a removed event leaves the cup. One of an event that stays keeps its
    // place in the cup and loses only the inputs from the removed events; one left without any
    // input goes.
    for (const AggregatorRow& row : affected) {
        if (events.count(row.competitionId) != 0) {
            leaveCup(db, row, true);
            continue;
        }
        AggregatorRow changed = row;
        changed.inputs.clear();
        for (int input : row.inputs) {
            if (events.count(eventOf(db, input)) == 0)
                changed.inputs.push_back(input);
        }
        if (changed.inputs.empty()) {
            CupStore(db).removeAggregator(row.id);
            ObjectStore(db).remove(row.id);
        } else {
            AggregatorStore(db).update(changed);
        }
    }
    CupStore cups(db);
    CupItemStore items(db);
    for (int competitionId : events) {
        items.unlinkCompetition(cup.id, competitionId);
        cups.removeCompetition(cup.id, competitionId);
    }
    items.removeAbandoned(cup.id);
}

AggregatorTreeNodeType aggregatorNode(Database& db, const AggregatorRow& row, const CupType& cup) {
    AggregatorTreeNodeType node;
    node.ID = row.id;
    ResultAggregatorInstanceType w;
    w.TemplateID = row.templateId;
    w.ConnectedAggregators = row.inputs;
    w.Parameters.assign(row.parameters.begin(), row.parameters.end());
    w.ID = row.id;
    const ProviderShape shape = ProviderGraph(db).shape(row.id);
    w.ResultTableType = ResultTableType{shape.team, shape.resultsPerRow, shape.pattern};
    w.Cup = cup;
    node.AggregatorInfo = std::move(w);
    return node;
}

}  // namespace

void CupService::install(ServiceHost& host) {
    // Event 0 lists every cup, also those without events; another event the cups it is in.
    host.read<crs::getCups>([](CallContext& ctx, int competitionId) {
        Database& db = ctx.db();
        CupWire wire(db);
        getCupsResponse list;
        for (const CupRow& row : CupStore(db).all()) {
            if (competitionId == 0 ||
                std::find(row.competitionIds.begin(), row.competitionIds.end(), competitionId) !=
                    row.competitionIds.end())
                list.push_back(wire.cup(row));
        }
        return list;
    });
    host.read<crs::getCup>([](CallContext& ctx, int cupId) {
        return getCupResponse{CupWire(ctx.db()).cup(cupOrFault(ctx.db(), cupId))};
    });
    host.write<css::createCup>([](CallContext& ctx, const std::optional<CupInfoDataType>& info) {
        Database& db = ctx.db();
        const CupRow row = CupStore(db).insert(fromInfo(CupRow{}, info));
        return CupWire(db).cup(row);
    });
    host.write<css::modifyCup>(
        [](CallContext& ctx, int cupId, const std::optional<CupInfoDataType>& info) {
            Database& db = ctx.db();
            CupStore(db).update(fromInfo(cupOrFault(db, cupId), info));
        });
    host.write<css::removeCup>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        CupStore(db).remove(cupOrFault(db, cupId).id);
    });

    // Every event is checked before any is assigned; the new events' entries are then proposed
    // for merging (see CupMerger).
    host.write<css::assignCompetitions>(
        [](CallContext& ctx, int cupId, const IDTypes& competitionIds) {
            Database& db = ctx.db();
            const CupRow cup = cupOrFault(db, cupId);
            std::set<int> seen(cup.competitionIds.begin(), cup.competitionIds.end());
            for (int competitionId : competitionIds) {
                const CompetitionRow event = Lookup(db).competition(competitionId);
                if (!seen.insert(competitionId).second)
                    FaultCatalog::raise(FaultCatalog::CupEventAssigned, {event.name});
            }
            CupStore cups(db);
            CupMerger merger(db, cupId);
            for (int competitionId : competitionIds) {
                cups.addCompetition(cupId, competitionId);
                merger.addCompetition(competitionId);
            }
        });
    host.write<css::removeCompetitions>([](CallContext& ctx, int cupId,
                                           const IDTypes& competitionIds, bool force) {
        Database& db = ctx.db();
        const CupRow cup = cupOrFault(db, cupId);
        std::set<int> events;
        for (int competitionId : competitionIds) {
            if (std::find(cup.competitionIds.begin(), cup.competitionIds.end(), competitionId) ==
                cup.competitionIds.end())
                FaultCatalog::raise(FaultCatalog::CupEventNotAssigned, {number(competitionId)});
            events.insert(competitionId);
        }
        removeCompetitions(db, cup, events, force);
    });

    host.read<crs::getCupAggregators>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        const CupType cup = CupWire(db).cup(cupOrFault(db, cupId));
        getCupAggregatorsResponse list;
        for (int id : CupStore(db).aggregators(cupId)) {
            if (auto row = AggregatorStore(db).find(id))
                list.push_back(aggregatorNode(db, *row, cup));
        }
        return list;
    });
    // An aggregator of one of the cup's events becomes a cup evaluation; its parameter texts
    // then name the cup's parameters. Texts that name a parameter of the event are refused
    // (102) unless resolved: they become the event parameter's number. An aggregator that
    // feeds an evaluation of the event is refused (324): that one would be left with an input
    // counted for cup participants.
    host.write<css::promoteToCupAggregator>([](CallContext& ctx, int aggregatorId, int cupId,
                                               bool resolveParameters) {
        Database& db = ctx.db();
        AggregatorRow row = Lookup(db).aggregator(aggregatorId);
        const CupRow cup = cupOrFault(db, cupId);
        if (std::find(cup.competitionIds.begin(), cup.competitionIds.end(), row.competitionId) ==
            cup.competitionIds.end())
            FaultCatalog::raise(FaultCatalog::CupEventNotAssigned, {number(row.competitionId)});
        CupStore cups(db);
        if (const int other = cups.cupOfAggregator(aggregatorId); other != 0)
            FaultCatalog::raise(FaultCatalog::CupAggregatorState,
                                {number(aggregatorId),
                                 QStringLiteral("bereits Auswertung des Cups %1").arg(other)});
        for (int consumer : AggregatorStore(db).consumersOf(aggregatorId)) {
            if (cups.cupOfAggregator(consumer) != cupId)
                FaultCatalog::raise(CupEvaluationFaults::FeedsEventEvaluation,
                                    {number(aggregatorId), number(consumer)});
        }
        if (resolveNames(db, row.competitionId, row.parameters)) {
            if (!resolveParameters)
                FaultCatalog::raise(FaultCatalog::CupParameterRefersToEvent);
            AggregatorStore(db).update(row);
        }
        cups.addAggregator(cupId, aggregatorId);
    });
    host.write<css::demoteCupAggregator>([](CallContext& ctx, int aggregatorId) {
        Database& db = ctx.db();
        const AggregatorRow row = Lookup(db).aggregator(aggregatorId);
        if (CupStore(db).cupOfAggregator(aggregatorId) == 0)
            FaultCatalog::raise(FaultCatalog::CupAggregatorState,
                                {number(aggregatorId), QStringLiteral("keine Cup-Auswertung")});
        leaveCup(db, row, false);
    });

    host.read<crs::getCupParameters>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        const CupType cup = CupWire(db).cup(cupOrFault(db, cupId));
        getGlobalParametersResponse list;
        for (const auto& [key, value] : GlobalParameterStore(db).all(cupId)) {
            GlobalParametersType p;
            p.Key = key;
            p.Value = value;
            p.Cup = cup;
            list.push_back(std::move(p));
        }
        return list;
    });
    host.write<css::setCupParameter>(
        [](CallContext& ctx, int cupId, const GlobalParametersInfoTypes& parameters) {
            Database& db = ctx.db();
            cupOrFault(db, cupId);
            for (const GlobalParametersInfoType& p : parameters) {
                if (!ParameterText::isValidName(p.Key))
                    FaultCatalog::raise(FaultCatalog::InvalidParameterName, {p.Key});
                if (!std::isfinite(p.Value))
                    FaultCatalog::raise(FaultCatalog::InvalidParameterValue, {p.Key.trimmed()});
            }
            GlobalParameterStore store(db);
            for (const GlobalParametersInfoType& p : parameters)
                store.set(cupId, p.Key.trimmed(), p.Value);
        });
    host.write<css::removeCupParameter>(
        [](CallContext& ctx, int cupId, const QString& key, bool force) {
            Database& db = ctx.db();
            cupOrFault(db, cupId);
            const QString name = key.trimmed();
            GlobalParameterStore store(db);
            if (!store.find(cupId, name))
                FaultCatalog::raise(FaultCatalog::ParameterMissing, {name});
            if (!force) {
                for (int id : CupStore(db).aggregators(cupId)) {
                    auto row = AggregatorStore(db).find(id);
                    if (row && parameterNames(*row).count(name) != 0)
                        FaultCatalog::raise(FaultCatalog::CupParameterInUse);
                }
            }
            store.remove(cupId, name);
        });
}

}  // namespace plj::server
