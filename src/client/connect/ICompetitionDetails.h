#pragma once

#include <QString>

namespace plj::client {

// What the printed lists need from the event details (role CompetitionForm).
class ICompetitionDetails {
public:
    virtual ~ICompetitionDetails() = default;

    // The text value of the descriptive field with that id ("sportartId"), or empty.
    virtual QString getMetaDataString(const QString& name) const = 0;
    // The heading of printed lists (the caller appends the date): "Leichtathletik ",
    // "Schwimmen " or "Gerätturnen " by the field "sportartId", then the field "geoEbeneId"
    // and " Finale am " when that is set. Without "sportartId" the details count as not
    // loaded: a message ("Drucken") and a reload.
    virtual QString getPrintHeading() = 0;
};

}  // namespace plj::client
