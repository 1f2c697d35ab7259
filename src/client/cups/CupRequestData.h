#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "protocol/types/AllTypes.h"

namespace plj::client {

// Which window a cup request comes from; each has its own kinds.
enum class CupWindow { Cups, Columns, Items, Import };

// Kinds of the cup window.
enum TCupKind {
    cup_Load = 0,
    cup_Create,
    cup_Modify,
    cup_Remove,
    cup_AssignEvents,
    cup_RemoveEvents
};
// Kinds of the custom column window.
enum TCupColumnKind { col_Load = 0, col_Create, col_Modify, col_Remove };
// Kinds of the cup item windows.
enum TCupItemKind {
    item_LoadAgeClasses = 0,
    item_LoadTeams,
    item_LoadAthletes,
    item_ModifyAgeClass,
    item_ModifyTeam,
    item_ModifyAthlete,
    item_MoveEntries,
    item_SplitEntries,
    item_MarkCompleted,
    item_MarkAllCompleted,
    item_FlipNames,
};

// One row of a custom column file: the names and the values in file order.
struct CustomColRow {
    QString givenName;
    QString surName;
    QStringList values;
};

struct CupRequestData {
    CupWindow window = CupWindow::Cups;
    int kind = 0;
    int cupId = 0;
    // Cup window.
    QString name;
    int minTeamParticipations = 3;
    int minAthleteParticipations = 3;
    QList<int> ids;  // events, event entries or cup items
    bool force = false;
    // Custom columns.
    plj::ws::CupItemType itemType = plj::ws::CupItemType::Athlete;
    int columnId = 0;
    int orderIndex = 0;
    // Cup items.
    bool fullLoad = true;
    int ageClassFilter = 0;
    int teamFilter = 0;
    int itemId = 0;
    bool completed = false;
    std::optional<plj::ws::AthleteInfoDataType> athleteInfo;
    plj::ws::CustomInformationsDataTypes customValues;
    // Custom column import.
    QStringList importColumns;
    QList<CustomColRow> importRows;
    QStringList importMessages;  // found while reading the file
};

}  // namespace plj::client
