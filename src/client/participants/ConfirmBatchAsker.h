#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace plj::client {

// The question of a forced retry within a chain of requests, as the user answers it.
struct TConfirmBatchAnswer {
    enum Choice { Yes, No, Cancel };
    Choice choice = Cancel;
    // "Auswahl für alle übernehmen" was ticked (only possible within a chain).
    bool applyToAll = false;
};

// Who answers the questions of the confirmation batches: TConfirmBatchForm shown modally,
// unless a test installed a scripted answerer.
class ConfirmBatchAsker {
public:
    virtual ~ConfirmBatchAsker();
    // chained: more requests follow in the chain (the check box shows, "Abbrechen" is enabled).
    // The question is already localised.
    virtual TConfirmBatchAnswer ask(QWidget* parent, const QString& caption,
                                    const QString& question, bool chained) = 0;
};

ConfirmBatchAsker& confirmBatchAsker();
// Installs asker (nullptr: back to the window) and returns the previous one.
std::unique_ptr<ConfirmBatchAsker> setConfirmBatchAsker(std::unique_ptr<ConfirmBatchAsker> asker);

}  // namespace plj::client
