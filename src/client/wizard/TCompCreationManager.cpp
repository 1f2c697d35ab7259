/*
 * Runs the creation of an event on a communication worker thread, optionally preceded by joining
 * documentation into one PDF file. createCompetition stores the request in pending_ and either
 * queues the creation directly or first queues a documentation request. A single worker callback
 * builds the answer for either kind, and the finished handler chains a documentation answer into
 * startCreation and a creation answer into finish. The joined file stays uncommitted in
 * documentation_ and is committed only once the event exists, otherwise dropped. running_ refuses
 * a second creation until finish or a failed queueing clears it.
 */
#include "client/wizard/TCompCreationManager.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <memory>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/templates/creation/TCompCreationCommand.h"
#include "client/templates/creation/TCompCreationRequest.h"
#include "client/templates/creation/TCompCreationResponse.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/wizard/TDocumentationMerger.h"

namespace plj::client::wizard {

using namespace plj::client::templates;

namespace {

struct TWizardCreationRequest : TCompCreationRequest {
    TWizardCreationRequest(TCompetitionType* t, TCompCreationSettings s,
                           std::shared_ptr<const void> keep)
        : TCompCreationRequest(t, std::move(s)), owner(std::move(keep)) {}
    // Keeps the type and its templates alive while the worker uses them, even when the
    // wizard goes away meanwhile.
    std::shared_ptr<const void> owner;
};

struct TWizardCreationResponse : TCompCreationResponse {};

// Joining the documentation: its own request without a transaction, before the creation.
struct TDocumentationRequest : TCommRequest {
    QStringList documentation;
    QString documentationFile;
};

struct TDocumentationResponse : TCommResponse {
    // The joined documentation, written but not yet in place; dropping it discards it.
    std::unique_ptr<QSaveFile> documentation;
};

// Throws ETemplateError when the file cannot be opened or fewer bytes than the PDF holds are
// written; the message carries the target and Qt's error text.
std::unique_ptr<QSaveFile> writeDocumentation(const QString& target, const QByteArray& pdf) {
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly) || file->write(pdf) != pdf.size()) {
        throw ETemplateError(QStringLiteral("Die Dokumentation kann nicht nach %1 geschrieben "
                                            "werden: %2")
                                 .arg(target, file->errorString()));
    }
    // Committed (or discarded) on the user-interface thread once the event exists.
    file->moveToThread(QCoreApplication::instance()->thread());
    return file;
}

void runCreation(ws::HttpTransport* httprio, const TCommRequest* request,
                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The request's dynamic type chooses between joining documentation and creating the event, and
    // the response gets the matching type, which the finished handler tells apart the same way.
    if (const auto* docs = dynamic_cast<const TDocumentationRequest*>(request)) {
        auto* answer = new TDocumentationResponse;
        response.reset(answer);
        // The answer of the matching kind is set before this check, so an early return still
        // leaves an empty response of the right type.
        if (curThread == nullptr)
            return;
        const QByteArray pdf = TDocumentationMerger::merge(
            docs->documentation, TCompetitionUrlHolder::instance().getFullUrl(TOS));
        answer->documentation = writeDocumentation(docs->documentationFile, pdf);
        return;
    }
    auto* answer = new TWizardCreationResponse;
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const auto& req = dynamic_cast<const TWizardCreationRequest&>(*request);
    TCompCreationCommand::create(httprio, req, *answer);
}

TCompCreationOutcome failure(const QString& error, int exceptionId, const QStringList& parameters) {
    TCompCreationOutcome outcome;
    outcome.error = error.isEmpty() ? QStringLiteral("Error creating new competition") : error;
    outcome.exceptionId = exceptionId;
    outcome.parameters = parameters;
    return outcome;
}

}  // namespace

TCompCreationManager::TCompCreationManager(QObject* parent)
    : QObject(parent), comm_(new TCommunicationThread(this)) {
    comm_->setObjectName(QStringLiteral("CommunicationThread1"));
    comm_->setCommandCallback(&runCreation);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        // A documentation answer without a file, or any error, ends the run before the event is
        // created; finish then drops pending_.
        if (auto* docs = dynamic_cast<TDocumentationResponse*>(response.get())) {
            if (!error.isEmpty() || !docs->documentation) {
                finish(failure(error, exceptionId, parameters));
                return;
            }
            documentation_ = std::move(docs->documentation);
            startCreation();
            return;
        }
        auto* answer = dynamic_cast<TWizardCreationResponse*>(response.get());
        if (!error.isEmpty() || answer == nullptr) {
            documentation_.reset();  // discarded: an existing file stays as it was
            finish(failure(error, exceptionId, parameters));
            return;
        }
        TCompCreationOutcome outcome;
        outcome.succeeded = true;
        outcome.eventId = answer->result.eventId;
        outcome.replacedParameters = answer->result.replacedParameters;
        outcome.warnings = answer->result.warnings;
        // A failed commit does not undo the created event; it only sets documentationError on an
        // outcome that still counts as succeeded.
        if (documentation_ && !documentation_->commit()) {
            outcome.documentationError =
                QStringLiteral("Die Dokumentation konnte nicht gespeichert werden: %1 (%2)")
                    .arg(documentation_->fileName(), documentation_->errorString());
        }
        documentation_.reset();
        finish(outcome);
    });
}

TCompCreationManager::~TCompCreationManager() = default;

// running_ is cleared before onFinished_ runs, so the callback may already start another creation.
void TCompCreationManager::finish(const TCompCreationOutcome& outcome) {
    running_ = false;
    pending_.reset();
    if (onFinished_)
        onFinished_(outcome);
}

void TCompCreationManager::startCreation() {
    // Takes type, settings and owner out of pending_ and drops it; on the documentation path this
    // runs only after the file was written.
    auto request = std::make_unique<TWizardCreationRequest>(
        pending_->type, std::move(pending_->settings), std::move(pending_->owner));
    pending_.reset();
    // A result of 0 means nothing was queued, so the written file is dropped uncommitted and no
    // finish follows.
    if (comm_->AddRequest(std::move(request), tm_readwrite) == 0) {
        documentation_.reset();
        running_ = false;  // shutting down: nobody waits for an answer any more
    }
}

bool TCompCreationManager::createCompetition(TCompetitionType& type, TCompCreationSettings settings,
                                             const QStringList& documentation,
                                             const QString& documentationFile,
                                             std::shared_ptr<const void> owner) {
    if (running_)
        return false;
    pending_ = std::make_unique<Pending>(Pending{&type, std::move(settings), std::move(owner)});
    running_ = true;
    // With no documentation or no target file the creation is queued at once, and running_ then
    // tells the caller whether queueing worked.
    if (documentation.isEmpty() || documentationFile.isEmpty()) {
        startCreation();
        return running_;
    }
    // The documentation first, outside the transaction: joining it may take long, and a
    // writing transaction must not stay open (and block every other writer) meanwhile.
    auto docs = std::make_unique<TDocumentationRequest>();
    docs->documentation = documentation;
    docs->documentationFile = documentationFile;
    // If queueing fails, pending_ is dropped and false returned without calling onFinished_; the
    // creation itself runs later with tm_readwrite.
    running_ = comm_->AddRequest(std::move(docs), tm_None) != 0;
    if (!running_)
        pending_.reset();
    return running_;
}

}  // namespace plj::client::wizard
