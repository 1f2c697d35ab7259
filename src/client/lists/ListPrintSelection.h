#pragma once

#include <QList>
#include <QString>
#include <QTime>
#include <map>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

class ParticipantTreeModel;

// When and where a squad competes in the discipline.
struct SquadSchedule {
    QTime time;
    int placeId = 0;
    QString placeName;
    bool operator==(const SquadSchedule&) const = default;
};

// A heat as a competition list print needs it besides its entries.
struct PrintHeat {
    int heatNo = 0;
    QString label;      // "Lauf/Gruppe n"
    QString squadText;  // "Riege 2, 3" or empty
    // Only when its squads share one entry.
    bool scheduled = false;
    SquadSchedule schedule;
};

// Which heats a competition list print takes, and in which order.
class ListPrintSelection {
public:
    // Squad id → its schedule entry; a later item of a squad replaces an earlier one.
    static std::map<int, SquadSchedule> scheduleMap(
        const plj::ws::getDisciplineScheduleResponse& schedule);

    // The heat with its squads and their common schedule entry.
    static PrintHeat heatOf(const ParticipantTreeModel& tree, int heatNo,
                            const std::map<int, SquadSchedule>& schedule);

    // The error a print of the heat (0: all heats) stops with, empty when it may go on.
    static QString emptyReason(const ParticipantTreeModel& tree, int heatNo);

    // Orders by place name, then time, then heat number. A heat without a unique schedule
    // entry stops it: the message names the heat (empty when sorted).
    static QString sortByPlaceAndTime(QList<PrintHeat>& heats);
};

}  // namespace plj::client
