/*
 * Answers a failed athlete request from the warning table. The rows for the request's kind are
 * tried in table order, and the first row that claims the fault decides the outcome. Batch rows
 * (removals) pass the question to handleRequestError, which may answer from the chain's remembered
 * choices. Other rows ask a plain Yes/No through the prompter. On Yes, a new TAthleteRequest is
 * built from the request data copied into the response, carrying the row's force flag, and is
 * queued on the communication thread.
 */
#include "client/participants/AthleteFaults.h"

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteWarnings.h"
#include "client/participants/BatchRequestError.h"
#include "client/participants/TAthleteRequest.h"
#include "client/participants/TAthleteResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"

namespace plj::client {

namespace {

void send(TCommunicationThread* thread, std::unique_ptr<TAthleteRequest> request) {
    // The mode is read before the move because the order in which the call's arguments are
    // evaluated is unspecified, so the pointer could already be empty when the mode is read.
    const TTransactionMode mode = request->transactionMode;
    thread->AddRequest(std::move(request), mode);
}

}  // namespace

AthleteFaults::Outcome AthleteFaults::handle(TAthleteResponse& answer, int exceptionId,
                                             TCommunicationThread* thread, QWidget* parent) {
    const int kind = answer.request.kind;
    for (const AthleteWarning& row : AthleteWarnings::forKind(kind)) {
        if (row.batch) {
            switch (handleRequestError(answer, row.question, AthleteWarnings::kindCaption(kind),
                                       thread, row.exceptionId, exceptionId, parent)) {
                case TBatchErrorResult::NotHandled:
                    // NotHandled means another exception id. The continue also skips the plain
                    // question below, so a batch row is never asked about twice.
                    continue;
                case TBatchErrorResult::Confirmed: {
                    AthleteRequestData forced = answer.request;
                    // The flag is assigned, not added: a removal retry carries exactly this one
                    // flag.
                    forced.forceFlags = row.flag;
                    auto request = std::make_unique<TAthleteRequest>(forced);
                    // Moves the context and the rest of the chain out of the answer into the
                    // retry, so remembered choices and the later requests of the chain go on after
                    // it.
                    TBatchResponse::Continuation rest = answer.CleanForContinue();
                    request->setContext(std::move(rest.context));
                    request->setNextRequest(std::move(rest.next));
                    send(thread, std::move(request));
                    return Outcome::Answered;
                }
                case TBatchErrorResult::Skipped:
                    return Outcome::Answered;
                case TBatchErrorResult::Stopped:
                    return Outcome::ChainStopped;
            }
        }
        if (row.exceptionId != exceptionId)
            continue;
        // The flags add up, so that several warnings of one save are answered in turn.
        if (prompter().askYesNo(parent, replaceLanguageString(AthleteWarnings::questionCaption()),
                                replaceLanguageString(row.question))) {
            AthleteRequestData forced = answer.request;
            forced.forceFlags |= row.flag;
            send(thread, std::make_unique<TAthleteRequest>(forced));
        }
        // Whether or not Yes was given, the fault counts as answered and no later row is tried.
        return Outcome::Answered;
    }
    return Outcome::NotInTable;
}

}  // namespace plj::client
