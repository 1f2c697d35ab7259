/*
 * Builds one age class on the server and everything chosen under it, keeping the created templates
 * in two deques so that later evaluations can point at earlier ones. createAgeClass drives the
 * steps in order, and createResEval recurses for intermediate evaluations, passing a chain of
 * display names through the recursion to detect cycles. Each template made adds its aggregators to
 * candidates_ through addCandidates. createResultPresentations runs last and turns those
 * candidates into aggregator collections. made_ collects ids along the way and gets copies of both
 * deques at the end.
 */
#include "client/templates/creation/TAgeClassCreation.h"

#include <algorithm>

#include "client/templates/creation/TCompetitionCreation.h"
#include "client/templates/creation/TemplateManagement.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/model/CTT_AgeClassType.h"

namespace plj::client::templates {

namespace {

// Message for the exception createResEval throws when no discipline is left in scope; the
// intermediate loop catches it to skip that discipline.
QString noFittingDisciplines(const QString& name) {
    return QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"%1\" gefunden.")
        .arg(name);
}

}  // namespace

TAgeClassCreation::TAgeClassCreation(TTemplateServices services, int eventId,
                                     CTT_AgeClassType& ageClass,
                                     const std::vector<TResEvalTemplateWrapper*>& resultTemplates,
                                     std::vector<TReplacedParameter>* replaced)
    : services_(services),
      eventId_(eventId),
      ageClass_(ageClass),
      resultTemplates_(resultTemplates),
      replaced_(replaced) {}

TCreatedAgeClass TAgeClassCreation::createAgeClass(std::optional<double> teamStartFee) {
    // These reloads must come before any section read below, because the selections and entry
    // lookups that follow come from the reloaded sections.
    ageClass_.reloadDisciplines();
    ageClass_.reloadResEvals();
    ageClass_.reloadResultPresentations();

    ws::AgeClassInfoType info;
    info.Name = ageClass_.Name;
    // Example: a fee of 12.3456 is sent as 12.35; without a fee, 0 is sent.
    info.BillingPricePerTeam =
        teamStartFee ? TCompetitionCreation::roundedToCents(*teamStartFee) : 0;
    info.MinTeamMembers = ageClass_.MinTeamMembers;
    info.MaxTeamMembers = ageClass_.MaxTeamMembers;
    info.MinMembersPerGender = ageClass_.MinMembersPerGender;
    info.MaleMembersLessThan = ageClass_.MaleMembersLessThan;
    info.FemaleMembersLessThan = ageClass_.FemaleMembersLessThan;
    info.ExternalCompetitionSystemId = ageClass_.ExternalCompetitionSystemId;
    const ws::createAgeClassResponse created = services_.cms.createAgeClass(info, eventId_);
    // Nothing below has an age class id to attach to without the returned object, so creation
    // stops here.
    if (!created.AgeClass)
        throw ETemplateError(QStringLiteral("Der Server hat die Altersklasse nicht angelegt."));
    // The id is written back onto the model object, so code holding this age class later sees the
    // server's id and barcode.
    ageClass_.AgeClassID = created.AgeClass->AgeClassID;
    ageClass_.Barcode = created.AgeClass->Barcode;
    made_.name = ageClass_.Name;
    made_.ageClassId = ageClass_.AgeClassID;

    // The section's global parameters exist before any discipline is made, so parameter mapping
    // finds them and uses their values instead of creating new parameters.
    for (const CTT_GlobalParameter& p : ageClass_.getDisciplines().globalParameters())
        p.CreateGlobalParameter(services_.cms, eventId_);
    for (TDisciplineTemplateWrapper* wrapper : ageClass_.selectedDisciplines()) {
        TCreatedFromTemplate d = createDisciplineFromTemplate(
            services_, *wrapper, eventId_, ageClass_.Name, ageClass_.AgeClassID,
            ageClass_.getCTTDisc(*wrapper), replaced_);
        // The wrapper keeps the discipline id, the map from local to server ids and the
        // aggregators, so it can be read after creation.
        wrapper->createdDisciplineId = d.disciplineId;
        wrapper->idMap = d.idMap;
        wrapper->createdAggregators = d.aggregators;
        disciplines_.push_back(std::move(d));
        // back() is used after push_back so the candidates come from the element stored in the
        // deque; true marks them as coming from a discipline template.
        addCandidates(disciplines_.back(), true);
    }

    for (const CTT_GlobalParameter& p : ageClass_.getResEvals().globalParameters())
        p.CreateGlobalParameter(services_.cms, eventId_);
    // User-chosen evaluations start with every discipline made as their scope; with three
    // disciplines, all is {0, 1, 2}.
    std::vector<std::size_t> all(disciplines_.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    for (TResEvalTemplateWrapper* wrapper : ageClass_.selectedResEvals()) {
        // Each chosen evaluation gets a fresh chain, so a cycle is only detected within one
        // nesting of intermediate evaluations.
        QStringList chain;
        createResEval(*wrapper, ageClass_.getCTTResEval(*wrapper), all, QString(), chain);
    }

    createResultPresentations();
    made_.disciplines.assign(disciplines_.begin(), disciplines_.end());
    made_.evaluations.assign(evaluations_.begin(), evaluations_.end());
    return made_;
}

const TCreatedFromTemplate* TAgeClassCreation::createResEval(const TResEvalTemplateWrapper& wrapper,
                                                             const CTT_ResultEvaluationType* entry,
                                                             const std::vector<std::size_t>& scope,
                                                             const QString& forDiscipline,
                                                             QStringList& chain) {
    const QString displayName = wrapper.displayName();
    // The check uses display names, so an evaluation that names itself as intermediate fails at
    // once: chain {A} meeting A reports "A -> A".
    if (chain.contains(displayName)) {
        throw ETemplateError(
            QStringLiteral("Die Zwischenwertungen verweisen im Kreis aufeinander: %1")
                .arg((chain + QStringList{displayName}).join(QStringLiteral(" -> "))));
    }
    chain.push_back(displayName);
    // Off the chain again however this evaluation ends (a skipped intermediate one too).
    const struct Pop {
        QStringList& chain;
        ~Pop() { chain.pop_back(); }
    } pop{chain};

    std::vector<std::size_t> inScope;
    for (std::size_t i : scope) {
        // A null entry excludes nothing; otherwise a discipline is dropped by its template name.
        if (entry == nullptr || !entry->excludeInputs().contains(disciplines_[i].templateName))
            inScope.push_back(i);
    }
    // This uses its own exception type so the intermediate loop can catch it and continue, while
    // at top level it ends creation.
    if (inScope.empty())
        throw ENoFittingDisciplineException(noFittingDisciplines(displayName));
    std::vector<const TCreatedFromTemplate*> sources;
    // These pointers stay valid because disciplines_ is a deque that only grows by push_back,
    // which keeps the addresses of existing elements.
    for (std::size_t i : inScope)
        sources.push_back(&disciplines_[i]);

    if (entry != nullptr) {
        for (const QString& name : entry->intermediateResultTemplates()) {
            const auto found = std::find_if(
                resultTemplates_.begin(), resultTemplates_.end(),
                [&](const TResEvalTemplateWrapper* w) { return w->displayName() == name; });
            if (found == resultTemplates_.end())
                throw ETemplateError(
                    QStringLiteral("Zwischenwertung \"%1\" nicht gefunden").arg(name));
            // An intermediate evaluation is made per discipline, with scope {i} and named after
            // that discipline; with two disciplines in scope and one intermediate template, up to
            // two evaluations are added as sources.
            for (std::size_t i : inScope) {
                try {
                    // The returned pointer into evaluations_ survives the later push_backs on that
                    // deque for the same reason as above.
                    sources.push_back(createResEval(**found, ageClass_.getCTTResEval(**found), {i},
                                                    disciplines_[i].name, chain));
                } catch (const ENoFittingDisciplineException&) {
                    // This discipline offers nothing the intermediate evaluation takes.
                }
            }
        }
    }

    // Example: age class "U12" and template "Sprint" give "U12 Sprint"; as an intermediate
    // evaluation for discipline "Lauf", the name is "U12 Sprint Lauf".
    QString name = ageClass_.Name + u' ' + displayName;
    if (!forDiscipline.isEmpty())
        name += u' ' + forDiscipline;
    evaluations_.push_back(createResFromTemplate(services_, wrapper, eventId_, name, ageClass_.Name,
                                                 entry, sources, replaced_));
    const TCreatedFromTemplate& made = evaluations_.back();
    addCandidates(made, false);
    // Only top-level evaluations store mappings, because an intermediate evaluation is made once
    // per discipline and each copy would write the same keys on the same age class.
    if (entry != nullptr && forDiscipline.isEmpty())
        storeSpecialResultMappings(*entry, made);
    return &made;
}

void TAgeClassCreation::storeSpecialResultMappings(const CTT_ResultEvaluationType& entry,
                                                   const TCreatedFromTemplate& evaluation) {
    // Each mapping names a template-local aggregator number; idMap turns that number into the
    // server id, which is stored as UI info on the age class.
    for (const CTT_SpecialResultMapping& m : entry.specialResultMappings()) {
        const QString key = m.key();
        const auto id = evaluation.idMap.constFind(m.number);
        if (id == evaluation.idMap.cend()) {
            throw ETemplateError(
                QStringLiteral("Sonderergebnis \"%1\": Die Gesamtwertungsvorlage \"%2\" hat keinen "
                               "Aggregator %3.")
                    .arg(m.id, evaluation.templateName)
                    .arg(m.number));
        }
        services_.cms.setUiInfo(key, QString::number(*id), ageClass_.AgeClassID, true);
    }
}

// Candidates pile up across every discipline and evaluation of this age class, in creation order,
// for createResultPresentations to choose from.
void TAgeClassCreation::addCandidates(const TCreatedFromTemplate& made, bool discipline) {
    for (const TCreatedAggregator& a : made.aggregators) {
        CTT_ResultPresentationType::Candidate c;
        c.aggregatorId = a.id;
        c.label = a.label;
        (discipline ? c.disciplineTemplate : c.resultTemplate) = made.templateName;
        candidates_.push_back(c);
    }
}

void TAgeClassCreation::createResultPresentations() {
    for (const auto& presentation : ageClass_.getResultPresentations().presentations()) {
        // order picks and ranks the candidates this presentation wants; when none are picked, no
        // collection is made.
        const CTT_ResultPresentationType::Ordered ordered = presentation->order(candidates_);
        if (ordered.aggregatorIds.empty())
            continue;
        ws::AggregatorCollectionInfoType info;
        info.Name = ageClass_.Name + u' ' + presentation->name();
        info.AggIds = ordered.aggregatorIds;
        const ws::storeAggregatorCollectionResponse stored =
            services_.uis.storeAggregatorCollection(eventId_, 0, info);
        if (!stored.newAggregatorCollection) {
            throw ETemplateError(
                QStringLiteral("Der Server hat die Zusammenstellung \"%1\" nicht angelegt.")
                    .arg(info.Name));
        }
        const int id = stored.newAggregatorCollection->Id;
        // Aggregators with a SortIndex of 0 or below stay in the collection but are left out of
        // the sort order, and stable_sort keeps creation order among equal indices. Example: ids
        // {a, b, c} with indices {2, 0, 1} give the order {c, a}.
        std::vector<std::size_t> sorted;
        for (std::size_t i = 0; i < ordered.aggregatorIds.size(); ++i) {
            if (ordered.sortIndices[i] > 0)
                sorted.push_back(i);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
            return ordered.sortIndices[a] < ordered.sortIndices[b];
        });
        ws::IDTypes order;
        for (std::size_t i : sorted)
            order.push_back(ordered.aggregatorIds[i]);
        services_.uis.modifyAggregatorCollectionSortOrder(id, order);
        made_.collectionIds.push_back(id);
    }
}

}  // namespace plj::client::templates
