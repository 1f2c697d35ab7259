/*
 * Decides one warning fault within a chain of requests. Choices already remembered in the chain's
 * TBatchContext answer first; otherwise the user is asked through confirmBatchAsker. A Yes leaves
 * sending the forced retry to the caller, while a No inside a chain sends the chain's next request
 * from here.
 */
#include "client/participants/BatchRequestError.h"

#include "client/backend/TCommunicationThread.h"
#include "client/participants/ConfirmBatchAsker.h"
#include "client/participants/TBatchContext.h"
#include "client/participants/TBatchRequest.h"
#include "client/participants/TBatchResponse.h"
#include "client/shell/Language.h"

namespace plj::client {

TBatchErrorResult handleRequestError(TBatchResponse& response, const QString& question,
                                     const QString& caption, TCommunicationThread* thread,
                                     int expectedExceptionId, int exceptionId, QWidget* parent) {
    if (exceptionId != expectedExceptionId)
        return TBatchErrorResult::NotHandled;

    const bool chained = response.nextRequest() != nullptr;
    TBatchContext* context = response.context().get();
    bool yes = false;
    // A remembered Yes is checked before a remembered No, so if both were stored for one id, Yes
    // wins.
    if (context != nullptr && context->isConfirmed(exceptionId)) {
        yes = true;
    } else if (context != nullptr && context->isDeclined(exceptionId)) {
        yes = false;
    } else {
        const TConfirmBatchAnswer answer = confirmBatchAsker().ask(
            parent, replaceLanguageString(caption), replaceLanguageString(question), chained);
        if (answer.choice == TConfirmBatchAnswer::Cancel)
            return TBatchErrorResult::Stopped;
        yes = answer.choice == TConfirmBatchAnswer::Yes;
        // "Apply to all" is stored only within a chain that has a context; otherwise the next
        // fault with this id asks again.
        if (chained && answer.applyToAll && context != nullptr) {
            if (yes)
                context->setConfirmed(exceptionId);
            else
                context->setDeclined(exceptionId);
        }
    }
    if (yes)
        return TBatchErrorResult::Confirmed;
    // A No with nothing left in the chain ends it as Stopped.
    if (!chained)
        return TBatchErrorResult::Stopped;
    TBatchResponse::Continuation rest = response.CleanForContinue();
    // The mode is read before rest.next is moved, so the unspecified order of argument evaluation
    // cannot matter.
    const TTransactionMode mode = rest.next->transactionMode;
    if (thread != nullptr)
        thread->AddRequest(std::move(rest.next), mode);
    return TBatchErrorResult::Skipped;
}

}  // namespace plj::client
