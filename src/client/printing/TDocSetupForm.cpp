/*
 * Passes a set-up window's status reports to its opener's callback; without one they are dropped.
 */
#include "client/printing/TDocSetupForm.h"

namespace plj::client {

void TDocSetupForm::notifyStatusChange(int status, const QString& text, int value,
                                       QObject* object) {
    if (statusCallback_)
        statusCallback_(status, text, value, object);
}

}  // namespace plj::client
