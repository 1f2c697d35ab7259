/*
 * Holds the result entry model of one discipline: rows grouped by heat in rows_, each with one
 * cell per attempt. fill builds the rows from a participant list and the discipline's results,
 * then lays over them the pending changes in changes_ and the error marks in parseErrors_, which
 * are keyed by heat, position and attempt. A cell's edit runs beginEdit, then addChange (sent),
 * then changeCommitted or setError, and findRow locates the row by the assignment's id rule at
 * each step. beginUpdate and endUpdate bracket bulk work so the owner gets a single (0, 0)
 * callback.
 */
#include "client/results/TResultCache.h"

#include <algorithm>
#include <cmath>

#include "client/results/EInvalidResultUnitPattern.h"
#include "client/results/ResultCompare.h"
#include "client/results/ResultText.h"

namespace plj::client {

// A negative attempt count is clamped to 0. Rows then get no cells, so every cell lookup finds
// nothing and edits are refused.
TResultCache::TResultCache(int disciplineId, std::optional<QList<int>> possibleResults,
                           int listVersion, ResultFormat format, ChangeCallback onChange,
                           int attempts, QString pattern, ws::ResultValueType kind,
                           ws::ResultAssignmentType assignment, bool team)
    : disciplineId_(disciplineId),
      possibleResults_(std::move(possibleResults)),
      listVersion_(listVersion),
      format_(format),
      onChange_(std::move(onChange)),
      attempts_(std::max(attempts, 0)),
      pattern_(std::move(pattern)),
      kind_(kind),
      assignment_(assignment),
      team_(team) {}

// The list version, the unit pattern and the list of possible results are not compared, so a cache
// kept across a reload keeps the ones it was built with.
bool TResultCache::isForDisciplin(int disciplineId, ws::ResultValueType kind, ResultFormat format,
                                  ws::ResultAssignmentType assignment, int attempts,
                                  bool team) const {
    return disciplineId == disciplineId_ && kind == kind_ && format == format_ &&
           assignment == assignment_ && attempts == attempts_ && team == team_;
}

// Only the rows go: changes_ and parseErrors_ stay, so the rows added next get them back through
// addRow.
void TResultCache::clear(int listVersion) {
    rows_.clear();
    listVersion_ = listVersion;
    notifyChange(0, 0);
}

// In a team discipline a second member of a team that already has a row only updates that row's
// version, so each team gets a single row. Outside team disciplines every call adds a row.
void TResultCache::addAthleteRow(int heat, const ws::AthleteType& athlete, int itemVersion,
                                 bool force, const std::vector<int>& bibs,
                                 const ws::AssignedResultTypes& results) {
    if (team_) {
        // In a team discipline an athlete stands for the team: only the team's version counts.
        if (!athlete.Team)
            return;
        // This is a linear search over the rows of all heats.
        for (int i = 0; i < rows_.count(); ++i) {
            if (rows_.getItem(i)->teamId() == athlete.Team->TeamID) {
                rows_.getItem(i)->listItemVersion = itemVersion;
                return;
            }
        }
    }
    auto row = std::make_unique<TResultRow>();
    row->bibs = bibs;
    row->listItemVersion = itemVersion;
    row->athlete = athlete;
    row->team = athlete.Team;
    addRow(heat, std::move(row), force, results);
}

// This is ignored outside team disciplines and for an entry that carries no team.
void TResultCache::addTeamRow(int heat, const ws::TeamWithAthletesType& team, int itemVersion,
                              bool force, const std::vector<int>& bibs,
                              const ws::AssignedResultTypes& results) {
    if (!team_ || !team.Team)
        return;
    auto row = std::make_unique<TResultRow>();
    row->bibs = bibs;
    row->listItemVersion = itemVersion;
    row->team = team.Team;
    addRow(heat, std::move(row), force, results);
}

void TResultCache::fill(const ws::getDisciplinParticipantsResponse& list,
                        const ws::AssignedResultTypes& results) {
    // Opening the update first turns the notifications of clear and of every addRow into one
    // callback at endUpdate.
    beginUpdate();
    clear(list.ListVersion);
    for (const ws::HeatParticipantsType& heat : list.HeatList) {
        for (const ws::VersionedParticipantsType& p : heat.VersionedParticipants) {
            if (p.Athlete) {
                // force is true, so each participant gets a row even without any result.
                addAthleteRow(heat.HeatNo, *p.Athlete, p.Version, true, p.Athlete->Bib, results);
            } else if (p.Team) {
                // A team's bibs are its members' bibs in order: members with [12] and [13, 14]
                // give [12, 13, 14], and a byBib id matches any of them.
                std::vector<int> bibs;
                for (const ws::AthleteType& a : p.Team->Athletes)
                    bibs.insert(bibs.end(), a.Bib.begin(), a.Bib.end());
                addTeamRow(heat.HeatNo, *p.Team, p.Version, true, bibs, results);
            }
        }
    }
    endUpdate();
}

void TResultCache::addRow(int heat, std::unique_ptr<TResultRow> row, bool force,
                          const ws::AssignedResultTypes& results) {
    // Each row starts with attempts_ empty cells; results then overwrite them by attempt.
    row->cells.assign(std::size_t(attempts_), getResultType(std::nullopt, CellStatus::Empty));
    for (const ws::AssignedResultType& r : results) {
        // A team result counts only when it names exactly one team, and that team is the row's. An
        // athlete result needs a non-zero athlete id equal to the row's.
        const bool mine = team_ ? (r.TeamId.size() == 1 && r.TeamId.front() == row->teamId())
                                : (r.AthleteId != 0 && r.AthleteId == row->athleteId());
        if (!mine)
            continue;
        // With 3 attempts, a result for attempt 4 (or 0) drops every cell of the row and stops
        // reading results, so the row ends up with no cells at all.
        if (r.Attempt < 1 || r.Attempt > attempts_) {
            row->cells.clear();
            row->cellsDropped = true;
            break;
        }
        // Results are read in order, so a later result for the same attempt replaces an earlier
        // one; an empty result resets the cell to Empty.
        if (isEmptyResult(&r)) {
            row->cells[r.Attempt - 1] = getResultType(std::nullopt, CellStatus::Empty);
        } else {
            row->cells[r.Attempt - 1] =
                getResultType(static_cast<const ws::ResultType&>(r), CellStatus::Committed);
        }
    }
    const bool hasResult = std::any_of(row->cells.begin(), row->cells.end(),
                                       [](const auto& c) { return c.status != CellStatus::Empty; });
    // Unless forced, a row without any result is not added. The change is still reported.
    if (force || hasResult) {
        for (TResultType& cell : row->cells) {
            if (!checkHeights(cell.result)) {
                cell.setStatus(CellStatus::Warning);
                cell.message = kNotPossibleWarning;
            }
        }
        rows_.addItem(heat, std::move(row));
        // The overlays are applied to index count() - 1, changes first and then error marks, so a
        // mark overrides a pending change's status on the same cell.
        applyUncomittedChanges(rows_.count() - 1);
        applyParseErrors(rows_.count() - 1);
    }
    notifyChange(0, 0);
}

// Every pending change of the row is applied in the order made, so the latest change of each
// attempt is the one shown; a refused change shows its refusal again.
void TResultCache::applyUncomittedChanges(int index) {
    TResultRow* row = rows_.getItem(index);
    for (const TResultChange& change : changes_) {
        if (!belongsTo(*row, index, change.id))
            continue;
        // A change for an attempt the row has no cell for is skipped.
        TResultType* cell = row->cell(change.attempt - 1);
        if (!cell)
            continue;
        *cell =
            getResultType(change.result, change.refused ? CellStatus::Error : CellStatus::Unsaved);
        cell->message = change.message;
    }
}

// The marks are matched by place (heat and 1-based position), not by participant. Only the status,
// text and message are replaced; the cell's result stays as loaded.
void TResultCache::applyParseErrors(int index) {
    const int heat = rows_.heatOf(index);
    const int position = rows_.getRowForIndex(index);
    TResultRow* row = rows_.getItem(index);
    for (const auto& [key, mark] : parseErrors_) {
        const auto [h, p, attempt] = key;
        if (h != heat || p != position)
            continue;
        if (TResultType* cell = row->cell(attempt - 1)) {
            cell->status = CellStatus::Error;
            cell->text = mark.text;
            cell->message = mark.message;
        }
    }
}

void TResultCache::beginUpdate() {
    updating_ = true;
}

// The single (0, 0) callback goes out only if some notification was held back during the update.
void TResultCache::endUpdate() {
    updating_ = false;
    if (notificationPending_) {
        notificationPending_ = false;
        if (onChange_)
            onChange_(0, 0);
    }
}

void TResultCache::notifyChange(int row, int attemptIndex) {
    if (updating_) {
        notificationPending_ = true;
    } else if (onChange_) {
        onChange_(row, attemptIndex);
    }
}

// The place's error mark is removed, so the new text is judged afresh. Text equal to the stored
// result's text restores committedStatus. Other text marks the cell Edited when it differs from
// what the cell shows, or when the cell is in Error. Example: a committed "1.80" typed as "1.85"
// becomes Edited, and typed back to "1.80" becomes Committed again. No repaint is requested here.
bool TResultCache::beginEdit(int heat, int position, const QString& text, int attempt) {
    TResultRow* row = rows_.getHeatItem(heat, position);
    TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    if (!cell)
        return false;
    parseErrors_.erase({heat, position, attempt});
    editHeat_ = heat;
    editRow_ = position;
    // editAttempt_ holds the 0-based index, the form TResultTable and the callback use.
    editAttempt_ = attempt - 1;
    editText_ = text;
    const QString stored = textOf(cell->result);
    if (text == stored) {
        cell->text = text;
        cell->status = cell->committedStatus;
    } else if (text != cell->text || cell->status == CellStatus::Error) {
        cell->text = text;
        cell->status = CellStatus::Edited;
    }
    return true;
}

void TResultCache::cancelEdit() {
    // The row and attempt are taken before the reset, so the closed edit's cell can be repainted;
    // nothing is reported when no edit was open.
    const bool open = editHeat_ != -1;
    const int row = editRow_;
    const int attempt = editAttempt_;
    editHeat_ = -1;
    editAttempt_ = -1;
    editText_.clear();
    if (open)
        notifyChange(row, attempt);
}

int TResultCache::findRow(int id) const {
    // A lane id is decoded directly: 3 * 65536 + 5 = 196613 gives heat 3, position 5.
    if (assignment_ == ws::ResultAssignmentType::byLane)
        return rows_.getIndex(id / kLaneFactor, id % kLaneFactor);
    // For the other assignment rules the first row that matches wins, and -1 means no row matches.
    for (int i = 0; i < rows_.count(); ++i) {
        if (belongsTo(*rows_.getItem(i), i, id))
            return i;
    }
    return -1;
}

bool TResultCache::belongsTo(const TResultRow& row, int index, int id) const {
    // An id of 0 never matches any row, under every assignment rule.
    if (id == 0)
        return false;
    switch (assignment_) {
        case ws::ResultAssignmentType::byBib:
            return std::find(row.bibs.begin(), row.bibs.end(), id) != row.bibs.end();
        case ws::ResultAssignmentType::byLane:
            return rows_.heatOf(index) == id / kLaneFactor &&
                   rows_.getRowForIndex(index) == id % kLaneFactor;
        case ws::ResultAssignmentType::byAthleteOrTeam:
            break;
    }
    // byAthleteOrTeam ends here and compares the team or athlete id, depending on whether the
    // discipline is a team one.
    return team_ ? row.teamId() == id : row.athleteId() == id;
}

// The cell shows the result at once with status Sent, and the change is appended to changes_.
// Several changes for the same id and attempt are all kept: a reload replays them in order, and
// changeCommitted removes them together. The open edit is closed, but no repaint is requested.
bool TResultCache::addChange(int id, int attempt, const std::optional<ws::ResultType>& result) {
    if (id == 0)
        return false;
    const int index = findRow(id);
    TResultRow* row = rows_.getItem(index);
    TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    if (!cell)
        return false;
    *cell = getResultType(result, CellStatus::Sent);
    // A result that is not on the list gets the warning text, but the status stays Sent.
    if (!checkHeights(result))
        cell->message = kNotPossibleWarning;
    parseErrors_.erase({rows_.heatOf(index), rows_.getRowForIndex(index), attempt});
    changes_.push_back(TResultChange{id, attempt, result, false, {}});
    editHeat_ = -1;
    editAttempt_ = -1;
    editText_.clear();
    return true;
}

void TResultCache::notifyRowOf(int index, int attempt) {
    // The cache index is turned into the row's position in its heat, and the 1-based attempt into
    // the callback's 0-based index.
    notifyChange(index >= 0 ? rows_.getRowForIndex(index) : 1, attempt - 1);
}

// Applies the server's confirmation. A removal (no result) gets an empty cell whose status is then
// set to Committed. A result that is not on the list is downgraded to Warning.
void TResultCache::changeCommitted(int id, int attempt,
                                   const std::optional<ws::ResultType>& result) {
    const int index = findRow(id);
    if (TResultRow* row = rows_.getItem(index); row && row->cell(attempt - 1)) {
        parseErrors_.erase({rows_.heatOf(index), rows_.getRowForIndex(index), attempt});
        TResultType& cell = *row->cell(attempt - 1);
        cell = getResultType(result, result ? CellStatus::Committed : CellStatus::Empty);
        if (!result)
            cell.setStatus(CellStatus::Committed);
        if (!checkHeights(result)) {
            cell.setStatus(CellStatus::Warning);
            cell.message = kNotPossibleWarning;
        }
    }
    // Every pending change for this id and attempt is dropped, even when no row is found, so
    // hasUncommitedChanges and later reloads no longer see them.
    std::erase_if(changes_,
                  [&](const TResultChange& c) { return c.id == id && c.attempt == attempt; });
    notifyRowOf(index, attempt);
}

// A refusal marks the cell as Error and stores the cell's current text under its place. It also
// marks each matching pending change as refused, so a reload shows Error again through
// applyUncomittedChanges.
void TResultCache::setError(int id, int attempt, const QString& message) {
    const int index = findRow(id);
    if (TResultRow* row = rows_.getItem(index); row && row->cell(attempt - 1)) {
        TResultType& cell = *row->cell(attempt - 1);
        cell.setStatus(CellStatus::Error);
        cell.message = message;
        // Kept by place as well: a reload after the participant's bibs changed still shows it.
        parseErrors_[{rows_.heatOf(index), rows_.getRowForIndex(index), attempt}] =
            ParseError{cell.text, message};
    }
    for (TResultChange& c : changes_) {
        if (c.id == id && c.attempt == attempt) {
            c.refused = true;
            c.message = message;
        }
    }
    notifyRowOf(index, attempt);
}

// This takes a cache index, not a heat position. A cell in Error keeps its status and message, but
// the repaint is still requested.
void TResultCache::setWarning(int index, int attempt, const QString& message) {
    TResultRow* row = rows_.getItem(index);
    TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    if (!cell)
        return;
    if (cell->status != CellStatus::Error) {
        cell->setStatus(CellStatus::Warning);
        cell->message = message;
    }
    notifyRowOf(index, attempt);
}

// The typed text and message are shown with status Error, while the cell's stored result stays
// unchanged. The mark lasts until beginEdit, addChange, changeCommitted or setError at the same
// place.
void TResultCache::markParseError(int heat, int position, int attempt, const QString& text,
                                  const QString& message) {
    TResultRow* row = rows_.getHeatItem(heat, position);
    TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    if (!cell)
        return;
    parseErrors_[{heat, position, attempt}] = ParseError{text, message};
    cell->status = CellStatus::Error;
    cell->text = text;
    cell->message = message;
    notifyChange(position, attempt - 1);
}

// Any status other than Committed or Empty counts, including Warning, Sent, Edited and Error, so a
// result outside the possible-results list also counts as an unsaved change.
bool TResultCache::hasUncommitedChanges() const {
    for (int i = 0; i < rows_.count(); ++i) {
        for (const TResultType& cell : rows_.getItem(i)->cells) {
            if (cell.status != CellStatus::Committed && cell.status != CellStatus::Empty)
                return true;
        }
    }
    return false;
}

TResultTable TResultCache::getResultTable(int heat) const {
    TResultTable table;
    // The edit position is filled in only when the open edit is in the requested heat.
    if (editHeat_ == heat) {
        table.editRow = editRow_;
        table.editAttempt = editAttempt_;
        table.editText = editText_;
    }
    for (int p = 1; p <= rows_.getHeatRowCount(heat); ++p)
        table.rows.push_back(rows_.getHeatItem(heat, p));
    return table;
}

TResultTable TResultCache::getResultTable() const {
    TResultTable table;
    table.editRow = editRow_;
    table.editAttempt = editAttempt_;
    table.editText = editText_;
    // Rows are collected heat by heat and, within a heat, by position from 1.
    for (int heat = 0; heat <= rows_.getHeatCount(); ++heat) {
        for (int p = 1; p <= rows_.getHeatRowCount(heat); ++p)
            table.rows.push_back(rows_.getHeatItem(heat, p));
    }
    return table;
}

QString TResultCache::getNameOf(int heat, int position) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    if (!row)
        return {};
    // An athlete row shows given name, a space and surname, or nothing when there is no name;
    // other rows show the team's name.
    if (row->athlete) {
        const std::optional<ws::AthleteNameType>& name = row->athlete->Name;
        return name ? name->givenName + QLatin1Char(' ') + name->surName : QString();
    }
    return row->team ? row->team->Name : QString();
}

QString TResultCache::getErrMsg(int heat, int position, int attempt) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    const TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    return cell ? cell->message : QString();
}

CellStatus TResultCache::getStatusOf(int heat, int position, int attempt) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    const TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    return cell ? cell->status : CellStatus::Empty;
}

QString TResultCache::getTextOf(int heat, int position, int attempt) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    const TResultType* cell = row ? row->cell(attempt - 1) : nullptr;
    return cell ? cell->text : QString();
}

int TResultCache::getListItemVersion(int heat, int position) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    return row ? row->listItemVersion : 0;
}

int TResultCache::getAthleteIdOfRow(int heat, int position) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    return row ? row->athleteId() : 0;
}

int TResultCache::getTeamIdOfRow(int heat, int position) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    return row ? row->teamId() : 0;
}

std::vector<int> TResultCache::getBibsOfRow(int heat, int position) const {
    const TResultRow* row = rows_.getHeatItem(heat, position);
    return row ? row->bibs : std::vector<int>{};
}

QString TResultCache::textOf(const std::optional<ws::ResultType>& result) const {
    const ws::ResultType* value = result ? &*result : nullptr;
    // If the pattern raises EInvalidResultUnitPattern, the text is built again without a pattern.
    try {
        return ResultToString(value, format_, pattern_);
    } catch (const EInvalidResultUnitPattern&) {
        // A broken pattern must not hide the value.
        return ResultToString(value, format_, QString());
    }
}

TResultType TResultCache::getResultType(const std::optional<ws::ResultType>& result,
                                        CellStatus status) const {
    TResultType cell;
    cell.result = result;
    cell.text = textOf(result);
    // The status given at creation is also the one an undone edit returns to.
    cell.status = status;
    cell.committedStatus = status;
    return cell;
}

// This check applies only to the Heights, TargetPoints and TargetPointCollection formats, and only
// to distance results, and only when a list exists. The list is in centimetres: 1.85 m rounds to
// 185, which must be on the list.
bool TResultCache::checkHeights(const std::optional<ws::ResultType>& result) const {
    if (format_ != ResultFormat::Heights && format_ != ResultFormat::TargetPoints &&
        format_ != ResultFormat::TargetPointCollection)
        return true;
    if (!possibleResults_ || !result || result->Type_ != ws::ResultValueType::Distance)
        return true;
    return possibleResults_->contains(int(std::lround(result->DistanceInMeter * 100)));
}

TDisciplineInfo TResultCache::getResultCachePartofDisciplineInfo() const {
    TDisciplineInfo info;
    info.disciplineId = disciplineId_;
    info.team = team_;
    info.resultAssignment = assignment_;
    info.resultValueType = kind_;
    info.resultFormat = format_;
    info.resultsPerRow = attempts_;
    return info;
}

// Committed and Empty cells give an empty status text.
QString TResultCache::statusText(CellStatus status, const QString& message) {
    switch (status) {
        case CellStatus::Unsaved:
            return QStringLiteral("Nicht vom Server gepeichert.");
        case CellStatus::Error:
            return QStringLiteral("Fehler: ") + message;
        case CellStatus::Warning:
            return QStringLiteral("Warnung: ") + message;
        case CellStatus::Edited:
            return QStringLiteral(
                "Zelle wurde verändert. Zum Speichern in der Zelle Enter-Taste drücken.");
        case CellStatus::Sent:
            return QStringLiteral("Zelle wurde noch nicht vom Server gespeichert.");
        case CellStatus::Committed:
        case CellStatus::Empty:
            break;
    }
    return {};
}

}  // namespace plj::client
