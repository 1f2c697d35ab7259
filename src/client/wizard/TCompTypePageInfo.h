#pragma once

#include "client/wizard/TWizardPageInfo.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;

namespace plj::client::templates {
class TCompetitionType;
}

namespace plj::client::wizard {

// "Veranstaltungstyp": name and date of the new event, the competition types of the folder
// and "Veranstaltung manuell einrichten und den Wizard beenden", which creates an empty event
// at once and ends the wizard.
class TCompTypePageInfo final : public TWizardPageInfo {
public:
    explicit TCompTypePageInfo(TWizardContext& context);

    void onInitPage() override;
    TNext NextButtonClick() override;
    bool isBackButtonEnabled() const override { return false; }
    QString nextCaption() const override;

    // A new run: the page starts afresh when shown next.
    void reset();
    // Fills in what a browser session handed over.
    void setValues(const QString& name, const QDate& date, templates::TCompetitionType* type);

    QLineEdit* CompNameEdit;
    QDateEdit* CompDatePicker;
    QListWidget* CompTypeListBox;
    QCheckBox* SkipWizardCheckBox;
    QLabel* ExampleLabel;

protected:
    QStringList inputErrors() const override;

private:
    templates::TCompetitionType* selectedType() const;

    bool initialised_ = false;
};

}  // namespace plj::client::wizard
