#pragma once

#include "client/shell/TPLJForm.h"
#include "client/wizard/IUnmappedParameterWarning.h"

class QPushButton;
class QTreeWidget;

namespace plj::client::wizard {

// "Warnung: Einige Veranstaltungsparameter konnten nicht zugeordnet werden": the global
// parameters made on the fly while the event was created, with the template they were made
// for, their name and value. "Wizard beenden und Veranstaltungsparameter öffnen" ends the
// wizard and opens the global parameter window; afterwards it reads "Veranstaltungsparameter
// öffnen".
class TUnmappedParameterWarningForm final : public TPLJForm, public IUnmappedParameterWarning {
    Q_OBJECT
public:
    explicit TUnmappedParameterWarningForm(QWidget* parent = nullptr);

    void reloadData() override {}
    void showReplacedParameters(const std::vector<templates::TReplacedParameter>& list,
                                std::function<void()> endWizard) override;

    // The button's action.
    void openParameters();

    QTreeWidget* ListView1;
    QPushButton* Button1;

private:
    std::function<void()> endWizard_;
};

}  // namespace plj::client::wizard
