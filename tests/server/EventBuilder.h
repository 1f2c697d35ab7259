#pragma once

#include <QString>
#include <vector>

#include "TestClient.h"

// Builds the structure of one event through the services, the way the client's windows do.
class EventBuilder {
public:
    EventBuilder(TestClient& client, const QString& eventName);

    static plj::ws::AgeClassInfoType ageClassInfo(const QString& name) {
        plj::ws::AgeClassInfoType info;
        info.Name = name;
        return info;
    }

    int event() const { return event_; }
    TestClient& client() { return client_; }

    plj::ws::AgeClassType ageClass(const QString& name, const QString& externalId = {});
    // A discipline with the result type ("Distance", "Time", "Rank" or empty for none) and
    // format the discipline window stores beside it.
    plj::ws::DisciplinType discipline(const QString& name, int ageClassId = 0,
                                      const QString& resultType = {},
                                      const QString& format = QStringLiteral("Default"),
                                      bool team = false, int attempts = 3);
    plj::ws::DisciplinType pointsDiscipline(const QString& name, int ageClassId = 0) {
        return discipline(name, ageClassId, QStringLiteral("Distance"), QStringLiteral("Points"),
                          false, 1);
    }
    plj::ws::assignResultAggregatorResponse assign(int templateId, const std::vector<int>& inputs,
                                                   const std::vector<QString>& parameters = {});
    // The id of a new aggregator.
    int aggregator(int templateId, const std::vector<int>& inputs,
                   const std::vector<QString>& parameters = {}) {
        return assign(templateId, inputs, parameters).CreatedResultAggregator->ID;
    }
    void parameter(const QString& key, double value);

private:
    TestClient& client_;
    int event_ = 0;
};
