#pragma once

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "client/backend/TCommunicationThread.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/ParticipantTypes.h"

#include <QString>

#include <vector>

namespace plj::client {

// The special results an event template defines per age class, each stored as UI
// information of the age class under "SpecialResultMapping_" + "T"/"A" + "_" + id + "_" +
// name, with the assigned aggregator's id as value.
class SpecialResultMappings {
public:
    struct Row {
        int ageClassId = 0;
        QString ageClassName;
        QString key;
        QString resultName;
        bool team = false;
        int aggregatorId = 0;  // 0: none assigned
        QString aggregatorLabel;
    };

    static inline const QString kKeyPrefix = QStringLiteral("SpecialResultMapping_");

    // The rows among an age class's UI information (keys without the prefix are skipped).
    static std::vector<Row> rowsOf(const ws::AgeClassType& ageClass,
                                   const ws::getUiInfosResponse& infos);
    // The text of the "Zugeordneter Aggregator" column.
    static QString aggregatorText(const Row& row);

    // Requests: load, or store the aggregator of one mapping.
    class Request : public TCommRequest {
    public:
        bool store = false;
        Row row;  // store: the mapping with its new aggregator
    };
    class Response : public TCommResponse {
    public:
        explicit Response(const Request& request) : request(request) {}
        Request request;
        std::vector<Row> rows;
    };
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
