/*
 * Builds a DataViewTable from a cup result table. It first lays out captions, widths and provider
 * positions, then adds one row per listed athlete in the same column order, so the two passes must
 * stay in step. It also picks the certificate column and the default sort columns, both anchored
 * on the first team column.
 */
#include "client/certificates/CupDataViewLayout.h"

#include "client/cups/TCupAthleteList.h"
#include "client/shell/Language.h"

namespace plj::client::CupDataViewLayout {

namespace {

constexpr int kNameWidth = 100;
constexpr int kResultWidth = 70;
constexpr int kCountWidth = 50;
constexpr int kEventWidth = 100;

// The compilation position of a provider of the cup result table, -1 when unknown.
int positionOf(const TCupAthleteList::Provider* provider, const std::vector<TAggInfo>& providers) {
    if (provider == nullptr)
        return -1;
    for (std::size_t i = 0; i < providers.size(); ++i) {
        if (providers[i].providerId == provider->providerId)
            return int(i);
    }
    return -1;
}

// An athlete is listed when it has no teams, or results of its own, or a team with results.
bool listed(const TCupAthlete& athlete) {
    if (athlete.getNoOfTeams() == 0 || athlete.getNoOfResults() > 0)
        return true;
    return athlete.getNoOfTeamsWithResults() > 0;
}

}  // namespace

int firstTeamColumn(const TCupAthleteList& list) {
    // Columns 0 and 1 are the names, then come the custom columns. With 3 custom columns the first
    // team is column 5.
    return list.getNoOfCompetitions() > 0 ? 2 + list.getNoOfCustomCols() : -1;
}

DataViewTable table(const TCupAthleteList& list, const std::vector<TAggInfo>& providers,
                    std::optional<int> teamsWithResults) {
    QStringList captions{QStringLiteral("Vorname"), QStringLiteral("Nachname")};
    std::vector<int> widths{kNameWidth, kNameWidth};
    // -1 marks a column that shows no compilation provider. Any other value is the provider's
    // position in providers.
    std::vector<int> columnProviders{-1, -1};
    const auto add = [&](const QString& caption, int width, int provider) {
        captions << caption;
        widths.push_back(width);
        columnProviders.push_back(provider);
    };
    for (int c = 0; c < list.getNoOfCustomCols(); ++c)
        add(list.getCustomColumnName(c), kNameWidth, -1);
    const QString teamWord = replaceLanguageString(QStringLiteral("%lcTeam%"));
    for (int n = 1; n <= list.getNoOfCompetitions(); ++n) {
        add(teamWord + QLatin1Char(' ') + QString::number(n), kResultWidth, -1);
        // Each event adds its team name column, then one column per team provider. With 2 events
        // and one team provider named X this gives "<team> 1", X_T1, "<team> 2", X_T2.
        for (int k = 0; k < list.getNoOfTeamAggs(); ++k) {
            const TCupAthleteList::Provider* provider = list.getTeamAgg(k);
            const QString name = provider != nullptr ? provider->name : QStringLiteral("Unbenannt");
            add(name + QStringLiteral("_T") + QString::number(n), kResultWidth,
                positionOf(provider, providers));
        }
    }
    for (int k = 0; k < list.getNoOfAthleteAggs(); ++k) {
        const TCupAthleteList::Provider* provider = list.getAthAgg(k);
        add(provider != nullptr ? provider->name : QStringLiteral("Unbenannt"), kResultWidth,
            positionOf(provider, providers));
    }
    add(QStringLiteral("Anzahl Cup-Teilnahmen"), kCountWidth, -1);
    for (int e = 0; e < list.getNoOfCompetitions(); ++e)
        add(list.getCompetitionName(e), kEventWidth, -1);

    // The certificate column shows the compilation's first provider, as in the event layout.
    int certificate = -1;
    // Finds the column showing the provider at position 0. The loop stops at the first match
    // because certificate becomes non-negative.
    for (std::size_t c = 0; c < columnProviders.size() && certificate < 0; ++c) {
        if (columnProviders[c] == 0)
            certificate = int(c);
    }
    // Without such a column, falls back to the first team column, or to -1 in a cup without
    // events.
    if (certificate < 0)
        certificate = firstTeamColumn(list);
    DataViewTable result(captions, std::move(widths), providers, std::move(columnProviders),
                         certificate);

    for (int i = 0; i < list.getAthleteCount(); ++i) {
        const TCupAthlete& athlete = *list.getAthlete(i);
        if (!listed(athlete))
            continue;
        if (teamsWithResults && athlete.getNoOfTeamsWithResults() != *teamsWithResults)
            continue;
        DataViewRow row;
        row.athleteId = athlete.id();
        row.cells << athlete.givenName() << athlete.surname();
        for (int c = 0; c < list.getNoOfCustomCols(); ++c)
            row.cells << athlete.getCustomColData(c);
        for (int n = 0; n < list.getNoOfCompetitions(); ++n) {
            const TCupTeam* team = athlete.getTeam(n);
            // The team name is shown only when the team or the athlete has results. The team
            // provider cells are still filled from any team that exists.
            const bool named =
                team != nullptr && (team->getNoOfResults() > 0 || athlete.getNoOfResults() > 0);
            row.cells << (named ? team->name() : QString());
            for (int k = 0; k < list.getNoOfTeamAggs(); ++k)
                row.cells << (team != nullptr ? team->getResultString(k) : QString());
        }
        for (int k = 0; k < list.getNoOfAthleteAggs(); ++k)
            row.cells << athlete.getResultString(k);
        row.cells << QString::number(athlete.getNoOfParticipations());
        for (int e = 0; e < list.getNoOfCompetitions(); ++e)
            row.cells << athlete.getCompetitionParticipationString(e);
        result.rows().push_back(std::move(row));
    }
    return result;
}

DefaultSort defaultSort(const TCupAthleteList& list) {
    DefaultSort sort;
    const int team = firstTeamColumn(list);
    if (team < 0)
        return sort;
    // With team providers, the first of them, right after the first team's name, is the primary
    // sort column. For example, a first team at column 2 gives primary {3} and fallback {2}.
    sort.primary = {list.getNoOfTeamAggs() > 0 ? team + 1 : team};
    sort.fallback = {team};
    return sort;
}

}  // namespace plj::client::CupDataViewLayout
