#pragma once

#include "client/templates/creation/TAbstractParameterMapping.h"

namespace plj::client::templates {

// Creates the aggregators of an evaluation template ("*.prt") over disciplines and
// evaluations made before. Its top aggregators take as inputs every given source's result
// offered under the labels they name.
class TResultsTemplateImport final : public TAbstractParameterMapping {
public:
    TResultsTemplateImport(TTemplateServices services, Setup setup,
                           const TResultsTemplate& evaluation, QString templateName,
                           std::vector<const TCreatedFromTemplate*> sources);

    // Throws ENoFittingDisciplineException, before anything is created, when a top
    // aggregator finds no input among the sources.
    TCreatedFromTemplate create();

protected:
    std::vector<int> providersFor(const QString& label) const override;

private:
    const TResultsTemplate& evaluation_;
    std::vector<const TCreatedFromTemplate*> sources_;
};

}  // namespace plj::client::templates
