#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "client/cups/TCupResultObj.h"
#include "client/cups/TCupTeam.h"

namespace plj::client {

// A finisher of the cup result table: the cup athlete with its custom values, its cup teams,
// the events it took part in and the results of the athlete aggregators.
class TCupAthlete : public TCupResultObj {
public:
    TCupAthlete(int id, QString givenName, QString surname, int customColumns, int events);

    int id() const { return id_; }
    const QString& givenName() const { return givenName_; }
    const QString& surname() const { return surname_; }

    // The value of the custom column at the index; empty when there is none.
    QString getCustomColData(int index) const;
    void setCustomColData(int index, const QString& value);

    // "x" when the athlete took part in the cup's event at the index, else "-".
    QString getCompetitionParticipationString(int eventIndex) const;
    void setParticipation(int eventIndex);
    int getNoOfParticipations() const;

    int getNoOfTeams() const { return int(teams_.size()); }
    // The team at the index, nullptr when out of range.
    TCupTeam* getTeam(int index) const;
    TCupTeam& addTeam(int id, const QString& name);
    // The teams with at least one aggregator slot.
    int getNoOfTeamsWithResults() const;
    // Best team first by the first team aggregator; teams without a comparable result after
    // the others.
    void SortTeams();

private:
    int id_;
    QString givenName_;
    QString surname_;
    QStringList custom_;
    std::vector<bool> participations_;
    std::vector<std::unique_ptr<TCupTeam>> teams_;
};

}  // namespace plj::client
