#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "client/wizard/TWizardPageInfo.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plj::client::templates {
class CTT_AgeClassType;
class TCompetitionType;
}  // namespace plj::client::templates

namespace plj::client::wizard {

// "%lcAgeClass_pl%": the age classes of the competition type (and ones the user adds) to
// tick, and the start fees per team and per athlete.
class TAgeClassesPageInfo final : public TWizardPageInfo {
public:
    explicit TAgeClassesPageInfo(TWizardContext& context);

    void onInitPage() override;
    TNext NextButtonClick() override;

    void reset();

    // Adds an age class by name as the menu entry does (asking for the name when none is
    // given); false when the name is empty or taken.
    bool addAgeClass(const QString& name = QString());
    // Ticks (or unticks) the age class of that name; false when there is none.
    bool tick(const QString& name, bool on = true);
    std::vector<templates::CTT_AgeClassType*> tickedAgeClasses() const;

    QListWidget* AgeClassListView;
    QGroupBox* StartFeeBox;
    QLineEdit* StartFeeEdit;
    QLineEdit* StartFeeAthEdit;
    QAction* AddAgeClassAction;
    QPushButton* AddAgeClassButton;

protected:
    QStringList inputErrors() const override;
    std::vector<TWizardMessage> pageMessages() override;

private:
    void appendRow(templates::CTT_AgeClassType* ageClass, bool ticked);

    templates::TCompetitionType* builtFor_ = nullptr;
    // Constraint evaluation errors told already, so that each is told once.
    QSet<QString> toldErrors_;
};

}  // namespace plj::client::wizard
