/*
 * Derives the certificate actions from the view's Input in a fixed order. While loading, only the
 * caption is set. Without a path, only set-up can be offered. With a path, discard is offered,
 * plus either print with the link or the missing-file note and caption.
 */
#include "client/certificates/CertActionState.h"

namespace plj::client {

CertActionState CertActionState::of(const Input& input) {
    CertActionState state;
    state.printCaption = QStringLiteral("Urkunden drucken/editieren%lcMenuDots%");
    // A cup's compilation has certificates as an event's has.
    if (input.loading)
        return state;
    if (input.path.isEmpty()) {
        state.setup = input.hasRows && !input.savingPath;
        return state;
    }
    state.discard = !input.removingPath;
    if (input.fileExists) {
        state.print = input.hasRows;
        state.linkShown = true;
    } else {
        state.missingNote = true;
        state.printCaption = QStringLiteral("Urkundenpfad nicht gefunden");
    }
    return state;
}

}  // namespace plj::client
