#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/model/CTT_Disciplines.h"
#include "client/templates/model/CTT_ResultEvaluations.h"
#include "client/templates/model/CTT_ResultPresentationsType.h"
#include "client/templates/model/TAbstractTemplateSelectionState.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {
class XmlDocument;
}

namespace plj::client::templates {

class TDisciplineTemplateWrapper;
class TResEvalTemplateWrapper;

// An age class of a competition type (an "AgeClass" entry, or one the user added by name)
// with what the wizard chose for it. It owns an evaluator whose "current(AgeClass)" is this
// age class, and reads the sections "Disciplines", "ResultEvaluation" and
// "ResultPresentations" through its own conditional view of the type document, so
// expressions and switches there see this age class and its current selection.
//
// Readable by template paths:
//   Name, ExternalCompetitionSystemId, YoungerAge, OlderAge              (texts)
//   AgeClassID, Barcode, MinTeamMembers, MaxTeamMembers, MinMembersPerGender,
//   MaleMembersLessThan, FemaleMembersLessThan                          (whole numbers)
//   SelectedDisciplines, Disciplines (the same list), SelectedNonTeamDisciplines,
//   SelectedResEvals                                                    (lists of templates)
//   SelectedDisciplinesCount, SelectedNonTeamDisciplinesCount, SelectedResEvalsCount
//   BillingPricePerTeam (a floating-point number, not usable in paths)
// Example: "$(#current(AgeClass)/SelectedDisciplines[0]/Name)".
class CTT_AgeClassType final : public ws::AgeClassType, public TPublishedObject {
public:
    // An "AgeClass" entry (read from the plain document).
    CTT_AgeClassType(const IXMLNodePtr& entry, std::shared_ptr<ws::XmlDocument> document);
    // An age class the user added: only a name; numbers as for missing values.
    CTT_AgeClassType(const QString& name, std::shared_ptr<ws::XmlDocument> document);
    ~CTT_AgeClassType() override;
    CTT_AgeClassType(const CTT_AgeClassType&) = delete;
    CTT_AgeClassType& operator=(const CTT_AgeClassType&) = delete;

    // A copy with the same values and selections and an evaluator of its own.
    std::unique_ptr<CTT_AgeClassType> copy() const;

    bool operator==(const CTT_AgeClassType& other) const { return Name == other.Name; }

    QString YoungerAge = QStringLiteral("12");
    QString OlderAge = QStringLiteral("13");

    const TXMLEvaluator& evaluator() const { return *evaluator_; }
    // The conditional view of the whole type document for this age class.
    const IXMLNodePtr& view() const { return view_; }

    // The sections as this age class sees them; read on first use (errors propagate).
    const CTT_Disciplines& getDisciplines();
    const CTT_ResultEvaluations& getResEvals();
    const CTT_ResultPresentationsType& getResultPresentations();
    void reloadDisciplines() { disciplines_.reset(); }
    void reloadResEvals() { resEvals_.reset(); }
    void reloadResultPresentations() { presentations_.reset(); }

    void addSelectedDiscipline(TDisciplineTemplateWrapper* wrapper);
    void clearSelectedDisciplines();
    void addSelectedResEval(TResEvalTemplateWrapper* wrapper);
    void clearSelectedResEvals();
    const std::vector<TDisciplineTemplateWrapper*>& selectedDisciplines() const {
        return selectedDisciplines_;
    }
    const std::vector<TResEvalTemplateWrapper*>& selectedResEvals() const {
        return selectedResEvals_;
    }
    const TAbstractTemplateSelectionState& disciplineSelection() const {
        return disciplineSelection_;
    }
    const TAbstractTemplateSelectionState& resEvalSelection() const { return resEvalSelection_; }

    // The entry of this age class's sections that refers to the wrapper's file, or null.
    const CTT_DisciplineType* getCTTDisc(const TDisciplineTemplateWrapper& wrapper);
    const CTT_ResultEvaluationType* getCTTResEval(const TResEvalTemplateWrapper& wrapper);

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    void bind();
    IXMLNodePtr section(const char* name) const;

    std::shared_ptr<ws::XmlDocument> document_;
    // Declared before everything that refers to it, so it is destroyed last.
    std::unique_ptr<TXMLEvaluator> evaluator_;
    IXMLNodePtr view_;
    std::unique_ptr<CTT_Disciplines> disciplines_;
    std::unique_ptr<CTT_ResultEvaluations> resEvals_;
    std::unique_ptr<CTT_ResultPresentationsType> presentations_;
    std::vector<TDisciplineTemplateWrapper*> selectedDisciplines_;
    std::vector<TResEvalTemplateWrapper*> selectedResEvals_;
    TAbstractTemplateSelectionState disciplineSelection_;
    TAbstractTemplateSelectionState resEvalSelection_;
};

}  // namespace plj::client::templates
