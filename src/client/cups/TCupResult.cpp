/*
 * Keeps one cup aggregator's results for one athlete or team, one slot per attempt. addResult
 * fills or clears slots, getAttempt and getFirstResult read them, getResultString renders every
 * slot with the stored unit pattern and format, and compareTo ranks two results by their first
 * attempts only.
 */
#include "client/cups/TCupResult.h"

#include <QStringList>

#include "client/results/EInvalidResultUnitPattern.h"
#include "client/results/ResultCompare.h"
#include "client/results/ResultText.h"

namespace plj::client {

TCupResult::TCupResult(QString resultUnitPattern, ResultFormat format)
    : pattern_(std::move(resultUnitPattern)), format_(format) {}

void TCupResult::addResult(const ws::AssignedResultType& result) {
    // An attempt number of 0 or below lands in slot 0; attempt 3 lands in slot 2.
    const std::size_t slot = std::size_t(std::max(result.Attempt, 1) - 1);
    if (attempts_.size() <= slot)
        attempts_.resize(slot + 1);
    // Growing the list leaves the new middle slots empty, so adding attempt 3 first gives [none,
    // none, result]; a later empty result clears a slot that was filled earlier.
    if (isEmptyResult(&result))
        attempts_[slot].reset();
    else
        attempts_[slot] = result;
}

const ws::AssignedResultType* TCupResult::getAttempt(int attempt) const {
    // The bounds are checked first, so the slot is only read when it exists.
    if (attempt < 1 || attempt > int(attempts_.size()) || !attempts_[std::size_t(attempt - 1)])
        return nullptr;
    return &*attempts_[std::size_t(attempt - 1)];
}

ws::ResultType TCupResult::getFirstResult() const {
    if (const ws::AssignedResultType* first = getAttempt(1))
        return *first;
    ws::ResultType missing;
    missing.Type_ = ws::ResultValueType::Info;
    missing.Info = ws::ResultInfo::ung;
    return missing;
}

QString TCupResult::getResultString() const {
    QStringList texts;
    for (const std::optional<ws::AssignedResultType>& attempt : attempts_) {
        const ws::ResultType* result = attempt ? &*attempt : nullptr;
        try {
            // Empty slots pass nullptr to the renderer.
            texts << ResultToString(result, format_, pattern_);
        } catch (const EInvalidResultUnitPattern&) {
            // A pattern the table cannot render: the value in the plain form.
            texts << ResultToString(result, format_, QString());
        }
    }
    return texts.join(QLatin1Char(','));
}

int TCupResult::compareTo(const TCupResult& other) const {
    // Only first attempts are compared, and a missing first attempt takes part as the Info "ung"
    // result.
    return CompareResult(getFirstResult(), other.getFirstResult());
}

}  // namespace plj::client
