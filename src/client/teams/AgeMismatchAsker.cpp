/*
 * Sends the squad window's age-class question to an installed answerer when one is set, otherwise
 * to the modal prompt; both functions share the one answerer held in a function-local static.
 */
#include "client/teams/AgeMismatchAsker.h"

#include "client/teams/TAgeMismatchPromptForm.h"

namespace plj::client {

namespace {

AgeMismatchAnswerer& current() {
    static AgeMismatchAnswerer answerer;
    return answerer;
}

}  // namespace

AgeMismatchChoice askAgeMismatch(QWidget* parent, bool allowAll) {
    if (current())
        return current()(parent, allowAll);
    return AgeMismatchChoice(TAgeMismatchPromptForm::ShowAgeMismatchDialog(parent, allowAll));
}

AgeMismatchAnswerer setAgeMismatchAnswerer(AgeMismatchAnswerer answerer) {
    AgeMismatchAnswerer previous = std::move(current());
    current() = std::move(answerer);
    return previous;
}

}  // namespace plj::client
