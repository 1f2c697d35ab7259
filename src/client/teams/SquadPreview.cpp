/*
 * Proposes how a class's unassigned teams go into squads. compute clamps the limits, then handles
 * each age class separately: it sorts that class's teams without a squad, forms new squads of
 * target teams, optionally fills existing squads towards the new squads' average, spreads the rest
 * within maximum, and opens one more squad if teams remain. The result is a list of TSquadListItem
 * rows marked Create or Fill; squadText and rowTexts format them for display.
 */
#include "client/teams/SquadPreview.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <deque>

namespace plj::client {

using namespace plj::ws;

namespace {

int ageClassOf(const TeamType& t) {
    return t.AgeClass ? t.AgeClass->AgeClassID : 0;
}

int athletesOf(const std::vector<TeamType>& teams) {
    int sum = 0;
    for (const TeamType& t : teams)
        sum += t.NoOfAthletes;
    return sum;
}

using Pool = std::deque<TeamType>;

TeamType take(Pool& pool, std::size_t index) {
    // The index is capped at the last element; the pool must not be empty, since size() - 1 would
    // wrap.
    index = std::min(index, pool.size() - 1);
    TeamType t = pool[index];
    pool.erase(pool.begin() + std::ptrdiff_t(index));
    return t;
}

// Gives the first pool team to the row with room and the fewest athletes (the first on a
// tie), until the pool is empty or no row has room.
void spread(Pool& pool, std::vector<TSquadListItem*>& rows, int maximum) {
    while (!pool.empty()) {
        TSquadListItem* best = nullptr;
        for (TSquadListItem* row : rows) {
            // A maximum of 0 means rows have no team limit.
            if (maximum != 0 && row->teamCount() >= maximum)
                continue;
            // The strict < keeps the earlier row on a tie.
            if (best == nullptr || row->athleteCount() < best->athleteCount())
                best = row;
        }
        // Every row is full; the remaining teams stay in the pool.
        if (best == nullptr)
            return;
        best->added.push_back(pool.front());
        pool.pop_front();
    }
}

void previewAgeClass(const AgeClassType& ageClass, const std::vector<TeamType>& teams,
                     const std::vector<SquadType>& squads, const SquadPreviewLimits& limits,
                     std::vector<TSquadListItem>& out) {
    const int id = ageClass.AgeClassID;
    const int target = limits.target;
    const int maximum = limits.maximum;

    // 1. The class's teams without squad, large first, then by name.
    std::vector<TeamType> sorted;
    for (const TeamType& t : teams) {
        // Only this class's teams that have no squad yet (SquadID 0).
        if (ageClassOf(t) == id && t.SquadID == 0)
            sorted.push_back(t);
    }
    // stable_sort puts the most athletes first and orders ties by name.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TeamType& a, const TeamType& b) {
        if (a.NoOfAthletes != b.NoOfAthletes)
            return a.NoOfAthletes > b.NoOfAthletes;
        return a.Name < b.Name;
    });
    Pool pool(sorted.begin(), sorted.end());

    // Rows of this class only; out may grow, so they are kept as indexes until the end.
    std::vector<TSquadListItem> rows;
    // The returned pointer is valid only until the next newRow, since push_back may reallocate
    // rows.
    const auto newRow = [&] {
        TSquadListItem row;
        row.action = TSquadListItem::Create;
        row.squad.AgeClass = ageClass;
        rows.push_back(std::move(row));
        return &rows.back();
    };

    // 2. New squads of `target` teams: spread picks from the large end, then the smallest.
    // An unlimited target forms none; a target of 1 gives each team its own squad.
    int formedAthletes = 0;
    int formed = 0;
    // Example with target 3 and athlete counts [9,8,7,6,5,4]: step 6/2 = 3 takes 6, then step 5/2
    // = 2 takes index 0 (9), then the last (4), giving 19 athletes; the pool [8,7,5] then gives 7,
    // 8, 5 (20). For target 1 the inner loop does not run, so target - 1 is never zero as a
    // divisor.
    while (target > 0 && int(pool.size()) >= target) {
        TSquadListItem* row = newRow();
        for (int n = target - 2; n >= 0; --n) {
            const std::size_t remaining = pool.size();
            const std::size_t step = remaining / std::size_t(target - 1);
            row->added.push_back(take(pool, std::size_t(n) * step));
        }
        row->added.push_back(take(pool, pool.size() - 1));
        formedAthletes += row->athleteCount();
        ++formed;
    }

    // 3. Fill existing squads of the class towards the new squads' average.
    if (limits.fillExisting) {
        // With no new squad the average is 0, no deficit is positive, and no existing squad is
        // filled.
        const double average = formed > 0 ? double(formedAthletes) / formed : 0.0;
        std::vector<TSquadListItem> fills;
        for (const SquadType& s : squads) {
            if (s.AgeClass && s.AgeClass->AgeClassID == id) {
                TSquadListItem row;
                row.action = TSquadListItem::Fill;
                row.squad = s;
                fills.push_back(std::move(row));
            }
        }
        std::vector<bool> shown(fills.size(), false);
        std::vector<std::size_t> shownOrder;
        while (!pool.empty()) {
            int chosen = -1;
            double deficit = 0;
            for (std::size_t i = 0; i < fills.size(); ++i) {
                // Fills are capped at target teams, not maximum; a target of 0 sets no cap.
                if (target != 0 && fills[i].teamCount() >= target)
                    continue;
                const double d = average - athletesOf(fills[i].squad.AssignedTeams);
                // Picks the fill with the largest positive deficit, the first on a tie.
                if (d > 0 && (chosen < 0 || d > deficit)) {
                    chosen = int(i);
                    deficit = d;
                }
            }
            if (chosen < 0)
                break;
            // Takes the team whose size is closest to the deficit, the first on a tie; for a
            // deficit of 6.5 and the pool [8,7,5] it takes 7.
            std::size_t nearest = 0;
            for (std::size_t k = 1; k < pool.size(); ++k) {
                if (std::abs(pool[k].NoOfAthletes - deficit) <
                    std::abs(pool[nearest].NoOfAthletes - deficit))
                    nearest = k;
            }
            fills[std::size_t(chosen)].added.push_back(take(pool, nearest));
            // Fills join rows in the order they first received a team; those that never received
            // one are left out.
            if (!shown[std::size_t(chosen)]) {
                shown[std::size_t(chosen)] = true;
                shownOrder.push_back(std::size_t(chosen));
            }
        }
        for (std::size_t i : shownOrder)
            rows.push_back(std::move(fills[i]));
    }

    std::vector<TSquadListItem*> rowPointers;
    // Rebuilt whenever rows changes, because push_back may invalidate earlier pointers.
    const auto refreshPointers = [&] {
        rowPointers.clear();
        for (TSquadListItem& r : rows)
            rowPointers.push_back(&r);
    };
    refreshPointers();

    // 4. Spread the rest when the rows have room for all of it.
    bool roomForAll = maximum == 0;
    if (!roomForAll) {
        int open = 0;
        for (const TSquadListItem& r : rows)
            open += maximum - r.teamCount();
        roomForAll = open >= int(pool.size());
    }
    if (roomForAll)
        spread(pool, rowPointers, maximum);

    // 5. Still teams left: take the smallest added team from the largest rows back, then one
    // more new squad takes the pool.
    if (!pool.empty()) {
        // Pulls back enough teams for the extra squad to reach maximum: with maximum 4 and 1 team
        // left, 3 rounds run. With no maximum, or a pool larger than maximum, no team is pulled
        // back.
        const int rounds = maximum != 0 ? maximum - int(pool.size()) : 0;
        for (int i = 0; i < rounds; ++i) {
            TSquadListItem* largest = nullptr;
            for (TSquadListItem& r : rows) {
                // Only rows with added teams can give one back; the largest by athletes gives up
                // its smallest added team.
                if (!r.added.empty() &&
                    (largest == nullptr || r.athleteCount() > largest->athleteCount()))
                    largest = &r;
            }
            if (largest == nullptr)
                break;
            auto smallest = std::min_element(largest->added.begin(), largest->added.end(),
                                             [](const TeamType& a, const TeamType& b) {
                                                 return a.NoOfAthletes < b.NoOfAthletes;
                                             });
            // Pushed to the front, so spread hands it out before the teams that were left over.
            pool.push_front(*smallest);
            largest->added.erase(smallest);
        }
        newRow();
        refreshPointers();
        spread(pool, rowPointers, maximum);
    }

    // A row that lost its teams again (or a fill row without additions) is no proposal.
    for (TSquadListItem& r : rows) {
        if (!r.added.empty())
            out.push_back(std::move(r));
    }
}

}  // namespace

int TSquadListItem::athleteCount() const {
    // Counts the squad's existing teams and the proposed ones.
    return athletesOf(squad.AssignedTeams) + athletesOf(added);
}

// Existing team ids first, then the added ones: the full list the squad would have.
std::vector<int> TSquadListItem::teamIds() const {
    std::vector<int> ids;
    for (const TeamType& t : squad.AssignedTeams)
        ids.push_back(t.TeamID);
    for (const TeamType& t : added)
        ids.push_back(t.TeamID);
    return ids;
}

SquadPreviewLimits SquadPreviewLimits::clamped() const {
    SquadPreviewLimits out = *this;
    // Example: target 5 with maximum 3 gives maximum 5; target 150 gives 100; a maximum of 0 stays
    // 0 (no limit), and a negative maximum becomes at least 1.
    out.target = std::clamp(target, 0, 100);
    if (out.maximum != 0)
        out.maximum = std::clamp(out.maximum, std::max(out.target, 1), 100);
    return out;
}

std::vector<TSquadListItem> SquadPreview::compute(const std::vector<AgeClassType>& ageClasses,
                                                  const std::vector<TeamType>& teams,
                                                  const std::vector<SquadType>& squads,
                                                  SquadPreviewLimits limits) {
    limits = limits.clamped();
    std::vector<TSquadListItem> out;
    // Classes are handled in the given order, so the output is grouped by age class.
    for (const AgeClassType& ageClass : ageClasses)
        previewAgeClass(ageClass, teams, squads, limits, out);
    return out;
}

QString SquadPreview::squadText(const SquadInfoDataType& squad) {
    // OrderIndex 3 with CustomName "A" gives "A (3)"; without a name, just "3".
    const QString number = QString::number(squad.OrderIndex);
    if (squad.CustomName.isEmpty())
        return number;
    return squad.CustomName + QStringLiteral(" (") + number + QLatin1Char(')');
}

QStringList SquadPreview::rowTexts(const TSquadListItem& row) {
    QString squad = squadText(row.squad);
    // Only an unnamed squad with index 0, as new squads are, becomes "Neu"; a named one stays
    // "Name (0)".
    if (squad == QLatin1String("0"))
        squad = QStringLiteral("Neu");
    // Columns: squad, age class name or "-", action, athlete count, then one cell per team,
    // existing teams first.
    QStringList texts{squad, row.squad.AgeClass ? row.squad.AgeClass->Name : QStringLiteral("-"),
                      row.action == TSquadListItem::Create ? QStringLiteral("anlegen")
                                                           : QStringLiteral("auffüllen"),
                      QString::number(row.athleteCount())};
    const auto cell = [](const TeamType& t) {
        // The id is shown without its sign: "Blau" with id -12 gives "Blau(12)".
        return t.Name + QLatin1Char('(') + QString::number(std::abs(t.TeamID)) + QLatin1Char(')');
    };
    for (const TeamType& t : row.squad.AssignedTeams)
        texts << cell(t);
    for (const TeamType& t : row.added)
        texts << cell(t);
    return texts;
}

}  // namespace plj::client
