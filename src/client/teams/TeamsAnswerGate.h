#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/TBatchResponse.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/teams/TeamsFaults.h"
#include "client/teams/TeamsWarnings.h"

namespace plj::client {

// What the team, club and squad windows do with every answer before acting on its kind: a lost
// connection is shown, a load overtaken by a newer one is dropped, and a fault is answered from
// the window's warning table (ask, then retry with the force bit) or shown with the caption of
// the request's kind. Only a successful answer comes back to the window.
template <class Request, class Response>
class TeamsAnswerGate {
public:
    struct Window {
        QWidget* parent = nullptr;
        TCommunicationThread* thread = nullptr;
        const QList<TeamsWarning>* warnings = nullptr;
        QString (*caption)(int kind) = nullptr;
        int loadKind = 0;
        std::function<void()> leaveBusy;
        // The user stopped a batch at one of its questions.
        std::function<void(int kind, int exceptionId)> batchStopped;
        // A fault outside the warning table was shown for a request that changes data.
        std::function<void(int kind)> changeFailed;
        std::function<void()> updateButtons;
    };

    explicit TeamsAnswerGate(Window window) : window_(std::move(window)) {}

    // The answer to act on, or nullptr when it was dealt with here.
    Response* pass(TCommResponse* response, const QString& error, int exceptionId,
                   const QStringList& parameters, quint32 requestId, quint32 latestLoadId) const {
        auto* answer = dynamic_cast<Response*>(response);
        if (answer == nullptr) {
            window_.leaveBusy();
            AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                         window_.parent);
            window_.updateButtons();
            return nullptr;
        }
        const int kind = answer->request.kind;
        if (kind == window_.loadKind && requestId != latestLoadId)
            return nullptr;
        if (error.isEmpty())
            return answer;
        window_.leaveBusy();
        switch (TeamsFaults::handle<Request>(*answer, *window_.warnings, exceptionId,
                                             window_.thread, window_.parent)) {
            case TeamsFaults::Outcome::Answered:
                break;
            case TeamsFaults::Outcome::ChainStopped:
                window_.batchStopped(kind, exceptionId);
                break;
            case TeamsFaults::Outcome::NotInTable:
                AddException(exceptionId, parameters, error,
                             replaceLanguageString(window_.caption(kind)), window_.parent);
                if (kind != window_.loadKind)
                    window_.changeFailed(kind);
                break;
        }
        window_.updateButtons();
        return nullptr;
    }

    // Sends the next request of a batch; false when the batch is done.
    bool continueBatch(Response& answer) const {
        TBatchResponse::Continuation rest = answer.CleanForContinue();
        if (!rest.next)
            return false;
        const TTransactionMode mode = rest.next->transactionMode;
        window_.thread->AddRequest(std::move(rest.next), mode);
        return true;
    }

private:
    Window window_;
};

}  // namespace plj::client
