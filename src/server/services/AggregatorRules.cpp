/*
 * Checks an aggregator's inputs and parameters and computes the mixed-age-class warning.
 * checkInputs takes each input in turn through the provider lookup, the allowed events (one event,
 * or every event of the aggregator's cup), the cup-mixing rule, the one-source-per-event rule of
 * the cup sum and the cycle test, then tests the template against all input shapes at once.
 * checkParameters parses each text and resolves global names in the owner's store.
 * sourceAgeClasses and mixedWarning share ageClassKey, so a before/after comparison of age classes
 * uses the same keys.
 */
#include "server/services/AggregatorRules.h"

#include <algorithm>
#include <map>

#include "server/evaluation/ParameterText.h"
#include "server/evaluation/ProviderGraph.h"
#include "server/services/CupEvaluationFaults.h"
#include "server/services/FaultCatalog.h"
#include "server/services/Lookup.h"
#include "server/storage/CupItemStore.h"
#include "server/storage/CupStore.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/GlobalParameterStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

}  // namespace

// A quadratic scan that keeps the first occurrence: {5, 3, 5, 7, 3} gives {5, 3, 7}.
std::vector<int> AggregatorRules::distinct(const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids) {
        if (std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    }
    return out;
}

const AggregatorTemplate& AggregatorRules::checkInputs(int competitionId, int self, int templateId,
                                                       const std::vector<int>& inputs) {
    const AggregatorTemplate* t = AggregatorCatalog::find(templateId);
    if (t == nullptr)
        FaultCatalog::raise(FaultCatalog::TemplateMissing, {number(templateId)});
    if (inputs.empty())
        FaultCatalog::raise(FaultCatalog::NoSource);
    Lookup lookup(db_);
    ProviderGraph graph(db_);
    CupStore cups(db_);
    // A new aggregator (self 0) has no cup here, so only providers of its own event are allowed.
    const int cup = self != 0 ? cups.cupOfAggregator(self) : 0;
    std::vector<int> events{competitionId};
    // For a cup evaluation the allowed events are all events of its cup, replacing the single
    // competitionId.
    if (cup != 0)
        events = cups.find(cup)->competitionIds;
    std::map<int, int> sourceOfEvent;
    std::vector<ProviderShape> shapes;
    for (int input : inputs) {
        const ProviderRef ref = lookup.provider(input);
        if (std::find(events.begin(), events.end(), ref.competitionId) == events.end()) {
            FaultCatalog::raise(FaultCatalog::ForeignProvider, {number(input)});
        }
        // A discipline is never a cup evaluation; any other input is looked up for the cup it
        // belongs to.
        const int inputCup = ref.discipline ? 0 : cups.cupOfAggregator(input);
        // A cup input may only feed an aggregator of the same cup: with cup 0 (an event's own
        // evaluation) any cup input is refused, as is one from a different cup.
        if (inputCup != 0 && inputCup != cup) {
            FaultCatalog::raise(CupEvaluationFaults::CupEvaluationAsInput,
                                {number(input), number(self)});
        }
        if (t->id == AggregatorCatalog::kCupSum) {
            // emplace keeps the first input seen per event; a second input of that event finds it,
            // so inputs 12 and 15 of one event give the fault the pair 12, 15.
            const auto [other, fresh] = sourceOfEvent.emplace(ref.competitionId, input);
            if (!fresh) {
                FaultCatalog::raise(CupEvaluationFaults::OneSourcePerEvent,
                                    {number(other->second), number(input)});
            }
        }
        // An input that already reaches this aggregator would close a loop; a new aggregator
        // cannot be reached yet, so self 0 skips the test.
        if (self != 0 && graph.reaches(input, self))
            FaultCatalog::raise(FaultCatalog::ProviderCycle, {number(input), number(self)});
        shapes.push_back(graph.shape(input));
    }
    // The shape test runs once over all inputs together, after each has passed its own checks.
    if (!AggregatorCatalog::accepts(*t, shapes))
        FaultCatalog::raise(FaultCatalog::InputShape, {QString::fromUtf8(t->name)});
    return *t;
}

int AggregatorRules::parameterOwner(const AggregatorRow& row) {
    const int cup = CupStore(db_).cupOfAggregator(row.id);
    // A cup evaluation names its cup's global parameters, any other aggregator its event's.
    return cup != 0 ? cup : row.competitionId;
}

void AggregatorRules::checkParameters(int ownerId, const AggregatorTemplate& t,
                                      const QStringList& parameters) {
    const QString name = QString::fromUtf8(t.name);
    // The count must match exactly before any text is parsed, so a list that is too short or too
    // long is refused as a whole.
    if (parameters.size() != t.parameters.size()) {
        FaultCatalog::raise(FaultCatalog::ParameterCount, {name, number(int(t.parameters.size())),
                                                           number(int(parameters.size()))});
    }
    GlobalParameterStore globals(db_);
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ParameterText p = ParameterText::parse(parameters[i]);
        // Positions in faults are 1-based: the first parameter is reported as 1.
        const QString index = number(int(i + 1));
        if (p.form() == ParameterText::Form::Invalid) {
            FaultCatalog::raise(FaultCatalog::InvalidParameterText, {name, index, parameters[i]});
        }
        // Only the global-name form needs a store lookup; other valid forms pass as they are.
        if (p.form() == ParameterText::Form::GlobalName && !globals.find(ownerId, p.name())) {
            FaultCatalog::raise(FaultCatalog::GlobalParameterMissing, {name, index, p.name()});
        }
    }
}

void AggregatorRules::checkConsumers(int aggregatorId) {
    ProviderGraph graph(db_);
    AggregatorStore store(db_);
    // Each aggregator graph.downstream returns is rechecked with its stored inputs, whose shapes
    // can follow from this aggregator's changed inputs.
    for (int consumer : graph.downstream(aggregatorId)) {
        const AggregatorRow row = *store.find(consumer);
        const AggregatorTemplate* t = AggregatorCatalog::find(row.templateId);
        // A consumer with an unknown template is skipped rather than refused.
        if (t == nullptr)
            continue;
        std::vector<ProviderShape> shapes;
        for (int input : row.inputs)
            shapes.push_back(graph.shape(input));
        if (!AggregatorCatalog::accepts(*t, shapes)) {
            FaultCatalog::raise(FaultCatalog::InputShape, {QString::fromUtf8(t->name)});
        }
    }
}

int AggregatorRules::ageClassKey(int cupId, int ageClassId) {
    // Outside a cup, or for a discipline without age class (0), the key is the id itself.
    if (cupId == 0 || ageClassId == 0)
        return ageClassId;
    const int merged = CupItemStore(db_).itemOfEntry(cupId, ageClassId);
    // An event age class not merged into a cup age class keeps its own id as key.
    return merged != 0 ? merged : ageClassId;
}

std::set<int> AggregatorRules::sourceAgeClasses(int providerId) {
    std::set<int> ageClasses;
    DisciplineStore disciplines(db_);
    const int cup = CupStore(db_).cupOfAggregator(providerId);
    for (int id : ProviderGraph(db_).sourceDisciplines(providerId))
        ageClasses.insert(ageClassKey(cup, disciplines.find(id)->AgeClassID));
    return ageClasses;
}

std::optional<MixedAgeClassesWarningType> AggregatorRules::mixedWarning(
    int aggregatorId, const std::set<int>& before) {
    // In a cup the events' age classes merged into one cup age class count as one.
    std::map<int, std::vector<DisciplinType>> byAgeClass;
    DisciplineStore disciplines(db_);
    const int cup = CupStore(db_).cupOfAggregator(aggregatorId);
    for (int id : ProviderGraph(db_).sourceDisciplines(aggregatorId)) {
        DisciplinType d = *disciplines.find(id);
        byAgeClass[ageClassKey(cup, d.AgeClassID)].push_back(std::move(d));
    }
    // grew means some key present now was absent before; an unchanged or shrinking mix gives no
    // warning.
    const bool grew = std::any_of(byAgeClass.begin(), byAgeClass.end(),
                                  [&](const auto& entry) { return !before.contains(entry.first); });
    // Before {4} and now {4, 9}: two groups and 9 is new, so a warning; before {4, 9} and now {4,
    // 9} gives none, and one group never warns.
    if (byAgeClass.size() < 2 || !grew)
        return std::nullopt;
    MixedAgeClassesWarningType warning;
    Lookup lookup(db_);
    for (auto& [key, list] : byAgeClass) {
        MixedDisciplinesType entry;
        // The age class shown is that of the group's first discipline, while in a cup the group's
        // disciplines may carry different event ids merged into the key; key 0 leaves AgeClass
        // unset.
        if (const int ageClassId = list.front().AgeClassID; ageClassId != 0)
            entry.AgeClass = lookup.ageClass(ageClassId).ageClass;
        entry.Disciplines = std::move(list);
        warning.MixedDisciplines.push_back(std::move(entry));
    }
    return warning;
}

}  // namespace plj::server
