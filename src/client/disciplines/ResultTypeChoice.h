#pragma once

#include "client/results/ResultFormat.h"
#include "protocol/types/EnumTypes.h"

#include <QString>

#include <vector>

namespace plj::client {

// One entry of the discipline window's "Ergebnistyp:" box: the value type and format it
// stands for. The format is not part of the server's discipline data; it is kept as UI
// information of the discipline.
struct ResultTypeChoice {
    QString text;
    ws::ResultValueType valueType;
    ResultFormat format;

    // The entries in the box's order.
    static const std::vector<ResultTypeChoice>& entries();
    // The entry a stored discipline shows: "Zeit" or "Rang" by value type, else the entry of
    // its format, else "Weite".
    static int indexFor(ws::ResultValueType valueType, ResultFormat format);
    // Whether a team discipline can take results of this entry: the list formats (heights,
    // target lists) describe one athlete's attempt series and have no team result.
    static bool fitsTeam(int index);
};

}  // namespace plj::client
