/*
 * Builds the aggregators of an evaluation template over disciplines and evaluations made earlier.
 * create first checks each top aggregator against the labels the sources offer and throws before
 * any server call when one finds no input. Then parameters are resolved and the aggregator tree is
 * created with no discipline as parent. providersFor answers the base class's label lookups from
 * the sources' offered results.
 */
#include "client/templates/creation/TResultsTemplateImport.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

namespace {

const TExportParameters& exportedOf(const TResultsTemplate& evaluation) {
    static const TExportParameters none;
    return evaluation.GlobalParameters ? *evaluation.GlobalParameters : none;
}

}  // namespace

TResultsTemplateImport::TResultsTemplateImport(TTemplateServices services, Setup setup,
                                               const TResultsTemplate& evaluation,
                                               QString templateName,
                                               std::vector<const TCreatedFromTemplate*> sources)
    : TAbstractParameterMapping(services, std::move(setup), exportedOf(evaluation),
                                std::move(templateName)),
      evaluation_(evaluation),
      sources_(std::move(sources)) {}

// Order is source order, then offer order; duplicates stay, so two sources offering "Punkte" yield
// both provider ids.
std::vector<int> TResultsTemplateImport::providersFor(const QString& label) const {
    std::vector<int> out;
    for (const TCreatedFromTemplate* s : sources_) {
        for (const TOfferedResult& o : s->offered) {
            if (o.label == label)
                out.push_back(o.providerId);
        }
    }
    return out;
}

TCreatedFromTemplate TResultsTemplateImport::create() {
    static const std::vector<TExportAggregatorTreeNodeType> none;
    const std::vector<TExportAggregatorTreeNodeType>& roots =
        evaluation_.Inputs ? evaluation_.Inputs->Aggregators : none;
    if (roots.empty())
        broken(QStringLiteral("Sie enthält keine Aggregatoren."));
    for (const TExportAggregatorTreeNodeType& root : roots) {
        bool fits = false;
        // A root fits when any of its label inputs has a provider; a root with no label inputs
        // never fits.
        for (const TExternalReference& e : labelInputs(root))
            fits = fits || !providersFor(e.refLabel).empty();
        if (!fits) {
            throw ENoFittingDisciplineException(
                QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"%1\" gefunden.")
                    .arg(setup_.objectName));
        }
    }
    loadGlobalParameters();
    createUnmappedParameters();
    // Parent 0, since an evaluation belongs to no discipline and its disciplineId stays 0.
    AddResAggs(roots, 0);
    connectRemaining();
    return created_;
}

}  // namespace plj::client::templates
