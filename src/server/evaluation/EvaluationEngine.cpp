/*
 * Computes the tables of result providers on demand and keeps each one for the engine's lifetime.
 * table first looks in done_ and refuses a provider already on the open_ chain. It then takes a
 * discipline's table from the source or computes an aggregator's. compute loads the aggregator
 * row, its template and function, and resolves every input. Inside a cup, event inputs go through
 * inCup. It then checks the input shapes, turns the parameter texts into numbers and lets the
 * template function fill the output table. Because results are cached, data changed afterwards is
 * only seen by a new engine.
 */
#include "server/evaluation/EvaluationEngine.h"

#include <algorithm>

#include "server/evaluation/EvalRanking.h"
#include "server/evaluation/EvaluationSource.h"
#include "server/evaluation/ParameterText.h"
#include "server/evaluation/TemplateFunctions.h"
#include "server/services/CupEvaluationFaults.h"
#include "server/services/FaultCatalog.h"

namespace plj::server {

namespace {

QString number(int n) {
    return QString::number(n);
}

}  // namespace

const EvalTable& EvaluationEngine::table(int providerId) {
    if (auto known = done_.find(providerId); known != done_.end())
        return known->second;
    // open_ holds the chain of aggregators under computation. Example: A needs B and B needs A;
    // open_ is [A, B] when A is asked again, so the fault names A and B.
    if (std::find(open_.begin(), open_.end(), providerId) != open_.end())
        FaultCatalog::raise(FaultCatalog::ProviderCycle,
                            {number(providerId), number(open_.back())});
    EvalTable result;
    if (std::optional<EvalTable> d = source_.discipline(providerId)) {
        result = std::move(*d);
    } else {
        // Only aggregators join the chain, since a discipline's table needs no other provider.
        open_.push_back(providerId);
        result = compute(providerId);
        open_.pop_back();
    }
    // std::map nodes never move, so the returned reference stays valid while later tables are
    // added.
    return done_.emplace(providerId, std::move(result)).first->second;
}

std::vector<double> EvaluationEngine::parameters(const AggregatorTemplate& t,
                                                 const QStringList& texts,
                                                 const std::vector<const EvalTable*>& inputs,
                                                 int parameterOwner) {
    const QString name = QString::fromUtf8(t.name);
    // The count of texts has to equal the template's parameter count before any text is read.
    if (texts.size() != t.parameters.size()) {
        FaultCatalog::raise(FaultCatalog::ParameterCount,
                            {name, number(int(t.parameters.size())), number(int(texts.size()))});
    }
    std::vector<double> values;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const ParameterText p = ParameterText::parse(texts[i]);
        const QString index = number(int(i + 1));
        switch (p.form()) {
            case ParameterText::Form::Number:
                values.push_back(p.number());
                break;
            case ParameterText::Form::Attempts:
                // The value is the first input's results per row plus the parsed offset. Example:
                // 3 results per row and an offset of -1 give 2.
                values.push_back(inputs.front()->shape.resultsPerRow + p.attemptOffset());
                break;
            case ParameterText::Form::GlobalName: {
                // The owner is the cup for a cup evaluation and otherwise the competition, so the
                // name is looked up among that owner's parameters.
                const std::optional<double> v = source_.globalParameter(parameterOwner, p.name());
                if (!v) {
                    FaultCatalog::raise(FaultCatalog::GlobalParameterMissing,
                                        {name, index, p.name()});
                }
                values.push_back(*v);
                break;
            }
            case ParameterText::Form::Invalid:
                FaultCatalog::raise(FaultCatalog::InvalidParameterText, {name, index, texts[i]});
        }
    }
    return values;
}

EvalTable EvaluationEngine::compute(int aggregatorId) {
    const std::optional<AggregatorRow> row = source_.aggregator(aggregatorId);
    if (!row)
        FaultCatalog::raise(FaultCatalog::DisciplineMissing, {number(aggregatorId)});
    const AggregatorTemplate* t = AggregatorCatalog::find(row->templateId);
    const TemplateFunctions::Function function =
        t != nullptr ? TemplateFunctions::find(t->id) : nullptr;
    if (function == nullptr)
        FaultCatalog::raise(FaultCatalog::TemplateMissing, {number(row->templateId)});
    if (row->inputs.empty())
        FaultCatalog::raise(FaultCatalog::NoSource);

    // A cup id of 0 is treated as no cup throughout this method.
    const int cup = source_.cupOf(aggregatorId);
    std::vector<const EvalTable*> inputs;
    std::vector<ProviderShape> shapes;
    for (int input : row->inputs) {
        const int inputCup = source_.cupOf(input);
        // An input that belongs to a cup must belong to this aggregator's own cup; this also
        // covers a cup evaluation used as an input outside any cup.
        if (inputCup != 0 && inputCup != cup) {
            FaultCatalog::raise(CupEvaluationFaults::CupEvaluationAsInput,
                                {number(input), number(aggregatorId)});
        }
        // In a cup evaluation, event inputs are first mapped onto the cup's participants. Inputs
        // of the same cup, and every input outside a cup, are used unchanged.
        inputs.push_back(cup != 0 && inputCup == 0 ? &inCup(cup, input) : &table(input));
        shapes.push_back(inputs.back()->shape);
    }
    if (!AggregatorCatalog::accepts(*t, shapes))
        FaultCatalog::raise(FaultCatalog::InputShape, {QString::fromUtf8(t->name)});

    const int owner = cup != 0 ? cup : row->competitionId;
    TemplateCall call{*t, inputs, parameters(*t, row->parameters, inputs, owner), source_, cup};
    EvalTable out;
    // The output shape is derived from the template and the input shapes before the function
    // writes the rows.
    out.shape = AggregatorCatalog::output(*t, shapes);
    function(call, out);
    return out;
}

const EvalTable& EvaluationEngine::inCup(int cupId, int providerId) {
    const std::pair<int, int> key{cupId, providerId};
    if (auto known = inCup_.find(key); known != inCup_.end())
        return known->second;
    const EvalTable& own = table(providerId);
    // Members are cached per cup and per team flag, since athlete tables and team tables map
    // through different member lists.
    const std::pair<int, bool> kind{cupId, own.shape.team};
    auto members = members_.find(kind);
    if (members == members_.end())
        members = members_.emplace(kind, source_.cupMembers(cupId, own.shape.team)).first;
    EvalTable out;
    out.shape = own.shape;
    for (const auto& [participant, cells] : own.rows) {
        const auto item = members->second.find(participant);
        if (item == members->second.end())
            continue;
        // Two entries of one event merged into the same cup item: per attempt the better
        // value counts (a valid value before an info code).
        std::vector<EvalCell>& merged = out.rows[item->second];
        // Several event participants can map to one cup item, so their cells are merged attempt by
        // attempt.
        for (const EvalCell& c : cells) {
            const auto same = std::find_if(merged.begin(), merged.end(), [&](const EvalCell& m) {
                return m.attempt == c.attempt;
            });
            if (same == merged.end()) {
                merged.push_back(c);
            } else if (EvalRanking::key(c.value) > EvalRanking::key(same->value)) {
                *same = c;
            }
        }
        // Appending cells from several participants can break attempt order, so the merged row is
        // sorted again.
        std::sort(merged.begin(), merged.end(),
                  [](const EvalCell& a, const EvalCell& b) { return a.attempt < b.attempt; });
    }
    return inCup_.emplace(key, std::move(out)).first->second;
}

}  // namespace plj::server
