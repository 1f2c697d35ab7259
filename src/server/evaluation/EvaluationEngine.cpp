#include "server/evaluation/EvaluationEngine.h"

#include <algorithm>

#include "server/evaluation/EvaluationSource.h"
#include "server/evaluation/ParameterText.h"
#include "server/evaluation/TemplateFunctions.h"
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
    if (std::find(open_.begin(), open_.end(), providerId) != open_.end())
        FaultCatalog::raise(FaultCatalog::ProviderCycle,
                            {number(providerId), number(open_.back())});
    EvalTable result;
    if (std::optional<EvalTable> d = source_.discipline(providerId)) {
        result = std::move(*d);
    } else {
        open_.push_back(providerId);
        result = compute(providerId);
        open_.pop_back();
    }
    return done_.emplace(providerId, std::move(result)).first->second;
}

std::vector<double> EvaluationEngine::parameters(const AggregatorTemplate& t,
                                                 const QStringList& texts,
                                                 const std::vector<const EvalTable*>& inputs) {
    const QString name = QString::fromUtf8(t.name);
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
                values.push_back(inputs.front()->shape.resultsPerRow + p.attemptOffset());
                break;
            case ParameterText::Form::GlobalName: {
                const std::optional<double> v = source_.globalParameter(p.name());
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

    std::vector<const EvalTable*> inputs;
    std::vector<ProviderShape> shapes;
    for (int input : row->inputs) {
        inputs.push_back(&table(input));
        shapes.push_back(inputs.back()->shape);
    }
    if (!AggregatorCatalog::accepts(*t, shapes))
        FaultCatalog::raise(FaultCatalog::InputShape, {QString::fromUtf8(t->name)});

    TemplateCall call{*t, inputs, parameters(*t, row->parameters, inputs), source_};
    EvalTable out;
    out.shape = AggregatorCatalog::output(*t, shapes);
    function(call, out);
    return out;
}

}  // namespace plj::server
