/*
 * Keeps an entry's result groups by slot; the slot vector grows on demand and each slot's group is
 * created on its first result.
 */
#include "client/cups/TCupResultObj.h"

namespace plj::client {

void TCupResultObj::addResult(int slot, const ws::AssignedResultType& result,
                              const QString& pattern, ResultFormat format) {
    if (slot < 0)
        return;
    // Adding to slot 4 of an empty list resizes it to 5, and slots 0 to 3 stay null until results
    // arrive for them.
    if (int(results_.size()) <= slot)
        results_.resize(std::size_t(slot) + 1);
    std::unique_ptr<TCupResult>& at = results_[std::size_t(slot)];
    // Pattern and format count only for a slot's first result; later results join the existing
    // group.
    if (!at)
        at = std::make_unique<TCupResult>(pattern, format);
    at->addResult(result);
}

const TCupResult* TCupResultObj::getResult(int index) const {
    if (index < 0 || index >= int(results_.size()))
        return nullptr;
    return results_[std::size_t(index)].get();
}

QString TCupResultObj::getResultString(int index) const {
    const TCupResult* result = getResult(index);
    return result != nullptr ? result->getResultString() : QString();
}

}  // namespace plj::client
