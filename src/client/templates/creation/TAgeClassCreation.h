#pragma once

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "client/templates/creation/TCreatedAgeClass.h"
#include "client/templates/creation/TReplacedParameter.h"
#include "client/templates/creation/TTemplateServices.h"
#include "client/templates/model/CTT_ResultPresentationType.h"

namespace plj::client::templates {

class CTT_AgeClassType;
class CTT_ResultEvaluationType;
class TResEvalTemplateWrapper;

// Creates one age class of a competition type in an event with what was chosen for it:
//
// 1. createAgeClass with the age class's rules and the team start fee rounded to cents (0
//    when none is given); the new id is also set on the age class.
// 2. The global parameters of its "Disciplines" section; each chosen discipline template in
//    order (createDisciplineFromTemplate with the parameter renamings of its entry).
// 3. The global parameters of its "ResultEvaluation" section; each chosen evaluation
//    template in order (createResEval below).
// 4. One aggregator collection per result presentation that ranks at least one of the
//    aggregators made, named "<age class> <presentation>"; its sort order is the aggregators
//    ranked by their SortIndex (those with one above 0).
//
// The sections are read afresh first, so switches and expressions see the final selection;
// entries handed out by the age class before are gone afterwards.
class TAgeClassCreation {
public:
    TAgeClassCreation(TTemplateServices services, int eventId, CTT_AgeClassType& ageClass,
                      const std::vector<TResEvalTemplateWrapper*>& resultTemplates,
                      std::vector<TReplacedParameter>* replaced);

    TCreatedAgeClass createAgeClass(std::optional<double> teamStartFee);

private:
    // One evaluation, named "<age class> <template>" (an intermediate one made for a single
    // discipline adds " <discipline>"), over `scope` (indices into disciplines_) except the
    // disciplines the entry excludes. Intermediate evaluations the entry names are made
    // first, once per discipline in scope; one for which no input fits is left out. `chain`
    // holds the evaluations being made around this one: meeting one of them again is a cycle
    // and an error. Special result mappings are stored for evaluations chosen by the user.
    const TCreatedFromTemplate* createResEval(const TResEvalTemplateWrapper& wrapper,
                                              const CTT_ResultEvaluationType* entry,
                                              const std::vector<std::size_t>& scope,
                                              const QString& forDiscipline, QStringList& chain);
    void storeSpecialResultMappings(const CTT_ResultEvaluationType& entry,
                                    const TCreatedFromTemplate& evaluation);
    void createResultPresentations();
    void addCandidates(const TCreatedFromTemplate& made, bool discipline);

    TTemplateServices services_;
    int eventId_;
    CTT_AgeClassType& ageClass_;
    const std::vector<TResEvalTemplateWrapper*>& resultTemplates_;
    std::vector<TReplacedParameter>* replaced_;

    TCreatedAgeClass made_;
    // Stable addresses: evaluations take earlier ones as sources.
    std::deque<TCreatedFromTemplate> disciplines_;
    std::deque<TCreatedFromTemplate> evaluations_;
    std::vector<CTT_ResultPresentationType::Candidate> candidates_;
};

}  // namespace plj::client::templates
