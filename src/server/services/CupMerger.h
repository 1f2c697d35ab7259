#pragma once

#include <QString>

#include "server/storage/CupItemStore.h"

namespace plj::server {

class Database;

// Builds and corrects a cup's items from its events' age classes, teams and athletes.
//
// Nothing is merged silently: an entry whose name matches an existing cup item (athletes:
// given name, surname, year of birth and gender; age classes and teams: the name; surrounding
// blanks and letter case ignored) is proposed by putting it into that item and leaving the item
// pending, so that the user confirms the merge by marking it completed, or splits the entry off.
// A cup item never receives a proposal of an event it already holds an entry of; entries
// without a match get a pending item of their own. Only completed items count as finishers.
class CupMerger {
public:
    CupMerger(Database& db, int cupId) : db_(db), cupId_(cupId) {}

    // Proposes the event's entries not yet in a cup item of the cup.
    void addCompetition(int competitionId);
    // Splits the entry off into a pending cup item of its own, carrying the entry's data.
    void splitOff(plj::ws::CupItemType kind, int entryId);
    // The cup item data an event entry would start with (empty for an unknown entry).
    CupItemRow fromEntry(plj::ws::CupItemType kind, int entryId);
    // The key equal names share.
    static QString key(const CupItemRow& row);

private:
    Database& db_;
    int cupId_;
};

}  // namespace plj::server
