#pragma once

#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "client/templates/creation/TCompCreationSettings.h"
#include "client/wizard/TCompCreationOutcome.h"

namespace plj::client {
class TCommunicationThread;
}
namespace plj::client::templates {
class TCompetitionType;
}

namespace plj::client::wizard {

// Creates an event from the wizard's choices on its own command thread, all in one
// read-write transaction: the event, its fee and descriptive fields, the age classes with
// their disciplines, evaluations and presentations. Any failure rolls everything back.
//
// The documentation is joined first, by a request without a transaction (the server's PDF
// tool may take a while, and an open writing transaction blocks every other writer), and
// written to a temporary file beside its place; it is moved into place only once the server
// committed the event. When joining fails, nothing is created; a failed creation leaves an
// existing file as it was.
class TCompCreationManager : public QObject {
    Q_OBJECT
public:
    using Finished = std::function<void(const TCompCreationOutcome&)>;

    explicit TCompCreationManager(QObject* parent = nullptr);
    ~TCompCreationManager() override;

    // Starts the creation; false (and nothing starts) while one is running. The type with
    // its choices must stay unchanged until the answer arrives; owner (whatever owns the
    // type and its templates) is kept alive by the request until the worker is done with it.
    // documentation lists the PDFs to join in order; documentationFile is where the result
    // goes (nothing is written when either is empty).
    bool createCompetition(templates::TCompetitionType& type,
                           templates::TCompCreationSettings settings,
                           const QStringList& documentation, const QString& documentationFile,
                           std::shared_ptr<const void> owner = nullptr);
    bool isRunning() const { return running_; }

    // Called on the user-interface thread once the creation ended.
    void setOnFinished(Finished handler) { onFinished_ = std::move(handler); }

private:
    // The creation waiting for the documentation.
    struct Pending {
        templates::TCompetitionType* type = nullptr;
        templates::TCompCreationSettings settings;
        std::shared_ptr<const void> owner;
    };

    void startCreation();
    void finish(const TCompCreationOutcome& outcome);

    TCommunicationThread* comm_;
    Finished onFinished_;
    bool running_ = false;
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<QSaveFile> documentation_;
};

}  // namespace plj::client::wizard
