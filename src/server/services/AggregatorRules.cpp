#include "server/services/AggregatorRules.h"

#include <algorithm>
#include <map>

#include "server/evaluation/ParameterText.h"
#include "server/evaluation/ProviderGraph.h"
#include "server/services/FaultCatalog.h"
#include "server/services/Lookup.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/GlobalParameterStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

}  // namespace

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
    std::vector<ProviderShape> shapes;
    for (int input : inputs) {
        if (lookup.provider(input).competitionId != competitionId) {
            FaultCatalog::raise(FaultCatalog::ForeignProvider, {number(input)});
        }
        if (self != 0 && graph.reaches(input, self))
            FaultCatalog::raise(FaultCatalog::ProviderCycle, {number(input), number(self)});
        shapes.push_back(graph.shape(input));
    }
    if (!AggregatorCatalog::accepts(*t, shapes))
        FaultCatalog::raise(FaultCatalog::InputShape, {QString::fromUtf8(t->name)});
    return *t;
}

void AggregatorRules::checkParameters(int competitionId, const AggregatorTemplate& t,
                                      const QStringList& parameters) {
    const QString name = QString::fromUtf8(t.name);
    if (parameters.size() != t.parameters.size()) {
        FaultCatalog::raise(FaultCatalog::ParameterCount, {name, number(int(t.parameters.size())),
                                                           number(int(parameters.size()))});
    }
    GlobalParameterStore globals(db_);
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ParameterText p = ParameterText::parse(parameters[i]);
        const QString index = number(int(i + 1));
        if (p.form() == ParameterText::Form::Invalid) {
            FaultCatalog::raise(FaultCatalog::InvalidParameterText, {name, index, parameters[i]});
        }
        if (p.form() == ParameterText::Form::GlobalName && !globals.find(competitionId, p.name())) {
            FaultCatalog::raise(FaultCatalog::GlobalParameterMissing, {name, index, p.name()});
        }
    }
}

void AggregatorRules::checkConsumers(int aggregatorId) {
    ProviderGraph graph(db_);
    AggregatorStore store(db_);
    for (int consumer : graph.downstream(aggregatorId)) {
        const AggregatorRow row = *store.find(consumer);
        const AggregatorTemplate* t = AggregatorCatalog::find(row.templateId);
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

std::set<int> AggregatorRules::sourceAgeClasses(int providerId) {
    std::set<int> ageClasses;
    DisciplineStore disciplines(db_);
    for (int id : ProviderGraph(db_).sourceDisciplines(providerId))
        ageClasses.insert(disciplines.find(id)->AgeClassID);
    return ageClasses;
}

std::optional<MixedAgeClassesWarningType> AggregatorRules::mixedWarning(
    int aggregatorId, const std::set<int>& before) {
    std::map<int, std::vector<DisciplinType>> byAgeClass;
    DisciplineStore disciplines(db_);
    for (int id : ProviderGraph(db_).sourceDisciplines(aggregatorId)) {
        DisciplinType d = *disciplines.find(id);
        byAgeClass[d.AgeClassID].push_back(std::move(d));
    }
    const bool grew = std::any_of(byAgeClass.begin(), byAgeClass.end(),
                                  [&](const auto& entry) { return !before.contains(entry.first); });
    if (byAgeClass.size() < 2 || !grew)
        return std::nullopt;
    MixedAgeClassesWarningType warning;
    Lookup lookup(db_);
    for (auto& [ageClassId, list] : byAgeClass) {
        MixedDisciplinesType entry;
        if (ageClassId != 0)
            entry.AgeClass = lookup.ageClass(ageClassId).ageClass;
        entry.Disciplines = std::move(list);
        warning.MixedDisciplines.push_back(std::move(entry));
    }
    return warning;
}

}  // namespace plj::server
