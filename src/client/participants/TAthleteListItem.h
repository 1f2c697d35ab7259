#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QTreeWidgetItem>

namespace plj::client {

// A row of the athlete list; owns its copy of the athlete, freed with the row.
class TAthleteListItem : public QTreeWidgetItem {
public:
    TAthleteListItem(QTreeWidget* view, plj::ws::AthleteType athlete);

    const plj::ws::AthleteType& athlete() const { return athlete_; }
    int athleteId() const { return athlete_.AthleteID; }

private:
    plj::ws::AthleteType athlete_;
};

}  // namespace plj::client
