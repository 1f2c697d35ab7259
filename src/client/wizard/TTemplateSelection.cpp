/*
 * Keeps the template choice of one age class for one kind, discipline or evaluation, in line with
 * the catalog of template files. Entries of the competition type's section are matched to files
 * through their hash, which gives the recommended rows, the filters, the missing entries and the
 * per-entry constraints. The choice itself lives in the age class, and this class reads and
 * changes it there.
 */
#include "client/wizard/TTemplateSelection.h"

#include <algorithm>

#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/CTT_DisciplineType.h"
#include "client/templates/model/CTT_ResultEvaluationType.h"
#include "client/wizard/TConstraintWarning.h"
#include "client/wizard/TNotRecommendedTemplateWrapperWarning.h"
#include "client/wizard/TTemplateNotListedWarning.h"
#include "client/wizard/TWizardTemplateCatalog.h"
#include "core/GermanCollation.h"

namespace plj::client::wizard {

using namespace plj::client::templates;

namespace {

void addOutcomes(const TConstraintList& constraints, const QString& origin,
                 TTemplateSelection::Check& out) {
    for (const auto& c : constraints.items()) {
        const TConstraintExpression::Outcome o = c->check();
        // A constraint that could not be evaluated is collected as an error text. It can still
        // give a warning message as well.
        if (o.status == TConstraintExpression::Outcome::Status::Error)
            out.evaluationErrors << o.message;
        if (auto m = TConstraintWarning::fromOutcome(origin, o, c->isIncompliant()))
            out.messages.push_back(*m);
    }
}

}  // namespace

TTemplateSelection::TTemplateSelection(Kind kind, CTT_AgeClassType& ageClass,
                                       TWizardTemplateCatalog& catalog)
    : kind_(kind), ageClass_(ageClass), catalog_(catalog) {}

QString TTemplateSelection::origin() const {
    return (kind_ == Kind::Discipline ? QStringLiteral("Disziplinen ")
                                      : QStringLiteral("Auswertungen ")) +
           ageClass_.Name;
}

void TTemplateSelection::reload() {
    if (kind_ == Kind::Discipline)
        ageClass_.reloadDisciplines();
    else
        ageClass_.reloadResEvals();
}

const CTT_AbstractGPCSection& TTemplateSelection::section() const {
    if (kind_ == Kind::Discipline)
        return ageClass_.getDisciplines();
    return ageClass_.getResEvals();
}

// Entries keep the type's section order, which is the order of the recommended rows.
std::vector<const CTT_AbstractTemplateType*> TTemplateSelection::entries() const {
    std::vector<const CTT_AbstractTemplateType*> out;
    if (kind_ == Kind::Discipline) {
        for (const auto& e : ageClass_.getDisciplines().entries())
            out.push_back(e.get());
    } else {
        for (const auto& e : ageClass_.getResEvals().entries())
            out.push_back(e.get());
    }
    return out;
}

const CTT_AbstractTemplateType* TTemplateSelection::entryFor(
    const TAbstractTemplateWrapper& wrapper) const {
    for (const CTT_AbstractTemplateType* e : entries()) {
        // The first matching entry wins when several entries match one file.
        if (e->matches(wrapper))
            return e;
    }
    return nullptr;
}

TAbstractTemplateWrapper* TTemplateSelection::wrapperFor(const CTT_AbstractTemplateType& e) const {
    // The file is looked up by the entry's hash value and hash algorithm. A missing file, or one
    // whose content changed, gives null.
    if (kind_ == Kind::Discipline)
        return catalog_.disciplineFor(e.hashValue(), e.hashAlgorithm());
    return catalog_.evaluationFor(e.hashValue(), e.hashAlgorithm());
}

std::vector<TAbstractTemplateWrapper*> TTemplateSelection::allWrappers() const {
    std::vector<TAbstractTemplateWrapper*> out;
    if (kind_ == Kind::Discipline) {
        for (const auto& d : catalog_.disciplines())
            out.push_back(d.get());
    } else {
        for (const auto& e : catalog_.evaluations())
            out.push_back(e.get());
    }
    return out;
}

QStringList TTemplateSelection::filters() const {
    QStringList out{kRecommended, kAll};
    if (kind_ == Kind::Discipline) {
        for (const auto& e : ageClass_.getDisciplines().entries()) {
            // Groups appear in entry order, each once, and empty groups are skipped. Evaluations
            // therefore get only the two fixed filters.
            if (!e->disciplineGroup().isEmpty() && !out.contains(e->disciplineGroup()))
                out << e->disciplineGroup();
        }
    }
    return out;
}

std::vector<TTemplateSelection::Row> TTemplateSelection::rows(const QString& filter) const {
    std::vector<Row> out;
    auto rowOf = [&](TAbstractTemplateWrapper* w, const CTT_AbstractTemplateType* e) {
        Row r;
        r.wrapper = w;
        r.displayName = w->displayName();
        r.recommended = e != nullptr;
        // Only discipline entries carry a group and a colour. For evaluations and for rows not
        // recommended the cast fails, so both stay empty.
        if (const auto* d = dynamic_cast<const CTT_DisciplineType*>(e)) {
            r.group = d->disciplineGroup();
            r.colour = TDisciplineTemplateWrapper::kindColor(d->kindTag());
        }
        return r;
    };
    for (const CTT_AbstractTemplateType* e : entries()) {
        TAbstractTemplateWrapper* w = wrapperFor(*e);
        const bool listed =
            std::any_of(out.begin(), out.end(), [&](const Row& r) { return r.wrapper == w; });
        // Entries without a file are skipped. A file matched by two entries is listed once, at the
        // place of the first one.
        if (w != nullptr && !listed)
            out.push_back(rowOf(w, e));
    }
    // With "Alle Vorlagen", the files that match no entry follow the recommended ones, sorted by
    // German collation.
    if (filter == kAll) {
        std::vector<Row> others;
        for (TAbstractTemplateWrapper* w : allWrappers()) {
            if (entryFor(*w) == nullptr)
                others.push_back(rowOf(w, nullptr));
        }
        std::sort(others.begin(), others.end(), [](const Row& a, const Row& b) {
            return GermanCollation::less(a.displayName, b.displayName);
        });
        out.insert(out.end(), others.begin(), others.end());
    } else if (filter != kRecommended) {
        // A group filter keeps only the recommended rows of that group. With entries A in "Lauf"
        // and B in "Wurf", the filter "Lauf" lists only A.
        std::erase_if(out, [&](const Row& r) { return r.group != filter; });
    }
    return out;
}

std::vector<TAbstractTemplateWrapper*> TTemplateSelection::selected() const {
    std::vector<TAbstractTemplateWrapper*> out;
    if (kind_ == Kind::Discipline) {
        for (auto* d : ageClass_.selectedDisciplines())
            out.push_back(d);
    } else {
        for (auto* e : ageClass_.selectedResEvals())
            out.push_back(e);
    }
    return out;
}

bool TTemplateSelection::select(TAbstractTemplateWrapper* wrapper) {
    if (wrapper == nullptr)
        return false;
    // Choosing a template that is chosen already changes nothing and returns false.
    const auto now = selected();
    if (std::find(now.begin(), now.end(), wrapper) != now.end())
        return false;
    if (kind_ == Kind::Discipline) {
        // The cast rejects a file of the other kind, so an evaluation file is never added as a
        // discipline.
        auto* d = dynamic_cast<TDisciplineTemplateWrapper*>(wrapper);
        if (d == nullptr)
            return false;
        ageClass_.addSelectedDiscipline(d);
    } else {
        auto* e = dynamic_cast<TResEvalTemplateWrapper*>(wrapper);
        if (e == nullptr)
            return false;
        ageClass_.addSelectedResEval(e);
    }
    return true;
}

// Clears the choice and adds the templates back one by one through select(), so duplicates and
// files of the wrong kind are dropped.
void TTemplateSelection::setSelection(const std::vector<TAbstractTemplateWrapper*>& wrappers) {
    if (kind_ == Kind::Discipline)
        ageClass_.clearSelectedDisciplines();
    else
        ageClass_.clearSelectedResEvals();
    for (TAbstractTemplateWrapper* w : wrappers)
        select(w);
}

// Positions index selected(). With [X, Y, Z] and positions {1}, the choice is rebuilt as [X, Z],
// keeping the order.
void TTemplateSelection::deselect(std::vector<int> positions) {
    std::vector<TAbstractTemplateWrapper*> keep;
    const auto now = selected();
    for (int i = 0; i < int(now.size()); ++i) {
        if (std::find(positions.begin(), positions.end(), i) == positions.end())
            keep.push_back(now[size_t(i)]);
    }
    setSelection(keep);
}

void TTemplateSelection::selectDefaults() {
    if (kind_ != Kind::ResultEvaluation)
        return;
    for (const auto& e : ageClass_.getResEvals().entries()) {
        if (e->defaultSelect())
            select(wrapperFor(*e));
    }
}

QStringList TTemplateSelection::missingEntries() const {
    QStringList out;
    for (const CTT_AbstractTemplateType* e : entries()) {
        // Names are listed once, even when several entries name the same template.
        if (wrapperFor(*e) == nullptr && !out.contains(e->templateName()))
            out << e->templateName();
    }
    return out;
}

TTemplateSelection::Check TTemplateSelection::check() const {
    Check out;
    const QString from = origin();
    // The section's own constraints come first, then those of each chosen entry in selection
    // order.
    addOutcomes(section().constraints(), from, out);
    for (TAbstractTemplateWrapper* w : selected()) {
        if (const CTT_AbstractTemplateType* e = entryFor(*w))
            addOutcomes(e->constraints(), from, out);
        else
            out.messages.push_back(TNotRecommendedTemplateWrapperWarning(from, w->displayName()));
    }
    for (const QString& missing : missingEntries())
        out.messages.push_back(TTemplateNotListedWarning(from, missing));
    return out;
}

}  // namespace plj::client::wizard
