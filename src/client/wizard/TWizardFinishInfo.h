#pragma once

#include "client/wizard/TCompCreationOutcome.h"
#include "client/wizard/TWizardPageInfo.h"

class QLabel;
class QPlainTextEdit;

namespace plj::client::wizard {

class TCompCreationManager;

// The two closing pages. "Abschluss" sums up what will be created; its "Veranstaltung
// anlegen" starts the creation (one transaction) and, once the event exists, the wizard
// moves on to "Veranstaltung angelegt": "Die Veranstaltung wurde erfolgreich angelegt." and
// the next steps; its "Veranstaltung öffnen" ends the wizard.
class TWizardFinishInfo final : public TWizardPageInfo {
public:
    enum class Mode { Summary, Created };

    TWizardFinishInfo(TWizardContext& context, Mode mode, TCompCreationManager* creation);

    void onActivatePage() override;
    TNext NextButtonClick() override;
    bool isBackButtonEnabled() const override { return mode_ == Mode::Summary; }
    QString nextCaption() const override;
    QString closeQuestion() const override;

    // What the event will hold, as the summary shows it.
    QString summaryText() const;
    // The next steps after creating an event (also shown by the help window).
    static QString nextStepsText();

    // The creation ended (on the user-interface thread).
    void creationFinished(const TCompCreationOutcome& outcome);

    QLabel* TextLabel;
    QPlainTextEdit* Memo;

private:
    Mode mode_;
    TCompCreationManager* creation_;
};

}  // namespace plj::client::wizard
