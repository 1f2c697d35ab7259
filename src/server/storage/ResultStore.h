#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/types/ResultTypes.h"

namespace plj::server {

class Database;

// One stored result. It is held by exactly one of: an athlete, a team, or a bib (then it
// belongs to whoever holds the bib).
struct ResultRow {
    int id = 0;
    int disciplineId = 0;
    int attempt = 0;
    int athleteId = 0;
    int teamId = 0;
    int bib = 0;
    // The bib the result was entered with (the holding bib, or the one typed for a result
    // held by its athlete or team); 0 when it was entered otherwise.
    int enteredBib = 0;
    plj::ws::ResultType value;
};

// The results of the disciplines. Every change also writes a history row (time, session,
// provider, participant, attempt, old and new value) in the same transaction.
class ResultStore {
public:
    ResultStore(Database& db, QString sessionId) : db_(db), sessionId_(std::move(sessionId)) {}

    std::vector<ResultRow> ofDiscipline(int disciplineId);
    // The results of one attempt of a discipline, in the same order.
    std::vector<ResultRow> ofAttempt(int disciplineId, int attempt);
    // Results held directly by the athlete or team.
    std::vector<ResultRow> heldBy(int participantId);
    // Every result of the event that is held by a bib.
    std::vector<ResultRow> heldByBibs(int competitionId);

    // participantId is who the result counts for now (for the history).
    int insert(int competitionId, const ResultRow& row, int participantId);
    void change(int competitionId, const ResultRow& row, const plj::ws::ResultType& value,
                int participantId);
    void remove(int competitionId, const ResultRow& row, int participantId);
    // Keeps the bib a result held by its athlete or team was entered with (0: none).
    void setEnteredBib(int resultId, int bib);

    // The value as the history writes it.
    static QString valueText(const plj::ws::ResultType& value);

private:
    template <class... T>
    std::vector<ResultRow> select(const char* where, const T&... values);
    void writeHistory(int competitionId, const ResultRow& row, int participantId,
                      const QString& oldValue, const QString& newValue);

    Database& db_;
    QString sessionId_;
};

}  // namespace plj::server
