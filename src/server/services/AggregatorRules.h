#pragma once

#include <QStringList>
#include <optional>
#include <set>
#include <vector>

#include "protocol/types/AllTypes.h"
#include "server/evaluation/AggregatorCatalog.h"
#include "server/storage/AggregatorStore.h"

namespace plj::server {

class Database;

// The checks an aggregator instance must pass before it is stored, and the mixed-age-class
// warning of a change. Faults are raised in the order the checks are listed.
class AggregatorRules {
public:
    explicit AggregatorRules(Database& db) : db_(db) {}

    // 225 unknown template; 218 no input; 13 an input that is no result provider; 217 an
    // input of another event (a cup evaluation takes inputs of every event of its cup); 323 a
    // cup evaluation as the input of an event's own evaluation or of another cup's; 322 a
    // second input of the same event for "Cup-Summe"; 216 an input that depends on the
    // aggregator itself (self is 0 for a new one); 143 inputs the template does not take.
    // Returns the template.
    const AggregatorTemplate& checkInputs(int competitionId, int self, int templateId,
                                          const std::vector<int>& inputs);
    // 215 wrong number of parameters; 214 a text that is no parameter; 57 a global parameter
    // the owner (event or cup) does not have.
    void checkParameters(int ownerId, const AggregatorTemplate& t, const QStringList& parameters);
    // Whose parameters an aggregator's texts name: its cup's for a cup evaluation, else its
    // event's.
    int parameterOwner(const AggregatorRow& row);
    // 143 when a change of the aggregator leaves an aggregator it feeds with inputs that
    // aggregator's template does not take.
    void checkConsumers(int aggregatorId);

    // The age classes (0: none) of the disciplines the provider draws on; for a cup
    // aggregator the cup age classes they are merged into, where they are.
    std::set<int> sourceAgeClasses(int providerId);
    // The warning when the aggregator now combines disciplines of several age classes that
    // it did not combine before; none otherwise.
    std::optional<plj::ws::MixedAgeClassesWarningType> mixedWarning(int aggregatorId,
                                                                    const std::set<int>& before);

    // The inputs without repetitions, in their first order.
    static std::vector<int> distinct(const std::vector<int>& ids);

private:
    int ageClassKey(int cupId, int ageClassId);

    Database& db_;
};

}  // namespace plj::server
