/*
 * Prepares competition list prints from the loaded tree and the discipline schedule. scheduleMap
 * turns the schedule answer into a map from squad id to time and place. heatOf gathers a heat's
 * squad labels and the one schedule entry its squads share. emptyReason tells why a print has
 * nothing to show, and sortByPlaceAndTime orders heats by that shared entry. heatOf needs the map
 * built by scheduleMap, and sortByPlaceAndTime accepts only heats that heatOf marked as scheduled.
 */
#include "client/lists/ListPrintSelection.h"

#include <QStringList>
#include <algorithm>

#include "client/lists/ParticipantTreeModel.h"

namespace plj::client {

using namespace plj::ws;

std::map<int, SquadSchedule> ListPrintSelection::scheduleMap(
    const getDisciplineScheduleResponse& schedule) {
    std::map<int, SquadSchedule> out;
    // Items without a squad are skipped. The item's own place wins over the place of its group;
    // with neither, the entry keeps place id 0 and an empty name.
    for (const DisciplineScheduleItemType& place : schedule) {
        for (const ScheduleItemType& item : place.ScheduleItems) {
            if (!item.Squad)
                continue;
            SquadSchedule entry;
            entry.time = item.Time;
            if (item.DisciplinePlace && item.DisciplinePlace->Place) {
                entry.placeId = item.DisciplinePlace->Place->DisciplinePlaceId;
                entry.placeName = item.DisciplinePlace->Place->Name;
            } else if (place.DisciplinePlace) {
                entry.placeId = place.DisciplinePlace->DisciplinePlaceId;
                entry.placeName = place.DisciplinePlace->Name;
            }
            out[item.Squad->SquadID] = entry;
        }
    }
    return out;
}

PrintHeat ListPrintSelection::heatOf(const ParticipantTreeModel& tree, int heatNo,
                                     const std::map<int, SquadSchedule>& schedule) {
    PrintHeat heat;
    heat.heatNo = heatNo;
    heat.label = ParticipantTreeModel::heatLabel(heatNo);
    QStringList squads;
    bool unique = true;
    // Squad labels are kept once each, in first-seen order. Entries with no squad, or with a squad
    // missing from the map, don't count against uniqueness, so a heat stays scheduled as long as
    // its remaining entries agree.
    for (const TTreeNodeInformation* entry : tree.entriesOf(heatNo)) {
        if (!entry->squadText.isEmpty() && !squads.contains(entry->squadText))
            squads.append(entry->squadText);
        const auto it = schedule.find(entry->squadId);
        if (entry->squadId == 0 || it == schedule.end())
            continue;
        if (!heat.scheduled) {
            heat.scheduled = true;
            heat.schedule = it->second;
        } else if (heat.schedule.time != it->second.time ||
                   heat.schedule.placeId != it->second.placeId) {
            unique = false;
        }
    }
    if (!squads.isEmpty())
        heat.squadText = QStringLiteral("Riege ") + squads.join(QStringLiteral(", "));
    // A conflict also clears the entry taken from the first squad, so callers see scheduled false
    // and a default schedule.
    if (!unique) {
        heat.scheduled = false;
        heat.schedule = {};
    }
    return heat;
}

QString ListPrintSelection::emptyReason(const ParticipantTreeModel& tree, int heatNo) {
    if (!tree.rootIndex().isValid())
        return QStringLiteral("Keine Disziplin geladen");
    const QList<int> heats = tree.heatNumbers();
    if (heats.isEmpty())
        return QStringLiteral("Disziplin hat noch keine Läufe/Gruppen");
    // With heatNo 0, only the first heat in tree order is checked, so a later empty heat doesn't
    // stop an all-heats print.
    const int first = heatNo == 0 ? heats.first() : heatNo;
    if (tree.entriesOf(first).isEmpty())
        return QStringLiteral("Lauf/Gruppe hat noch keine Teilnehmer");
    return {};
}

QString ListPrintSelection::sortByPlaceAndTime(QList<PrintHeat>& heats) {
    // The check runs before sorting, so on failure the list keeps its order.
    for (const PrintHeat& heat : heats) {
        if (!heat.scheduled)
            return QStringLiteral("Keine eindeutige Zeitplanzuordnung für ") + heat.label;
    }
    // The sort is stable and ends on the heat number. Place names compare by QString's operator<,
    // which orders by UTF-16 code units.
    std::stable_sort(heats.begin(), heats.end(), [](const PrintHeat& a, const PrintHeat& b) {
        if (a.schedule.placeName != b.schedule.placeName)
            return a.schedule.placeName < b.schedule.placeName;
        if (a.schedule.time != b.schedule.time)
            return a.schedule.time < b.schedule.time;
        return a.heatNo < b.heatNo;
    });
    return {};
}

}  // namespace plj::client
