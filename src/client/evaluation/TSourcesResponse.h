#pragma once

#include <QString>
#include <vector>

#include "client/backend/TCommResponse.h"

namespace plj::client {

// The answer to a TSourcesRequest: one entry per id asked for.
class TSourcesResponse : public TCommResponse {
public:
    struct Source {
        int id = 0;
        QString label;
        QString sourceText;
        int disciplineId = 0;
        int eventId = 0;
        // A fault other than "this is a discipline" while reading the template.
        QString error;
        int errorId = 0;
    };
    std::vector<Source> sources;
};

}  // namespace plj::client
