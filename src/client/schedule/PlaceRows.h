#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <vector>

#include "protocol/types/AllTypes.h"

namespace plj::client {

// What the place window's detail group holds: the name and comment fields and the checked
// disciplines.
struct PlaceDraft {
    QString name;
    QString comment;
    std::set<int> disciplineIds;
};

// The place window's list and detail rules, without widgets.
namespace PlaceRows {

// "Anlagenname", "Kommentar", "Ort für Disziplin", then "Ort für Disziplin 2", ... for as many
// disciplines as the place with the most has.
QStringList captions(const std::vector<plj::ws::DisciplinePlaceType>& places);
// Name, comment and the full names of the place's disciplines, padded to columns.
QStringList rowTexts(const plj::ws::DisciplinePlaceType& place, int columns);

// Trimmed name or comment differ (case counts) or the checked set is not the place's.
bool unsaved(const std::optional<plj::ws::DisciplinePlaceType>& current, const PlaceDraft& draft);
// "Als neue Anlage hinzufügen": a name to give.
bool canAdd(const PlaceDraft& draft);
// "Änderung speichern": also a current place with unsaved changes.
bool canSave(const std::optional<plj::ws::DisciplinePlaceType>& current, const PlaceDraft& draft);
// The question before removing count places.
QString removeQuestion(int count);

}  // namespace PlaceRows

}  // namespace plj::client
