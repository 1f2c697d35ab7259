/*
 * Turns a result table and a participant list into the rows of the analysis list. The of*
 * functions bring athletes, teams, cup finishers and cup teams into the one AnalyseParticipant
 * form. build groups the results by participant and attempt. It then emits one row per listed
 * participant that has results, in list order, followed by rows for results whose participant is
 * not listed. captions and resultColumns describe the same layout: the participant columns (one
 * for teams, four otherwise) followed by one column per attempt.
 */
#include "client/evaluation/AnalyseRows.h"

#include <algorithm>
#include <map>

#include "client/results/EInvalidResultUnitPattern.h"
#include "client/results/ResultText.h"

namespace plj::client {

namespace {

// Example: bibs {3, 17} give "3,17"; no bibs give an empty text.
QString bibText(const std::vector<int>& bibs) {
    QStringList parts;
    for (int bib : bibs)
        parts << QString::number(bib);
    return parts.join(QLatin1Char(','));
}

QString cellText(const ws::ResultType& result, ResultFormat format, const QString& pattern) {
    try {
        return ResultToString(result, format, pattern);
    } catch (const EInvalidResultUnitPattern&) {
        // A pattern the client cannot read still shows the value.
        return ResultToString(result, format, QString());
    }
}

// A team result counts for its first team id. A result with no team id gives 0, which build skips.
int participantOf(bool team, const ws::AssignedResultType& r) {
    if (!team)
        return r.AthleteId;
    return r.TeamId.empty() ? 0 : r.TeamId.front();
}

}  // namespace

std::vector<AnalyseParticipant> AnalyseRows::ofAthletes(const ws::getAthletesResponse& athletes) {
    std::vector<AnalyseParticipant> out;
    out.reserve(athletes.size());
    for (const ws::AthleteType& a : athletes) {
        AnalyseParticipant p;
        p.id = a.AthleteID;
        p.bibs = bibText(a.Bib);
        if (a.Name) {
            p.givenName = a.Name->givenName;
            p.surname = a.Name->surName;
        }
        if (a.Team)
            p.team = a.Team->Name;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<AnalyseParticipant> AnalyseRows::ofTeams(const ws::getTeamsResponse& teams) {
    std::vector<AnalyseParticipant> out;
    out.reserve(teams.size());
    for (const ws::TeamType& t : teams)
        out.push_back(AnalyseParticipant{t.TeamID, QString(), QString(), QString(), t.Name});
    return out;
}

std::vector<AnalyseParticipant> AnalyseRows::ofFinishers(
    const std::vector<ws::FinisherType>& finishers) {
    std::vector<AnalyseParticipant> out;
    for (const ws::FinisherType& f : finishers) {
        if (!f.Athlete)
            continue;
        // The single athlete is wrapped in a vector to reuse ofAthletes; one input always gives
        // one output, so front() exists.
        std::vector<ws::AthleteType> one{*f.Athlete};
        AnalyseParticipant p = ofAthletes(one).front();
        QStringList names;
        for (const ws::CupTeamType& t : f.Teams)
            names << t.Name;
        // The team column lists every cup team of the finisher, e.g. "A, B", and is empty when
        // there are none.
        p.team = names.join(QStringLiteral(", "));
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<AnalyseParticipant> AnalyseRows::ofCupTeams(const std::vector<ws::CupTeamType>& teams) {
    std::vector<AnalyseParticipant> out;
    for (const ws::CupTeamType& t : teams)
        out.push_back(AnalyseParticipant{t.TeamID, QString(), QString(), QString(), t.Name});
    return out;
}

int AnalyseRows::resultColumns(const ws::AssignedResultTypes& results) {
    int widest = 0;
    // An empty table gives 0 columns; attempts below 1 never raise the count.
    for (const auto& r : results)
        widest = std::max(widest, r.Attempt);
    return widest;
}

QStringList AnalyseRows::captions(bool team, int resultColumns) {
    QStringList out;
    if (team) {
        out << QStringLiteral("%lcTeam%");
    } else {
        out << QStringLiteral("Startnr.") << QStringLiteral("Vorname") << QStringLiteral("Nachname")
            << QStringLiteral("%lcTeam%");
    }
    for (int i = 1; i <= resultColumns; ++i)
        out << QStringLiteral("%1.").arg(i);
    return out;
}

std::vector<AnalyseRow> AnalyseRows::build(bool team, const ws::AssignedResultTypes& results,
                                           const std::vector<AnalyseParticipant>& participants,
                                           ResultFormat format, const QString& pattern) {
    const int columns = resultColumns(results);
    // This must match captions: one participant column for teams, four otherwise.
    const int fixed = team ? 1 : 4;
    // participant id -> attempt -> result
    std::map<int, std::map<int, const ws::AssignedResultType*>> byParticipant;
    for (const auto& r : results) {
        const int id = participantOf(team, r);
        // Results without a participant, or with an attempt below 1, are dropped. A later result
        // for the same participant and attempt replaces an earlier one.
        if (id != 0 && r.Attempt >= 1)
            byParticipant[id][r.Attempt] = &r;
    }
    std::vector<AnalyseRow> rows;
    const auto rowOf = [&](const AnalyseParticipant& p,
                           const std::map<int, const ws::AssignedResultType*>& cells) {
        AnalyseRow row;
        row.participantId = p.id;
        if (team)
            row.cells << p.team;
        else
            row.cells << p.bibs << p.givenName << p.surname << p.team;
        for (int attempt = 1; attempt <= columns; ++attempt) {
            const auto at = cells.find(attempt);
            // A missing attempt leaves its cell empty. Example: attempts 1 and 3 with 3 columns
            // give cells r1, "", r3.
            row.cells << (at != cells.end() ? cellText(*at->second, format, pattern) : QString());
        }
        Q_ASSERT(row.cells.size() == fixed + columns);
        return row;
    };
    for (const AnalyseParticipant& p : participants) {
        const auto found = byParticipant.find(p.id);
        if (found == byParticipant.end())
            continue;
        rows.push_back(rowOf(p, found->second));
        // Erasing the entry gives a participant listed twice only one row, and leaves in the map
        // only the results of unlisted participants.
        byParticipant.erase(found);
    }
    // Results of someone missing from the participant list still show, under the id.
    for (const auto& [id, cells] : byParticipant) {
        AnalyseParticipant unknown;
        unknown.id = id;
        (team ? unknown.team : unknown.surname) = QStringLiteral("(ID %1)").arg(id);
        rows.push_back(rowOf(unknown, cells));
    }
    return rows;
}

}  // namespace plj::client
