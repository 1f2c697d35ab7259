/*
 * Builds an age class of a competition type from its XML entry and connects it to sections of the
 * shared competition-type document. Each instance owns an evaluator with a "current" function
 * bound to itself and a conditional view of the document root. getDisciplines, getResEvals and
 * getResultPresentations parse their section through that view on first use and cache it. The
 * chosen discipline and evaluation templates are kept both as wrapper pointers and as hash
 * selections, and readProperty publishes the team limits and the selections to template paths.
 */
#include "client/templates/model/CTT_AgeClassType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TXFcurrent.h"
#include "client/templates/expressions/TXMLConditionalNode.h"
#include "client/templates/expressions/TXMLNode.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/expressions/UserNumber.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"

namespace plj::client::templates {

CTT_AgeClassType::CTT_AgeClassType(const IXMLNodePtr& entry,
                                   std::shared_ptr<ws::XmlDocument> document)
    : document_(std::move(document)) {
    // number parses a child's text with readFileInteger. An empty optional makes the fallbacks
    // below apply.
    const auto number = [&](const char* child) {
        return readFileInteger(txml::childText(entry, QLatin1String(child)));
    };
    Name = txml::requiredText(entry, QStringLiteral("Name")).trimmed();
    MinTeamMembers = number("DefaultMinTeamMembers").value_or(0);
    const std::optional<int> max = number("DefaultMaxTeamMembers");
    // A missing maximum, or one below the minimum, becomes -1. Example: min 3 and max 2 give -1,
    // while min 2 and max 4 give 4.
    MaxTeamMembers = max && *max >= MinTeamMembers ? *max : -1;
    // An explicit MinMembersPerGender wins and is clamped at 0. Otherwise CheckMixGenders equal to
    // "true" asks for 1 member per gender, and anything else asks for 0.
    if (const std::optional<int> perGender = number("MinMembersPerGender")) {
        MinMembersPerGender = std::max(0, *perGender);
    } else {
        MinMembersPerGender = txml::childText(entry, QStringLiteral("CheckMixGenders")).trimmed() ==
                                      QLatin1String("true")
                                  ? 1
                                  : 0;
    }
    // "at most m" is stored as the limit m + 1 that the count must stay below.
    const auto lessThan = [&](const char* child) {
        const std::optional<int> m = number(child);
        // Example: MaxMaleMembers 2 gives 3, while -5 gives 0 and an absent child also gives 0.
        return m ? std::max(0, *m + 1) : 0;
    };
    MaleMembersLessThan = lessThan("MaxMaleMembers");
    FemaleMembersLessThan = lessThan("MaxFemaleMembers");
    const QString younger = txml::childText(entry, QStringLiteral("YoungerAge"));
    // YoungerAge and OlderAge are set only when the child is present. An absent child leaves the
    // field as it was.
    if (!younger.isNull())
        YoungerAge = younger.trimmed();
    const QString older = txml::childText(entry, QStringLiteral("OlderAge"));
    if (!older.isNull())
        OlderAge = older.trimmed();
    ExternalCompetitionSystemId =
        txml::childText(entry, QStringLiteral("ExternalCompetitionSystemId")).trimmed();
    // bind must run after document_ is set, because it builds the view from that document.
    bind();
}

CTT_AgeClassType::CTT_AgeClassType(const QString& name, std::shared_ptr<ws::XmlDocument> document)
    : document_(std::move(document)) {
    Name = name.trimmed();
    // A class built from a name alone gets -1 for its maximum, as does an entry without a valid
    // maximum.
    MaxTeamMembers = -1;
    bind();
}

CTT_AgeClassType::~CTT_AgeClassType() {
    // Sections refer to the evaluator and the view; let them go first.
    presentations_.reset();
    // The sections go before view_, and evaluator_ is not reset here but left to member
    // destruction.
    resEvals_.reset();
    disciplines_.reset();
    view_.reset();
}

void CTT_AgeClassType::bind() {
    // Every age class gets its own evaluator, so the "current" function registered on it refers to
    // this object.
    evaluator_ = std::make_unique<TXMLEvaluator>();
    evaluator_->registerFunction(std::make_unique<TXFcurrent>(this));
    // The conditional view reads the shared document through this evaluator, and every section
    // built later uses the same pair.
    view_ = TXMLConditionalNode::create(TXMLNode::root(document_), evaluator_.get());
}

std::unique_ptr<CTT_AgeClassType> CTT_AgeClassType::copy() const {
    // The copy gets its own evaluator and view, bound to the copy, through the name constructor,
    // and it shares the document. Cached sections are not copied, so the copy reads them again on
    // demand.
    auto c = std::make_unique<CTT_AgeClassType>(Name, document_);
    // Copies all base-type fields, overwriting what the name constructor set.
    static_cast<ws::AgeClassType&>(*c) = static_cast<const ws::AgeClassType&>(*this);
    c->YoungerAge = YoungerAge;
    c->OlderAge = OlderAge;
    // The wrapper pointers are copied as they are, so both objects point to the same wrapper
    // objects.
    c->selectedDisciplines_ = selectedDisciplines_;
    c->selectedResEvals_ = selectedResEvals_;
    c->disciplineSelection_ = disciplineSelection_;
    c->resEvalSelection_ = resEvalSelection_;
    return c;
}

IXMLNodePtr CTT_AgeClassType::section(const char* name) const {
    // Without a view there is no root to search. Each section is required, so a missing section
    // throws from requiredChild.
    if (view_ == nullptr)
        throw ETemplateError(QStringLiteral("Der Veranstaltungstyp hat kein Wurzelelement."));
    return txml::requiredChild(view_, QLatin1String(name));
}

const CTT_Disciplines& CTT_AgeClassType::getDisciplines() {
    // The section is built on first call and cached after that. If construction throws, the cache
    // stays empty and the next call tries again.
    if (!disciplines_)
        disciplines_ = std::make_unique<CTT_Disciplines>(section("Disciplines"), evaluator_.get());
    return *disciplines_;
}

const CTT_ResultEvaluations& CTT_AgeClassType::getResEvals() {
    if (!resEvals_)
        resEvals_ =
            std::make_unique<CTT_ResultEvaluations>(section("ResultEvaluation"), evaluator_.get());
    return *resEvals_;
}

const CTT_ResultPresentationsType& CTT_AgeClassType::getResultPresentations() {
    if (!presentations_)
        presentations_ =
            std::make_unique<CTT_ResultPresentationsType>(section("ResultPresentations"));
    return *presentations_;
}

void CTT_AgeClassType::addSelectedDiscipline(TDisciplineTemplateWrapper* wrapper) {
    selectedDisciplines_.push_back(wrapper);
    // The wrapper and its hash reference are added together, and clearSelectedDisciplines clears
    // both, which keeps the two lists in step.
    disciplineSelection_.add(wrapper->secureHash(), wrapper->hashAlgorithm());
}

void CTT_AgeClassType::clearSelectedDisciplines() {
    selectedDisciplines_.clear();
    disciplineSelection_.clear();
}

void CTT_AgeClassType::addSelectedResEval(TResEvalTemplateWrapper* wrapper) {
    selectedResEvals_.push_back(wrapper);
    // Same pairing as for disciplines: the pointer list and the hash selection change only
    // together.
    resEvalSelection_.add(wrapper->secureHash(), wrapper->hashAlgorithm());
}

void CTT_AgeClassType::clearSelectedResEvals() {
    selectedResEvals_.clear();
    resEvalSelection_.clear();
}

const CTT_DisciplineType* CTT_AgeClassType::getCTTDisc(const TDisciplineTemplateWrapper& wrapper) {
    // This is not const, because it may first read and cache the Disciplines section. It returns
    // whatever entryFor finds for the wrapper.
    return getDisciplines().entryFor(wrapper);
}

const CTT_ResultEvaluationType* CTT_AgeClassType::getCTTResEval(
    const TResEvalTemplateWrapper& wrapper) {
    return getResEvals().entryFor(wrapper);
}

std::optional<TPublishedValue> CTT_AgeClassType::readProperty(const QString& name) const {
    using A = CTT_AgeClassType;
    // With nonTeamOnly set, discipline templates whose isTeam() is true are dropped. The table's
    // lambdas capture this helper by copy.
    const auto disciplines = [](const A& a, bool nonTeamOnly) {
        std::vector<const TPublishedObject*> l;
        for (const TDisciplineTemplateWrapper* d : a.selectedDisciplines_) {
            if (!nonTeamOnly || !d->isTeam())
                l.push_back(d);
        }
        return l;
    };
    // The table is built once, on the first call. Its lambdas take the object as a parameter, so
    // it holds no pointer to any instance. SelectedDisciplines and Disciplines publish the same
    // list.
    static const TPropertyTable<A> table{
        {"Name", [](const A& a) { return TPublishedValue::ofString(a.Name); }},
        {"ExternalCompetitionSystemId",
         [](const A& a) { return TPublishedValue::ofString(a.ExternalCompetitionSystemId); }},
        {"YoungerAge", [](const A& a) { return TPublishedValue::ofString(a.YoungerAge); }},
        {"OlderAge", [](const A& a) { return TPublishedValue::ofString(a.OlderAge); }},
        {"AgeClassID", [](const A& a) { return TPublishedValue::ofInteger(a.AgeClassID); }},
        {"Barcode", [](const A& a) { return TPublishedValue::ofInteger(a.Barcode); }},
        {"MinTeamMembers", [](const A& a) { return TPublishedValue::ofInteger(a.MinTeamMembers); }},
        {"MaxTeamMembers", [](const A& a) { return TPublishedValue::ofInteger(a.MaxTeamMembers); }},
        {"MinMembersPerGender",
         [](const A& a) { return TPublishedValue::ofInteger(a.MinMembersPerGender); }},
        {"MaleMembersLessThan",
         [](const A& a) { return TPublishedValue::ofInteger(a.MaleMembersLessThan); }},
        {"FemaleMembersLessThan",
         [](const A& a) { return TPublishedValue::ofInteger(a.FemaleMembersLessThan); }},
        {"BillingPricePerTeam", [](const A&) { return TPublishedValue::unsupported(); }},
        {"SelectedDisciplines",
         [=](const A& a) { return TPublishedValue::ofList(disciplines(a, false)); }},
        {"Disciplines", [=](const A& a) { return TPublishedValue::ofList(disciplines(a, false)); }},
        {"SelectedNonTeamDisciplines",
         [=](const A& a) { return TPublishedValue::ofList(disciplines(a, true)); }},
        {"SelectedResEvals",
         [](const A& a) { return TPublishedValue::ofList(a.selectedResEvals_); }},
        {"SelectedDisciplinesCount",
         [=](const A& a) {
             // The count builds the same filtered list as SelectedDisciplines, so the two always
             // agree.
             return TPublishedValue::ofInteger(qint64(disciplines(a, false).size()));
         }},
        {"SelectedNonTeamDisciplinesCount",
         [=](const A& a) {
             // This count uses the same filter as SelectedNonTeamDisciplines, so team disciplines
             // are never counted.
             return TPublishedValue::ofInteger(qint64(disciplines(a, true).size()));
         }},
        {"SelectedResEvalsCount",
         [](const A& a) { return TPublishedValue::ofInteger(qint64(a.selectedResEvals_.size())); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
