#pragma once

#include <QString>
#include <vector>

namespace plj::client {

class CupResultResponse;

// One row of the cup result modelling list: a cup evaluation with the event and discipline
// that show it in a discipline window (0 when none of the open event feeds it).
struct CupResultRow {
    int aggregatorId = 0;
    QString caption;  // the parsed label, or the display name without a label
    QString templateName;
    int eventId = 0;
    int disciplineId = 0;
};

// The rows of a loaded cup, in the order of the cup's evaluations. A row's event and
// discipline come from its own top-level discipline of the open event; without one, from the
// last of its inputs (cup evaluations of the same cup, visited first and recursively) that
// has one.
class CupResultRows {
public:
    static std::vector<CupResultRow> build(const CupResultResponse& answer);
};

}  // namespace plj::client
