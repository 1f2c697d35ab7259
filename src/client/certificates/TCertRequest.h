#pragma once

#include <QString>
#include <vector>

#include "client/backend/TCommRequest.h"

namespace plj::client {

// The requests of the compilation window.
enum TCertRequestKind {
    crk_Available = 0,     // the results of the event a compilation can list
    crk_CupAvailable = 1,  // the same for a cup
    crk_Compilations = 2,
    crk_StoreNew = 3,
    crk_Save = 4,
    crk_Remove = 5,
};

class TCertRequest : public TCommRequest {
public:
    TCertRequestKind kind = crk_Available;
    int eventId = 0;
    int cupId = 0;
    // Save and remove: the compilation; store and save: its name and providers.
    int collectionId = 0;
    QString name;
    std::vector<int> providers;
};

}  // namespace plj::client
