#pragma once

#include <optional>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// What the result finder asks the server.
struct TFinderRequest : TCommRequest {
    enum class Kind {
        ByAthleteBarcode,  // getAthleteInfo by the athlete's barcode
        ByBlankBarcode,    // getAthleteInfo by a blank barcode
        Choices,           // the event's age classes and disciplines
    };
    Kind kind = Kind::Choices;
    int competitionId = 0;
    int barcode = 0;
};

struct TFinderResponse : TCommResponse {
    TFinderRequest::Kind kind = TFinderRequest::Kind::Choices;
    int barcode = 0;
    std::optional<plj::ws::AthleteType> athlete;
    int athleteCompetitionId = 0;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getDisciplinesResponse disciplines;
};

// The command handler of the result finder (see TCommandEvent).
void runFinderCommand(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                      std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

}  // namespace plj::client
