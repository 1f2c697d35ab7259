#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "client/results/DisciplineInfo.h"
#include "client/results/ResultFormat.h"
#include "client/results/TResultChange.h"
#include "client/results/TResultTableList.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// What the grid paints: the open edit and the rows of one heat (or of all heats) in order.
// The rows are borrowed from the cache and valid until its next change.
struct TResultTable {
    int editRow = 0;
    int editAttempt = -1;
    QString editText;
    std::vector<const TResultRow*> rows;
};

// The model behind the result entry grid of one discipline: one row per participant, grouped
// by heat, one cell per attempt. It keeps what the server last reported, the typed text not yet
// sent, the changes sent but not confirmed, and per-cell warnings and errors, and tells its owner
// what to repaint. It makes no service calls: the owner feeds in the participant list and the
// results and reports the outcome of each store.
//
// Attempts are 1-based in every call; the change callback receives the row's position in its
// heat (0 for "everything") and a 0-based attempt index. Participants are identified by the
// discipline's result assignment: athlete or team id, bib, or heat * 65536 + lane.
class TResultCache {
public:
    using ChangeCallback = std::function<void(int row, int attemptIndex)>;

    static constexpr int kLaneFactor = 65536;
    static inline const QString kNotPossibleWarning = QStringLiteral(
        "Ergebnis ist nicht in der Liste möglicher Ergebnisse(Höhen,Zielweiten,...) der "
        "Disziplin");

    TResultCache(int disciplineId, std::optional<QList<int>> possibleResults, int listVersion,
                 ResultFormat format, ChangeCallback onChange, int attempts, QString pattern,
                 ws::ResultValueType kind, ws::ResultAssignmentType assignment, bool team);

    // True when all six identify this cache's discipline; the owner then keeps the cache (and
    // its pending changes) and refills it.
    bool isForDisciplin(int disciplineId, ws::ResultValueType kind, ResultFormat format,
                        ws::ResultAssignmentType assignment, int attempts, bool team) const;

    void clear(int listVersion);
    void addAthleteRow(int heat, const ws::AthleteType& athlete, int itemVersion, bool force,
                       const std::vector<int>& bibs, const ws::AssignedResultTypes& results);
    void addTeamRow(int heat, const ws::TeamWithAthletesType& team, int itemVersion, bool force,
                    const std::vector<int>& bibs, const ws::AssignedResultTypes& results);
    // Clears and fills the cache from a participant list and the discipline's results, with a
    // single notification.
    void fill(const ws::getDisciplinParticipantsResponse& list,
              const ws::AssignedResultTypes& results);

    void beginUpdate();
    void endUpdate();
    void notifyChange(int row, int attemptIndex);

    // Records typed text of a cell. False (and nothing recorded) when there is no such row or
    // the row has no cell for the attempt: typing there is refused.
    bool beginEdit(int heat, int position, const QString& text, int attempt);
    void cancelEdit();

    // A change sent to the server. False when the id is 0 or no row has a cell for it.
    bool addChange(int id, int attempt, const std::optional<ws::ResultType>& result);
    void changeCommitted(int id, int attempt, const std::optional<ws::ResultType>& result);
    void setError(int id, int attempt, const QString& message);
    void setWarning(int index, int attempt, const QString& message);
    bool hasUncommitedChanges() const;
    int pendingChangeCount() const { return int(changes_.size()); }

    // Typed text that is no result. The mark is kept by heat and position, so it survives a
    // reload (as when bibs are assigned meanwhile) until the cell is typed into again. A
    // refusal (setError) is kept the same way.
    void markParseError(int heat, int position, int attempt, const QString& text,
                        const QString& message);

    TResultTable getResultTable(int heat) const;
    TResultTable getResultTable() const;
    int getNoOfHeats() const { return rows_.getHeatCount(); }
    int getHeatRowCount(int heat) const { return rows_.getHeatRowCount(heat); }
    QString getNameOf(int heat, int position) const;
    QString getErrMsg(int heat, int position, int attempt) const;
    CellStatus getStatusOf(int heat, int position, int attempt) const;
    QString getTextOf(int heat, int position, int attempt) const;
    int getListItemVersion(int heat, int position) const;
    int getAthleteIdOfRow(int heat, int position) const;
    int getTeamIdOfRow(int heat, int position) const;
    std::vector<int> getBibsOfRow(int heat, int position) const;
    const TResultRow* row(int heat, int position) const {
        return rows_.getHeatItem(heat, position);
    }

    int getDisciplinId() const { return disciplineId_; }
    int getAttempts() const { return attempts_; }
    ws::ResultAssignmentType getAssignmentType() const { return assignment_; }
    bool isTeamDisc() const { return team_; }
    ws::ResultValueType getDiscResultType() const { return kind_; }
    ResultFormat getResultFormat() const { return format_; }
    int listVersion() const { return listVersion_; }

    // A cell with the cache's format and pattern.
    TResultType getResultType(const std::optional<ws::ResultType>& result, CellStatus status) const;
    // False when the discipline has a list of possible results and the result is not on it.
    bool checkHeights(const std::optional<ws::ResultType>& result) const;
    TDisciplineInfo getResultCachePartofDisciplineInfo() const;

    // The status line text of a cell.
    static QString statusText(CellStatus status, const QString& message);

private:
    int findRow(int id) const;
    bool belongsTo(const TResultRow& row, int index, int id) const;
    void addRow(int heat, std::unique_ptr<TResultRow> row, bool force,
                const ws::AssignedResultTypes& results);
    void applyUncomittedChanges(int index);
    void applyParseErrors(int index);
    void notifyRowOf(int index, int attempt);
    QString textOf(const std::optional<ws::ResultType>& result) const;

    int disciplineId_;
    std::optional<QList<int>> possibleResults_;
    int listVersion_;
    ResultFormat format_;
    ChangeCallback onChange_;
    int attempts_;
    QString pattern_;
    ws::ResultValueType kind_;
    ws::ResultAssignmentType assignment_;
    bool team_;

    TResultTableList rows_;
    std::vector<TResultChange> changes_;
    struct ParseError {
        QString text;
        QString message;
    };
    std::map<std::tuple<int, int, int>, ParseError> parseErrors_;

    int editHeat_ = -1;
    int editRow_ = 0;
    int editAttempt_ = -1;
    QString editText_;

    bool updating_ = false;
    bool notificationPending_ = false;
};

}  // namespace plj::client
