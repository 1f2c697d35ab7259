/*
 * Registers the cup handlers: reads of cup age classes, teams, athletes, finishers and custom
 * columns, writes that merge event entries into cup items or split them off, set completion flags,
 * names and custom cells, and manage custom columns. Writes check all their input through the
 * OrFault helpers and checkEntry before the first store change, so a bad id late in a list leaves
 * nothing half done. Places maps event teams and event age classes to the cup items they are
 * merged into, which lets the athlete and team filters work through an athlete's event team.
 */
#include "server/services/CupItemService.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "protocol/WsEnum.h"
#include "server/services/CupMerger.h"
#include "server/services/CupWire.h"
#include "server/services/ServiceHost.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

QString number(int n) {
    return QString::number(n);
}

// The enum's own name, used in fault texts.
QString kindName(CupItemType kind) {
    return QString::fromLatin1(enumName(kind));
}

// The object kind of an event entry of the cup item kind.
const char* entryKind(CupItemType kind) {
    // Athlete, and any value not listed, maps to the athlete object kind.
    switch (kind) {
        case CupItemType::AgeClass:
            return "age_class";
        case CupItemType::Team:
            return "team";
        case CupItemType::Athlete:
            break;
    }
    return "athlete";
}

CupRow cupOrFault(Database& db, int cupId) {
    auto row = CupStore(db).find(cupId);
    if (!row)
        FaultCatalog::raise(FaultCatalog::CupMissing, {number(cupId)});
    return *row;
}

// The cup item, which must be of the kind.
CupItemRow itemOrFault(Database& db, int id, std::optional<CupItemType> kind = std::nullopt) {
    auto row = CupItemStore(db).find(id);
    if (!row)
        FaultCatalog::raise(FaultCatalog::CupItemMissing, {number(id)});
    if (kind && row->kind != *kind)
        FaultCatalog::raise(FaultCatalog::CupItemKind, {number(id), kindName(*kind)});
    return *row;
}

// An event entry of the kind in one of the cup's events.
void checkEntry(Database& db, const CupRow& cup, CupItemType kind, int entryId) {
    ObjectStore objects(db);
    // The entry must exist and be of the object kind that matches the cup item kind.
    const auto objectKind = objects.kindOf(entryId);
    if (!objectKind)
        FaultCatalog::raise(FaultCatalog::ObjectMissing, {number(entryId)});
    if (*objectKind != QLatin1String(entryKind(kind)))
        FaultCatalog::raise(FaultCatalog::CupEntryKind, {number(entryId), kindName(kind)});
    // The owner of an entry is its event; an entry without owner gives 0 and is refused unless the
    // cup lists 0 among its events.
    const int event = objects.ownerOf(entryId).value_or(0);
    if (std::find(cup.competitionIds.begin(), cup.competitionIds.end(), event) ==
        cup.competitionIds.end())
        FaultCatalog::raise(FaultCatalog::CupEntryOutside, {number(entryId), number(cup.id)});
}

// Custom values for the item's columns, all checked before any is written.
void writeCells(Database& db, const CupItemRow& item, const CustomInformationsDataTypes& cells) {
    // Two passes: every column is checked against the item's cup and kind first, so a foreign
    // column at the end of the list stops the call before any cell is set.
    CupColumnStore columns(db);
    for (const CustomInformationsDataType& cell : cells) {
        const auto column = columns.find(cell.ColumnID);
        if (!column)
            FaultCatalog::raise(FaultCatalog::CupColumnMissing, {number(cell.ColumnID)});
        if (column->cupId != item.cupId || column->kind != item.kind)
            FaultCatalog::raise(FaultCatalog::CupColumnForeign, {column->name});
    }
    CupItemStore items(db);
    for (const CustomInformationsDataType& cell : cells)
        items.setCell(item.id, cell.ColumnID, cell.Value);
}

// A cup age class or team: a new name when one is given (never empty), and the custom cells.
void renameItem(Database& db, int id, CupItemType kind, const std::optional<QString>& name,
                const CustomInformationsDataTypes& cells) {
    // A given name is trimmed and must not end up empty; without a name only the cells change, and
    // the cells are written before the row itself is updated.
    CupItemRow row = itemOrFault(db, id, kind);
    if (name) {
        row.name = name->trimmed();
        if (row.name.isEmpty())
            FaultCatalog::raise(FaultCatalog::EmptyName);
    }
    writeCells(db, row, cells);
    CupItemStore(db).update(row);
}

// Which cup item each event entry of the kind is in.
std::map<int, int> itemOfEntries(const std::vector<CupItemRow>& items) {
    // Maps event entry id to cup item id; if an entry appeared in two items, the later item in the
    // list would win.
    std::map<int, int> out;
    for (const CupItemRow& item : items) {
        for (const CupEntryRow& e : item.entries)
            out[e.entryId] = item.id;
    }
    return out;
}

// Counts events, not entries: entries from events 3, 3 and 7 give 2.
int distinctEvents(const CupItemRow& item) {
    std::set<int> events;
    for (const CupEntryRow& e : item.entries)
        events.insert(e.competitionId);
    return int(events.size());
}

bool anyPending(const std::vector<CupItemRow>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const CupItemRow& i) { return !i.completed; });
}

// The cup teams and the cup age class of an event athlete, through its event team.
struct AthletePlace {
    std::set<int> cupTeams;
    std::set<int> cupAgeClasses;
};

class Places {
public:
    // Both maps are built once per Places, from the cup's team and age class items, and are then
    // read for every lookup.
    Places(Database& db, int cupId)
        : db_(db),
          teams_(itemOfEntries(CupItemStore(db).all(cupId, CupItemType::Team))),
          ageClasses_(itemOfEntries(CupItemStore(db).all(cupId, CupItemType::AgeClass))) {}

    // The team's event age class is looked up among the entries of the cup age classes; 0 means
    // the team is missing or its age class is not merged into any cup age class.
    int cupAgeClassOfTeam(int teamId) {
        const auto team = TeamStore(db_).find(teamId);
        if (!team)
            return 0;
        const auto it = ageClasses_.find(team->ageClassId);
        return it != ageClasses_.end() ? it->second : 0;
    }
    int cupTeamOf(int teamId) const {
        const auto it = teams_.find(teamId);
        return it != teams_.end() ? it->second : 0;
    }
    // Sets are used because an athlete item can have entries from several events with different
    // event teams; entries without an athlete or without a team add nothing.
    AthletePlace athlete(const CupItemRow& item) {
        AthletePlace place;
        for (const CupEntryRow& e : item.entries) {
            const auto athlete = AthleteStore(db_).find(e.entryId);
            if (!athlete || athlete->teamId == 0)
                continue;
            if (const int t = cupTeamOf(athlete->teamId))
                place.cupTeams.insert(t);
            if (const int a = cupAgeClassOfTeam(athlete->teamId))
                place.cupAgeClasses.insert(a);
        }
        return place;
    }

private:
    Database& db_;
    std::map<int, int> teams_;
    std::map<int, int> ageClasses_;
};

void installReads(ServiceHost& host) {
    host.read<crs::getCupAgeClasses>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        cupOrFault(db, cupId);
        CupWire wire(db);
        getCupAgeClassesResponse out;
        for (const CupItemRow& row : CupItemStore(db).all(cupId, CupItemType::AgeClass))
            (row.completed ? out.CompletedCupAgeClasses : out.PendingCupAgeClasses)
                .push_back(wire.ageClass(row));
        return out;
    });
    // A cup team is in a cup age class when one of its event teams is in an age class merged
    // into it.
    host.read<crs::getCupTeams>([](CallContext& ctx, int cupId, int ageClassId) {
        Database& db = ctx.db();
        cupOrFault(db, cupId);
        CupWire wire(db);
        Places places(db, cupId);
        getCupTeamsResponse out;
        for (const CupItemRow& row : CupItemStore(db).all(cupId, CupItemType::Team)) {
            // An age class id of 0 means no filter; otherwise one entry whose event team lies in
            // that cup age class is enough, and the || stops further lookups once it fits.
            bool fits = ageClassId == 0;
            for (const CupEntryRow& e : row.entries)
                fits = fits || places.cupAgeClassOfTeam(e.entryId) == ageClassId;
            if (fits)
                (row.completed ? out.CompletedCupTeams : out.PendingCupTeams)
                    .push_back(wire.team(row));
        }
        return out;
    });
    host.read<crs::getCupAthletes>([](CallContext& ctx, int cupId, int ageClassId, int teamId) {
        Database& db = ctx.db();
        cupOrFault(db, cupId);
        CupWire wire(db);
        Places places(db, cupId);
        getCupAthletesResponse out;
        for (const CupItemRow& row : CupItemStore(db).all(cupId, CupItemType::Athlete)) {
            // Without filters the place of the athlete is not computed at all.
            if (ageClassId != 0 || teamId != 0) {
                const AthletePlace place = places.athlete(row);
                // Both given filters must hold: with age class 5 and team 0 only the age class is
                // tested, with both non-zero the athlete needs both.
                if ((ageClassId != 0 && place.cupAgeClasses.count(ageClassId) == 0) ||
                    (teamId != 0 && place.cupTeams.count(teamId) == 0))
                    continue;
            }
            (row.completed ? out.CompletedCupAthletes : out.PendingCupAthletes)
                .push_back(wire.athlete(row));
        }
        return out;
    });
    // Finishers: completed cup items with entries in at least the cup's minimum number of
    // events. Pending items never count; the flags tell that some are still to be reviewed.
    host.read<crs::getFinisherTeams>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        const CupRow cup = cupOrFault(db, cupId);
        CupItemStore items(db);
        const auto teams = items.all(cupId, CupItemType::Team);
        CupWire wire(db);
        getFinisherTeamsResponse out;
        for (const CupItemRow& row : teams) {
            // With a minimum of 3, a completed team with entries in events 1 and 2 is not a
            // finisher; a pending team never is, whatever its events.
            if (row.completed && distinctEvents(row) >= cup.minTeamParticipations)
                out.Teams.push_back(wire.team(row));
        }
        out.PendingAgeClasses = anyPending(items.all(cupId, CupItemType::AgeClass));
        out.PendingTeams = anyPending(teams);
        return out;
    });
    host.read<crs::getFinisherAthletes>([](CallContext& ctx, int cupId) {
        Database& db = ctx.db();
        const CupRow cup = cupOrFault(db, cupId);
        CupItemStore items(db);
        const auto athletes = items.all(cupId, CupItemType::Athlete);
        const auto teams = items.all(cupId, CupItemType::Team);
        CupWire wire(db);
        Places places(db, cupId);
        getFinisherAthletesResponse out;
        for (const CupItemRow& row : athletes) {
            // The same rule as for teams, with the athlete minimum.
            if (!row.completed || distinctEvents(row) < cup.minAthleteParticipations)
                continue;
            FinisherType f;
            f.Athlete = wire.athlete(row);
            const AthletePlace place = places.athlete(row);
            // The athlete's cup teams are listed in the order of the cup's team items, keeping
            // only those its event teams are merged into.
            for (const CupItemRow& team : teams) {
                if (place.cupTeams.count(team.id) != 0)
                    f.Teams.push_back(wire.team(team));
            }
            out.Finisher.push_back(std::move(f));
        }
        out.PendingAgeClasses = anyPending(items.all(cupId, CupItemType::AgeClass));
        out.PendingTeams = anyPending(teams);
        out.PendingAthletes = anyPending(athletes);
        return out;
    });
    host.read<crs::getCustomCupColumns>([](CallContext& ctx, int cupId, CupItemType kind) {
        Database& db = ctx.db();
        cupOrFault(db, cupId);
        getCustomCupColumnsResponse list;
        for (const CupColumnRow& row : CupColumnStore(db).all(cupId, kind))
            list.push_back(CupWire::column(row));
        return list;
    });
}

void installItemChanges(ServiceHost& host) {
    // A user's merge: the entries move into the cup item, whatever their names; cup items left
    // without entries and custom values go.
    host.write<css::assignCompItemToCupMaster>(
        [](CallContext& ctx, CupItemType kind, const IDTypes& entryIds, int cupItemId) {
            Database& db = ctx.db();
            // The target must be of the requested kind, and its cup decides which events the
            // entries may come from.
            const CupItemRow target = itemOrFault(db, cupItemId, kind);
            const CupRow cup = cupOrFault(db, target.cupId);
            for (int entryId : entryIds)
                checkEntry(db, cup, kind, entryId);
            CupItemStore items(db);
            // Entries are linked only after all of them passed checkEntry; removeAbandoned then
            // clears the cup items this left empty.
            for (int entryId : entryIds)
                items.link(cup.id, entryId, cupItemId);
            items.removeAbandoned(cup.id);
        });
    host.write<css::removeCompItemFromCupMaster>(
        [](CallContext& ctx, CupItemType kind, int cupId, const IDTypes& entryIds) {
            Database& db = ctx.db();
            const CupRow cup = cupOrFault(db, cupId);
            CupItemStore items(db);
            for (int entryId : entryIds) {
                checkEntry(db, cup, kind, entryId);
                // Each entry must already be in a cup item of this cup; all are checked before the
                // first split.
                if (items.itemOfEntry(cupId, entryId) == 0)
                    FaultCatalog::raise(FaultCatalog::CupItemMissing, {number(entryId)});
            }
            CupMerger merger(db, cupId);
            for (int entryId : entryIds)
                merger.splitOff(kind, entryId);
            items.removeAbandoned(cupId);
        });
    host.write<css::markAllCompleted>([](CallContext& ctx, CupItemType kind, int cupId) {
        Database& db = ctx.db();
        cupOrFault(db, cupId);
        CupItemStore(db).setAllCompleted(cupId, kind);
    });
    host.write<css::markCompletionState>(
        [](CallContext& ctx, const IDTypes& itemIds, bool completed) {
            Database& db = ctx.db();
            // All ids are checked first, so an unknown id anywhere leaves every flag unchanged.
            for (int id : itemIds)
                itemOrFault(db, id);
            CupItemStore items(db);
            for (int id : itemIds)
                items.setCompleted(id, completed);
        });
    host.write<css::flipCupAthleteNames>([](CallContext& ctx, const IDTypes& itemIds) {
        Database& db = ctx.db();
        std::vector<CupItemRow> rows;
        // Rows are collected, and their kind checked, before any swap is stored.
        for (int id : itemIds)
            rows.push_back(itemOrFault(db, id, CupItemType::Athlete));
        CupItemStore items(db);
        for (CupItemRow& row : rows) {
            std::swap(row.givenName, row.surName);
            items.update(row);
        }
    });
    host.write<css::modifyCupAgeClass>([](CallContext& ctx, int id,
                                          const std::optional<AgeClassInfoType>& info,
                                          const CustomInformationsDataTypes& cells) {
        renameItem(ctx.db(), id, CupItemType::AgeClass,
                   info ? std::optional<QString>(info->Name) : std::nullopt, cells);
    });
    host.write<css::modifyCupTeam>([](CallContext& ctx, int id,
                                      const std::optional<TeamInfoDataType>& info,
                                      const CustomInformationsDataTypes& cells) {
        renameItem(ctx.db(), id, CupItemType::Team,
                   info ? std::optional<QString>(info->Name) : std::nullopt, cells);
    });
    // A null athlete info changes only the custom cells (the custom column import).
    host.write<css::modifyCupAthlete>([](CallContext& ctx, int id,
                                         const std::optional<AthleteInfoDataType>& info,
                                         const CustomInformationsDataTypes& cells) {
        Database& db = ctx.db();
        CupItemRow row = itemOrFault(db, id, CupItemType::Athlete);
        if (info) {
            // An absent name object leaves both parts empty and is refused; the year must lie
            // between 0 and 9999, with 0 accepted.
            row.givenName = info->Name ? info->Name->givenName.trimmed() : QString();
            row.surName = info->Name ? info->Name->surName.trimmed() : QString();
            if (row.givenName.isEmpty() && row.surName.isEmpty())
                FaultCatalog::raise(FaultCatalog::EmptyName);
            if (info->YearOfBirth < 0 || info->YearOfBirth > 9999)
                FaultCatalog::raise(FaultCatalog::InvalidYearOfBirth, {number(info->YearOfBirth)});
            row.yearOfBirth = info->YearOfBirth;
            row.gender = info->Gender;
        }
        // With a null info the row is written back unchanged apart from the cells.
        writeCells(db, row, cells);
        CupItemStore(db).update(row);
    });
}

// exceptId excludes the column being renamed from the duplicate test, so a column may keep its own
// name; a new column passes 0.
QString columnName(const QString& name, int cupId, CupItemType kind, Database& db,
                   int exceptId = 0) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        FaultCatalog::raise(FaultCatalog::CupColumnNameEmpty);
    if (CupColumnStore(db).idByName(cupId, kind, trimmed, exceptId) != 0)
        FaultCatalog::raise(FaultCatalog::CupColumnNameExists, {trimmed});
    return trimmed;
}

void installColumns(ServiceHost& host) {
    // Order index 0 or beyond the end puts the new column at the end.
    host.write<css::addCustomColumn>(
        [](CallContext& ctx, int cupId, const std::optional<CustomColumnInfoType>& info) {
            Database& db = ctx.db();
            cupOrFault(db, cupId);
            // An absent info becomes a default one, whose empty name is refused by columnName.
            const CustomColumnInfoType column = info.value_or(CustomColumnInfoType{});
            const QString name = columnName(column.Name, cupId, column.ItemType, db);
            return addCustomColumnResponse{CupWire::column(
                CupColumnStore(db).insert(cupId, column.ItemType, name, column.OrderIndex))};
        });
    // Order index 0 keeps the column's place (a rename); another index moves it there.
    host.write<css::modifyCustomColumn>(
        [](CallContext& ctx, int columnId, const std::optional<CustomColumnInfoDataType>& info) {
            Database& db = ctx.db();
            CupColumnStore columns(db);
            const auto row = columns.find(columnId);
            if (!row)
                FaultCatalog::raise(FaultCatalog::CupColumnMissing, {number(columnId)});
            const CustomColumnInfoDataType column = info.value_or(CustomColumnInfoDataType{});
            // Name uniqueness is checked within the column's existing cup and item kind, not
            // within kinds given by the caller.
            const QString name = columnName(column.Name, row->cupId, row->kind, db, columnId);
            columns.update(columnId, name, column.OrderIndex);
        });
    host.write<css::removeCustomColumn>([](CallContext& ctx, int columnId, bool force) {
        Database& db = ctx.db();
        CupColumnStore columns(db);
        if (!columns.find(columnId))
            FaultCatalog::raise(FaultCatalog::CupColumnMissing, {number(columnId)});
        // force skips the test for stored values, so the column is removed even when cells hold
        // values.
        if (!force && columns.hasValues(columnId))
            FaultCatalog::raise(FaultCatalog::CupColumnHasValues);
        columns.remove(columnId);
    });
}

}  // namespace

void CupItemService::install(ServiceHost& host) {
    installReads(host);
    installItemChanges(host);
    installColumns(host);
}

}  // namespace plj::server
