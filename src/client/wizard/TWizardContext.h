#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "client/templates/creation/TCompCreationSettings.h"

class QWidget;

namespace plj::client::wizard {

class TCompSetupWizardModel;
class TWarningManager;

// What the pages of one wizard share: the model, the warning manager, the window to ask
// questions over, the values the pages gathered for the creation, and the wizard's own
// steps that a page may trigger.
class TWizardContext {
public:
    TWizardContext(std::shared_ptr<TCompSetupWizardModel> m, TWarningManager& w)
        : modelOwner(std::move(m)), model(*modelOwner), warnings(w) {}

    // A creation running on a worker keeps the model (types and templates) alive with it.
    std::shared_ptr<TCompSetupWizardModel> modelOwner;
    TCompSetupWizardModel& model;
    TWarningManager& warnings;
    QWidget* window = nullptr;

    // Gathered page by page: name, date, descriptive fields (type page and data page), fees
    // (age class page).
    templates::TCompCreationSettings settings;
    // The documentation to join and where to (documentation page); empty: none.
    QStringList documentation;
    QString documentationFile;
    // The event made by this run; 0 while none.
    int createdId = 0;

    // Set by the wizard: rebuild the pages after the age class page for the ticked classes;
    // move on to the next page (after an action that finished later); block or release the
    // wizard while a creation runs.
    std::function<void()> rebuildSelectionPages;
    std::function<void()> advance;
    std::function<void(bool)> setBusy;
    // End the wizard as completed; put a new event name into the name fields.
    std::function<void()> complete;
    std::function<void(const QString&)> rename;

    // Shows an error in the error dialog with the window as its source.
    void report(const QString& caption, const QString& message, int exceptionId = 0,
                const QStringList& parameters = {}) const;
};

}  // namespace plj::client::wizard
