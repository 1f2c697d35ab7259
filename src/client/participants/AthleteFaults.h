#pragma once

class QWidget;

namespace plj::client {

class TAthleteResponse;
class TCommunicationThread;

// Answers a fault of an athlete request by the warning table: asks the row's question and, on
// Yes, sends the forced retry (for removals through the confirmation batch, with the rest of
// the chain). What the window still has to do is returned.
class AthleteFaults {
public:
    enum class Outcome {
        Answered,      // a question was asked (and the retry sent, or nothing more)
        ChainStopped,  // a removal chain ended early: everything is refreshed
        NotInTable,    // the fault goes to the error dialog
    };

    static Outcome handle(TAthleteResponse& answer, int exceptionId, TCommunicationThread* thread,
                          QWidget* parent);
};

}  // namespace plj::client
