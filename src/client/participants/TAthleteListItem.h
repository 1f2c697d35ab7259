#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QStringList>

#include <vector>

namespace plj::client {

// A row of the athlete list as plain data: its own copy of the athlete and the texts of its
// cells. Rows are built on the worker thread where the load's answer arrives and handed to
// the list's model on the user-interface thread; they go with the model's next reset.
class TAthleteListItem {
public:
    explicit TAthleteListItem(plj::ws::AthleteType athlete);

    // The rows of a load's answer, in answer order.
    static std::vector<TAthleteListItem> rowsOf(const plj::ws::getAthletesResponse& athletes);

    const plj::ws::AthleteType& athlete() const { return athlete_; }
    int athleteId() const { return athlete_.AthleteID; }
    // The cells, one per AthleteListTexts column.
    const QStringList& texts() const { return texts_; }

private:
    plj::ws::AthleteType athlete_;
    QStringList texts_;
};

}  // namespace plj::client
