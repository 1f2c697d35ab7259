/*
 * Creates one event on construction and adds structure to it through the client's cms service,
 * with the same calls the client's windows make. Age classes, disciplines and global parameters
 * are stored under the event id taken from the create call; assign passes no event id at all.
 */
#include "EventBuilder.h"

using namespace plj::ws;

// client_ is a reference, so the TestClient must outlive the builder.
EventBuilder::EventBuilder(TestClient& client, const QString& eventName)
    : client_(client), event_(client.create(eventName).ID) {}

AgeClassType EventBuilder::ageClass(const QString& name, const QString& externalId) {
    AgeClassInfoType info;
    info.Name = name;
    // Every age class built here takes teams of at least 4 members.
    info.MinTeamMembers = 4;
    info.MaxTeamMembers = -1;
    info.ExternalCompetitionSystemId = externalId;
    return *client_.cms().createAgeClass(info, event_).AgeClass;
}

DisciplinType EventBuilder::discipline(const QString& name, int ageClassId,
                                       const QString& resultType, const QString& format, bool team,
                                       int attempts) {
    DisciplinInfoType info;
    info.Name = name;
    info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
    info.ResultTableType = ResultTableType{team, attempts, QString()};
    info.AgeClassID = ageClassId;
    info.SquadAssignment =
        team ? SquadAssignmentType::teamGrouped : SquadAssignmentType::teamDistributed;
    const DisciplinType d = *client_.cms().createDisciplin(info, event_).Disciplin;
    // With an empty resultType neither UI value is stored, so format is then ignored.
    if (!resultType.isEmpty()) {
        client_.cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), resultType, d.DisciplinID,
                                false);
        client_.cms().setUiInfo(QStringLiteral("Disciplin_ResultFormat"), format, d.DisciplinID,
                                false);
    }
    return d;
}

assignResultAggregatorResponse EventBuilder::assign(int templateId, const std::vector<int>& inputs,
                                                    const std::vector<QString>& parameters) {
    ResultAggregatorInstanceInfoType info;
    info.TemplateID = templateId;
    info.ConnectedAggregators = inputs;
    info.Parameters = parameters;
    return client_.cms().assignResultAggregator(info);
}

void EventBuilder::parameter(const QString& key, double value) {
    client_.cms().setGlobalParameter(event_, {GlobalParametersInfoType{key, value}});
}
