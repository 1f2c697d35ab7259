#pragma once

#include "client/certdocs/TMergeDocSetupForm.h"
#include "client/shell/IEventDocSetup.h"

namespace plj::client {

// The set-up of a document linked to an event (receipts, running orders). It is shown for an
// event through IEventDocSetup, or through the window registry, when it takes the open event.
class TEventDocSetupForm : public TMergeDocSetupForm, public IEventDocSetup {
    Q_OBJECT
public:
    explicit TEventDocSetupForm(const DocSetupKind& kind, QWidget* parent = nullptr);
    ~TEventDocSetupForm() override;

    // IEventDocSetup
    void setEventDocStatusCallback(IEventDocSetup::StatusCallback callback) override;
    void showEventDocSetup(const QString& eventName, int eventId) override;
    void loadEventDocPath(int eventId) override;
    void removeEventDocPath(int eventId) override;

protected:
    void formShown() override;
    void statusReported(int status, const QString& path, const QString& type, int ownerId) override;
    // Before prepare for a showing: a kind's own controls back to their first state.
    virtual void resetChoices() {}

private:
    void prepareFor(const QString& eventName, int eventId);

    IEventDocSetup::StatusCallback eventStatus_;
    bool prepared_ = false;
};

}  // namespace plj::client
