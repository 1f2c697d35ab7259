#pragma once

#include <QString>

class QWidget;

namespace plj::client {

class TBatchResponse;
class TCommunicationThread;

// What handleRequestError made of a fault.
enum class TBatchErrorResult {
    NotHandled = 0,  // another exception id: the caller goes on with its own handling
    Confirmed = 1,   // Yes: the caller sends the forced request (with the context and the
                     // rest of the chain, see TBatchResponse::CleanForContinue)
    Skipped = 2,     // No within a chain: the next request of the chain was sent
    Stopped = 3,     // "Abbrechen", a closed window, or No at the end of a chain
};

// Decides the forced retry of one warning fault of a request in a chain: answers from the
// chain's remembered choices, else asks (confirmBatchAsker) with the localised question.
// thread sends the next request of the chain when the answer skips this one.
TBatchErrorResult handleRequestError(TBatchResponse& response, const QString& question,
                                     const QString& caption, TCommunicationThread* thread,
                                     int expectedExceptionId, int exceptionId,
                                     QWidget* parent = nullptr);

}  // namespace plj::client
