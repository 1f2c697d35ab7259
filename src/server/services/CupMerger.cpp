/*
 * Proposes merges of an event's age classes, teams and athletes into a cup's items by comparing
 * folded name keys. addCompetition handles one kind at a time: it reads that kind's items once and
 * then links each unlinked entry to the first matching item that has no entry of the same event
 * yet, marking that item not completed, or to a new item built by fromEntry. splitOff links one
 * entry to a fresh item of its own. The Database and cupId_ given at construction are used for
 * every store access.
 */
#include "server/services/CupMerger.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/WsEnum.h"
#include "server/storage/AgeClassStore.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/Database.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using plj::ws::CupItemType;

// Trimming and case folding make "  U12 " and "u12" share a key. The U+001F separator keeps given
// name "Ann Marie" with surname "Lee" apart from "Ann" with "Marie Lee", because the joined texts
// differ.
QString CupMerger::key(const CupItemRow& row) {
    const auto fold = [](const QString& s) { return s.trimmed().toCaseFolded(); };
    if (row.kind != CupItemType::Athlete)
        return fold(row.name);
    return fold(row.givenName) + QChar(0x1f) + fold(row.surName) + QChar(0x1f) +
           QString::number(row.yearOfBirth) + QChar(0x1f) +
           QString::fromLatin1(plj::ws::enumName(row.gender));
}

// An entry id that its store cannot find leaves the row with only cupId and kind set, and every
// other field at its default.
CupItemRow CupMerger::fromEntry(CupItemType kind, int entryId) {
    CupItemRow row;
    row.cupId = cupId_;
    row.kind = kind;
    switch (kind) {
        case CupItemType::AgeClass:
            if (auto a = AgeClassStore(db_).find(entryId))
                row.name = a->ageClass.Name.trimmed();
            break;
        case CupItemType::Team:
            if (auto t = TeamStore(db_).find(entryId))
                row.name = t->name.trimmed();
            break;
        case CupItemType::Athlete:
            if (auto a = AthleteStore(db_).find(entryId)) {
                row.givenName = a->givenName.trimmed();
                row.surName = a->surName.trimmed();
                row.gender = a->gender;
                row.yearOfBirth = a->yearOfBirth;
            }
            break;
    }
    return row;
}

void CupMerger::addCompetition(int competitionId) {
    CupItemStore items(db_);
    // linked holds every entry id already in an item of this kind, so running this again for the
    // same event skips entries that are already linked.
    const auto proposeAll = [&](CupItemType kind, const std::vector<int>& entryIds) {
        // Each key's items with the events they already hold, read once.
        struct Candidate {
            int itemId;
            std::set<int> events;
        };
        std::map<QString, std::vector<Candidate>> byKey;
        std::set<int> linked;
        for (const CupItemRow& item : items.all(cupId_, kind)) {
            Candidate c{item.id, {}};
            for (const CupEntryRow& e : item.entries) {
                c.events.insert(e.competitionId);
                linked.insert(e.entryId);
            }
            byKey[key(item)].push_back(std::move(c));
        }
        for (int entryId : entryIds) {
            if (linked.count(entryId) != 0)
                continue;
            const CupItemRow entry = fromEntry(kind, entryId);
            std::vector<Candidate>& candidates = byKey[key(entry)];
            // An item already holding this event is skipped, so two equal keys in one event never
            // share an item. Example: item "U12" holds event 3. For event 5, a first "u12" joins
            // that item, and a second "U12" finds event 5 recorded and gets a new item.
            auto free = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
                return c.events.count(competitionId) == 0;
            });
            if (free != candidates.end()) {
                items.link(cupId_, entryId, free->itemId);
                items.setCompleted(free->itemId, false);
                // Recording the event here makes the next matching entry of this event skip this
                // item.
                free->events.insert(competitionId);
            } else {
                const int itemId = items.insert(entry);
                items.link(cupId_, entryId, itemId);
                // The new item is added to the candidates so later entries with the same key can
                // see it.
                candidates.push_back(Candidate{itemId, {competitionId}});
            }
        }
    };
    // Each kind is passed separately, so byKey only ever compares keys within one kind.
    std::vector<int> ids;
    for (const AgeClassRow& a : AgeClassStore(db_).all(competitionId))
        ids.push_back(a.ageClass.AgeClassID);
    proposeAll(CupItemType::AgeClass, ids);
    ids.clear();
    for (const TeamRow& t : TeamStore(db_).all(competitionId))
        ids.push_back(t.id);
    proposeAll(CupItemType::Team, ids);
    ids.clear();
    for (const AthleteRow& a : AthleteStore(db_).all(competitionId))
        ids.push_back(a.id);
    proposeAll(CupItemType::Athlete, ids);
}

void CupMerger::splitOff(CupItemType kind, int entryId) {
    CupItemStore items(db_);
    // The new item is built from the entry's own data, not from the item it was linked to before.
    items.link(cupId_, entryId, items.insert(fromEntry(kind, entryId)));
}

}  // namespace plj::server
