/*
 * Adds the copy feature to the template page of one age class. onInitPage shows and presets the
 * copy box from the chosen type's options, once per page. When the box is visible and ticked,
 * NextButtonClick writes this page's discipline selection to each ticked age class that follows
 * this one in the type's order.
 */
#include "client/wizard/TDisciplinePageInfo.h"

#include <QCheckBox>

#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/TLanguageForm.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TDiscTab.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

using templates::CTT_AgeClassType;

namespace {

// Placeholders in the tab's labels are replaced before the tab is handed to the page.
TDiscTab* newTab() {
    auto* tab = new TDiscTab;
    TLanguageForm::replaceComponentLables(tab);
    return tab;
}

}  // namespace

// Delegates so that one tab pointer reaches both the base class and discTab_.
TDisciplinePageInfo::TDisciplinePageInfo(TWizardContext& context, CTT_AgeClassType& ageClass)
    : TDisciplinePageInfo(context, ageClass, newTab()) {}

TDisciplinePageInfo::TDisciplinePageInfo(TWizardContext& context, CTT_AgeClassType& ageClass,
                                         TDiscTab* tab)
    : TTemplatePageInfo(context, TTemplateSelection::Kind::Discipline, ageClass, tab),
      discTab_(tab) {}

void TDisciplinePageInfo::onInitPage() {
    TTemplatePageInfo::onInitPage();
    // The base class set-up runs on every call; the copy box is set up only once, so the user's
    // choice survives going back.
    if (copyInitialised_)
        return;
    copyInitialised_ = true;
    templates::TCompetitionType* type = context_.model.chosenType();
    const bool offered = type != nullptr && type->getOptions().enableCopyDiscFeature;
    discTab_->CopyDiscCheckBox->setVisible(offered);
    // Because of the && short-circuit, type is dereferenced only when offered is true.
    discTab_->CopyDiscCheckBox->setChecked(offered && type->getOptions().copyDiscFeatureDefault);
}

TWizardPageInfo::TNext TDisciplinePageInfo::NextButtonClick() {
    // isHidden is checked so that a ticked box the type does not offer copies nothing.
    if (!discTab_->CopyDiscCheckBox->isHidden() && discTab_->CopyDiscCheckBox->isChecked())
        copyToFollowingAgeClasses();
    return TNext::Advance;
}

void TDisciplinePageInfo::copyToFollowingAgeClasses() {
    templates::TCompetitionType* type = context_.model.chosenType();
    if (type == nullptr)
        return;
    const std::vector<templates::TAbstractTemplateWrapper*> chosen = selection().selected();
    bool after = false;
    for (CTT_AgeClassType* target : type->getSelectedAgeClasses()) {
        // after becomes true on reaching this page's own age class, and earlier age classes are
        // skipped. For example, with A, B and C ticked, the page for B copies only to C.
        if (target == &ageClass()) {
            after = true;
            continue;
        }
        if (!after)
            continue;
        TTemplateSelection other(TTemplateSelection::Kind::Discipline, *target,
                                 context_.model.catalog());
        // An age class that already has disciplines is overwritten only if the user agrees.
        // Answering no leaves it as it is and goes on with the next one.
        if (!other.selected().empty()) {
            const QString question =
                replaceLanguageString(
                    QStringLiteral("Für %lcAgeClass_nom_dart_lower% %lcAgeClass% %1 sind schon "
                                   "Disziplinen ausgewählt. Sollen diese überschrieben werden?"))
                    .arg(target->Name);
            if (!prompter().askYesNo(context_.window, QStringLiteral("Disziplinen übernehmen"),
                                     question)) {
                continue;
            }
        }
        // Every target receives the same wrappers, which were read from this page once before the
        // loop.
        other.setSelection(chosen);
    }
}

}  // namespace plj::client::wizard
