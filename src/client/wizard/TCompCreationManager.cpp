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
    TWizardCreationRequest(TCompetitionType* t, TCompCreationSettings s, QStringList docs,
                           QString target, std::shared_ptr<const void> keep)
        : TCompCreationRequest(t, std::move(s)),
          documentation(std::move(docs)),
          documentationFile(std::move(target)),
          owner(std::move(keep)) {}
    QStringList documentation;
    QString documentationFile;
    // Keeps the type and its templates alive while the worker uses them, even when the
    // wizard goes away meanwhile.
    std::shared_ptr<const void> owner;
};

struct TWizardCreationResponse : TCompCreationResponse {
    // The joined documentation, written but not yet in place; dropping it discards it.
    std::unique_ptr<QSaveFile> documentation;
};

std::unique_ptr<QSaveFile> writeDocumentation(const QString& target, const QByteArray& pdf) {
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly) || file->write(pdf) != pdf.size()) {
        throw ETemplateError(QStringLiteral("Die Dokumentation kann nicht nach %1 geschrieben "
                                            "werden: %2")
                                 .arg(target, file->errorString()));
    }
    // Committed (or discarded) on the user-interface thread once the transaction ended.
    file->moveToThread(QCoreApplication::instance()->thread());
    return file;
}

void runCreation(ws::HttpTransport* httprio, const TCommRequest* request,
                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    auto* answer = new TWizardCreationResponse;
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const auto& req = dynamic_cast<const TWizardCreationRequest&>(*request);
    TCompCreationCommand::create(httprio, req, *answer);
    if (!req.documentation.isEmpty() && !req.documentationFile.isEmpty()) {
        const QByteArray pdf = TDocumentationMerger::merge(
            req.documentation, TCompetitionUrlHolder::instance().getFullUrl(TOS));
        answer->documentation = writeDocumentation(req.documentationFile, pdf);
    }
}

}  // namespace

TCompCreationManager::TCompCreationManager(QObject* parent)
    : QObject(parent), comm_(new TCommunicationThread(this)) {
    comm_->setObjectName(QStringLiteral("CommunicationThread1"));
    comm_->setCommandCallback(&runCreation);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        running_ = false;
        TCompCreationOutcome outcome;
        auto* answer = dynamic_cast<TWizardCreationResponse*>(response.get());
        if (error.isEmpty() && answer != nullptr) {
            outcome.succeeded = true;
            outcome.eventId = answer->result.eventId;
            outcome.replacedParameters = answer->result.replacedParameters;
            outcome.warnings = answer->result.warnings;
            if (answer->documentation && !answer->documentation->commit()) {
                outcome.documentationError =
                    QStringLiteral("Die Dokumentation konnte nicht gespeichert werden: %1 (%2)")
                        .arg(answer->documentation->fileName(),
                             answer->documentation->errorString());
            }
        } else {
            outcome.error =
                error.isEmpty() ? QStringLiteral("Error creating new competition") : error;
            outcome.exceptionId = exceptionId;
            outcome.parameters = parameters;
        }
        if (onFinished_)
            onFinished_(outcome);
    });
}

TCompCreationManager::~TCompCreationManager() = default;

bool TCompCreationManager::createCompetition(TCompetitionType& type, TCompCreationSettings settings,
                                             const QStringList& documentation,
                                             const QString& documentationFile,
                                             std::shared_ptr<const void> owner) {
    if (running_)
        return false;
    running_ = comm_->AddRequest(std::make_unique<TWizardCreationRequest>(
                                     &type, std::move(settings), documentation, documentationFile,
                                     std::move(owner)),
                                 tm_readwrite) != 0;
    return running_;
}

}  // namespace plj::client::wizard
