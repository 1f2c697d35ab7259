#pragma once

// Turning discipline and evaluation templates into server objects, and the numbered
// user-interface keys their labels are stored under.

#include <QString>
#include <vector>

#include "client/templates/creation/TCreatedFromTemplate.h"
#include "client/templates/creation/TReplacedParameter.h"
#include "client/templates/creation/TTemplateServices.h"

namespace plj::client::templates {

class CTT_DisciplineType;
class CTT_ResultEvaluationType;
class TDisciplineTemplateWrapper;
class TResEvalTemplateWrapper;

// Creates the discipline of a template for an age class (id 0: none) with its result settings
// and aggregators. Template parameters are renamed by the competition-type entry (may be
// null) and looked up as "<age class name> <name>", then "<name>". Parameters created on the
// fly are added to `replaced`; without a list a missing parameter is an error.
TCreatedFromTemplate createDisciplineFromTemplate(TTemplateServices services,
                                                  const TDisciplineTemplateWrapper& wrapper,
                                                  int eventId, const QString& ageClassName,
                                                  int ageClassId, const CTT_DisciplineType* entry,
                                                  std::vector<TReplacedParameter>* replaced);

// Creates the evaluation `name` of a template over the given sources (disciplines and
// evaluations made before, with the results they offer). Labels of its aggregators are
// "<name> <label>". Throws ENoFittingDisciplineException when no source offers what a top
// aggregator of the template takes; nothing is created then.
TCreatedFromTemplate createResFromTemplate(TTemplateServices services,
                                           const TResEvalTemplateWrapper& wrapper, int eventId,
                                           const QString& name, const QString& ageClassName,
                                           const CTT_ResultEvaluationType* entry,
                                           const std::vector<const TCreatedFromTemplate*>& sources,
                                           std::vector<TReplacedParameter>* replaced);

// The next free number n for user-interface keys "<prefix><n>" of an object: one above the
// largest number stored (a rest that is no number counts as -1), 0 when there is none.
int getUIInfoFreeStartIndex(ws::DataRetrievalPortType& drs, const QString& prefix, int objectId);

// The results a discipline and the aggregators below it offer under labels, as stored when
// they were made from templates ("ResultsOutputConnections<n>"), in tree order.
std::vector<TOfferedResult> offeredResultsOf(ws::DataRetrievalPortType& drs, int disciplineId);

}  // namespace plj::client::templates
