/*
 * Sets up the evaluation page of one age class: a shared template page on a fresh evaluation tab.
 */
#include "client/wizard/TResultEvalPageInfo.h"

#include "client/shell/TLanguageForm.h"
#include "client/wizard/TResultEvaluationTab.h"

namespace plj::client::wizard {

namespace {

TResultEvaluationTab* newTab() {
    // The tab's labels are replaced for the current language before the base constructor hands the
    // tab to the page.
    auto* tab = new TResultEvaluationTab;
    TLanguageForm::replaceComponentLables(tab);
    return tab;
}

}  // namespace

TResultEvalPageInfo::TResultEvalPageInfo(TWizardContext& context,
                                         templates::CTT_AgeClassType& ageClass)
    : TTemplatePageInfo(context, TTemplateSelection::Kind::ResultEvaluation, ageClass, newTab()) {}

}  // namespace plj::client::wizard
