#pragma once

#include "client/wizard/TTemplatePageInfo.h"

namespace plj::client::wizard {

class TDiscTab;

// The discipline tab of one ticked age class. With the type's copy feature on and its box
// ticked, going on copies the chosen disciplines to the following age classes (asking where
// some are chosen already).
class TDisciplinePageInfo final : public TTemplatePageInfo {
public:
    TDisciplinePageInfo(TWizardContext& context, templates::CTT_AgeClassType& ageClass);

    void onInitPage() override;
    TNext NextButtonClick() override;

    TDiscTab* discTab() const { return discTab_; }

    // Copies the chosen disciplines to the ticked age classes after this one.
    void copyToFollowingAgeClasses();

private:
    TDisciplinePageInfo(TWizardContext& context, templates::CTT_AgeClassType& ageClass,
                        TDiscTab* tab);

    TDiscTab* discTab_;
    bool copyInitialised_ = false;
};

}  // namespace plj::client::wizard
