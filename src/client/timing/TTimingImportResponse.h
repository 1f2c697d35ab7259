#pragma once

#include <QString>

#include "client/backend/TCommResponse.h"

namespace plj::client {

class TTimingImportResponse : public TCommResponse {
public:
    QString path;          // the run file
    int disciplineId = 0;  // the discipline the run belongs to
    int heatNo = 0;
    int stored = 0;                // results stored
    bool alreadyImported = false;  // the run was imported before: nothing was stored
};

}  // namespace plj::client
