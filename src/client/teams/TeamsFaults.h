/*
 * Resolves a failed request's fault against a window's warning table. Rows of the request's kind
 * are tried in table order. Batch rows go through handleRequestError, and other rows must match
 * the fault's exceptionId and ask a yes/no question. A confirmed answer rebuilds the request from
 * the failed one's data with the row's bit set, moves the failed answer's remaining batch context
 * and next request onto it, and queues it. NotInTable tells the caller that no row of the kind
 * matched.
 */
#pragma once

#include <memory>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/BatchRequestError.h"
#include "client/participants/TBatchResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/teams/TeamsWarnings.h"

namespace plj::client {

// Answers the warning faults of the team, club and squad windows from their tables: asks, and
// on Yes sends the failed request again with the table's bit added to its flags. A forced
// retry is built like the failed request, so it keeps its kind's transaction mode.
class TeamsFaults {
public:
    // Answered covers a retry, a declined question and a skipped batch step. ChainStopped means
    // the user stopped the batch, and NotInTable that no row applied.
    enum class Outcome { Answered, ChainStopped, NotInTable };

    template <class Request, class Response>
    static Outcome handle(Response& answer, const QList<TeamsWarning>& table, int exceptionId,
                          TCommunicationThread* thread, QWidget* parent) {
        for (const TeamsWarning& row : TeamsWarnings::forKind(table, answer.request.kind)) {
            if (row.batch) {
                switch (handleRequestError(answer, row.question, row.caption, thread,
                                           row.exceptionId, exceptionId, parent)) {
                    // A batch row that does not recognise the fault passes on to the next row.
                    // Every other case returns, so a batch row never reaches the exceptionId test
                    // below.
                    case TBatchErrorResult::NotHandled:
                        continue;
                    case TBatchErrorResult::Confirmed: {
                        auto data = answer.request;
                        // The bit is ORed in, so force bits set by earlier retries stay set.
                        data.forceFlags |= row.bit;
                        auto request = std::make_unique<Request>(data);
                        // Moves the rest of the failed chain onto the retry, so the batch resumes
                        // after the forced request.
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
            // Only the first non-batch row with the fault's exceptionId is used; the others are
            // never reached.
            if (row.exceptionId != exceptionId)
                continue;
            // On No the fault still counts as answered, without a retry, so the caller shows no
            // further message.
            if (prompter().askYesNo(parent, replaceLanguageString(row.caption),
                                    replaceLanguageString(row.question))) {
                auto data = answer.request;
                data.forceFlags |= row.bit;
                auto request = std::make_unique<Request>(data);
                TBatchResponse::Continuation rest = answer.CleanForContinue();
                request->setContext(std::move(rest.context));
                request->setNextRequest(std::move(rest.next));
                send(thread, std::move(request));
            }
            return Outcome::Answered;
        }
        return Outcome::NotInTable;
    }

private:
    template <class Request>
    static void send(TCommunicationThread* thread, std::unique_ptr<Request> request) {
        // The mode is read before the move, because request is empty afterwards.
        const TTransactionMode mode = request->transactionMode;
        thread->AddRequest(std::move(request), mode);
    }
};

}  // namespace plj::client
