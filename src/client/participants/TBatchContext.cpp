/*
 * Records the exception ids the user chose to confirm or decline for a whole chain. Adding an id a
 * second time keeps a single entry.
 */
#include "client/participants/TBatchContext.h"

namespace plj::client {

void TBatchContext::setConfirmed(int exceptionId) {
    if (!confirmed_.contains(exceptionId))
        confirmed_.append(exceptionId);
}

void TBatchContext::setDeclined(int exceptionId) {
    if (!declined_.contains(exceptionId))
        declined_.append(exceptionId);
}

}  // namespace plj::client
