/*
 * Runs one session lookup on its own TCommunicationThread. start packs the session id and the
 * three keys of a context id into a TImportRequest. The command callback turns that request into a
 * getSessionInformation call against the URL from TCompetitionUrlHolder and fills a
 * TImportResponse. The finished callback then copies the outcome into an Answer for the handler
 * set with setOnFinished. running_ stays true from an accepted request until that finished
 * callback runs.
 */
#include "client/wizard/TWizardSessionImport.h"

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/UiRetrievalPortType.h"

namespace plj::client::wizard {

namespace {

struct TImportRequest : TCommRequest {
    QString sessionId;
    QStringList keys;
};

struct TImportResponse : TCommResponse {
    std::vector<ws::SessionInformationsType> items;
};

}  // namespace

TWizardSessionImport::TWizardSessionImport(QObject* parent)
    : QObject(parent), comm_(new TCommunicationThread(this)) {
    comm_->setCommandCallback([](ws::HttpTransport* httprio, const TCommRequest* request,
                                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
        // The response object is installed before anything else, so the finished callback always
        // receives a TImportResponse, with no items when no thread was given.
        auto* answer = new TImportResponse;
        response.reset(answer);
        if (curThread == nullptr)
            return;
        const auto& req = static_cast<const TImportRequest&>(*request);
        const auto uir = ws::GetUiRetrievalPortType(
            false, TCompetitionUrlHolder::instance().getFullUrl(UIR), httprio);
        ws::TKeys keys(req.keys.cbegin(), req.keys.cend());
        answer->items = uir->getSessionInformation(req.sessionId, keys, true);
    });
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        running_ = false;
        Answer answer;
        answer.error = error;
        answer.exceptionId = exceptionId;
        answer.parameters = parameters;
        // Items are copied only when the response has the expected type and no error was reported;
        // otherwise the Answer carries just the error text, exception id and parameters.
        if (const auto* r = dynamic_cast<const TImportResponse*>(response.get());
            r != nullptr && error.isEmpty()) {
            answer.items = r->items;
        }
        if (onFinished_)
            onFinished_(answer);
    });
}

// For context id "c7" the keys are "c7_name", "c7_date" and "c7_competition-type-xml".
QStringList TWizardSessionImport::keysFor(const QString& contextId) {
    return {contextId + QStringLiteral("_name"), contextId + QStringLiteral("_date"),
            contextId + QStringLiteral("_competition-type-xml")};
}

void TWizardSessionImport::start(const QString& sessionId, const QString& contextId) {
    auto request = std::make_unique<TImportRequest>();
    request->sessionId = sessionId;
    request->keys = keysFor(contextId);
    // running_ records whether AddRequest accepted the request (non-zero result); the finished
    // callback clears it again.
    running_ = comm_->AddRequest(std::move(request), tm_None) != 0;
}

}  // namespace plj::client::wizard
