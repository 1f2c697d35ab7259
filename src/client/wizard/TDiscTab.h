#pragma once

#include "client/wizard/TTemplateTab.h"

class QCheckBox;

namespace plj::client::wizard {

// The discipline tab of one age class, with "Gewählte Disziplinen auch für alle weiteren
// %lcAgeClass_pl% übernehmen" when the competition type offers copying.
class TDiscTab final : public TTemplateTab {
    Q_OBJECT
public:
    explicit TDiscTab(QWidget* parent = nullptr);

    QCheckBox* CopyDiscCheckBox;
};

}  // namespace plj::client::wizard
