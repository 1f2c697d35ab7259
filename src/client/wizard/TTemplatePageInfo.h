#pragma once

#include <QSet>
#include <memory>

#include "client/wizard/TTemplateSelection.h"
#include "client/wizard/TWizardPageInfo.h"

namespace plj::client::wizard {

class TTemplateTab;

// A discipline or evaluation tab of one ticked age class: the template files listed by the
// filter, a double-click chooses one, the remove button drops marked choices; constraints
// and recommendations are checked on every change.
class TTemplatePageInfo : public TWizardPageInfo {
public:
    TTemplatePageInfo(TWizardContext& context, TTemplateSelection::Kind kind,
                      templates::CTT_AgeClassType& ageClass, TTemplateTab* tab);
    ~TTemplatePageInfo() override;

    QString getWarningOrigin() const override { return selection_.origin(); }
    void onInitPage() override;
    void onActivatePage() override;

    templates::CTT_AgeClassType& ageClass() const { return selection_.ageClass(); }
    TTemplateSelection& selection() { return selection_; }
    TTemplateTab* tab() const { return tab_; }

    // Chooses the listed template of that display name (the filter "Alle Vorlagen" lists
    // every file); false when none is listed or it is chosen already.
    bool choose(const QString& displayName);
    // Removes the marked chosen templates.
    void removeMarked();
    // Shows the rows of the filter and the chosen templates.
    void refresh();

protected:
    std::vector<TWizardMessage> pageMessages() override;

private:
    void chooseRow(int row);

    TTemplateSelection selection_;
    TTemplateTab* tab_;
    std::vector<TTemplateSelection::Row> rows_;
    bool initialised_ = false;
    // Constraint evaluation errors told already, so that each is told once.
    QSet<QString> toldErrors_;
};

}  // namespace plj::client::wizard
