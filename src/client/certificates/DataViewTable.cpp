/*
 * Builds the compilation view's rows from an event's athletes and the providers' result tables.
 * The event layout is team, given name, name and club, then one column per provider from
 * kCertificateColumn on, then team member columns that grow as rows need them. The cup layout is
 * passed in whole and has no member columns. setAthletes must run before addResults, because rows
 * are created on the first result and only for athletes it stored.
 */
#include "client/certificates/DataViewTable.h"

#include <algorithm>

#include "client/results/ResultCompare.h"
#include "client/results/ResultText.h"
#include "client/shell/Language.h"

namespace plj::client {

namespace {

QString memberCaption(int number) {
    // The number is padded to two characters with a space, so 3 becomes " 3" and 12 stays "12".
    return replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%mitglied ")) +
           QStringLiteral("%1").arg(number, 2);
}

QString fullName(const ws::AthleteType& athlete) {
    return athlete.Name ? athlete.Name->givenName + QLatin1Char(' ') + athlete.Name->surName
                        : QString();
}

}  // namespace

DataViewTable::DataViewTable(std::vector<TAggInfo> providers) : providers_(std::move(providers)) {
    captions_ << replaceLanguageString(QStringLiteral("%lcTeam%")) << QStringLiteral("Vorname")
              << QStringLiteral("Name") << replaceLanguageString(QStringLiteral("%lcClub%"));
    widths_ = {70, 100, 100, 80};
    columnProviders_ = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        captions_ << providers_[i].caption;
        widths_.push_back(70);
        columnProviders_.push_back(int(i));
    }
    ensureMemberColumns(kInitialMemberColumns);
}

DataViewTable::DataViewTable(QStringList captions, std::vector<int> widths,
                             std::vector<TAggInfo> providers, std::vector<int> columnProviders,
                             int certificateColumn)
    : captions_(std::move(captions)),
      widths_(std::move(widths)),
      providers_(std::move(providers)),
      columnProviders_(std::move(columnProviders)),
      certificateColumn_(certificateColumn),
      memberColumns_(false) {}

int DataViewTable::firstMemberColumn() const {
    // Without member columns, the first member column is one past the end, so no member columns
    // count as present.
    return memberColumns_ ? kCertificateColumn + int(providers_.size()) : columnCount();
}

const TAggInfo* DataViewTable::providerOf(int column) const {
    if (column < 0 || column >= int(columnProviders_.size()))
        return nullptr;
    const int index = columnProviders_[std::size_t(column)];
    if (index < 0 || index >= int(providers_.size()))
        return nullptr;
    return &providers_[std::size_t(index)];
}

int DataViewTable::columnOfProvider(int providerIndex) const {
    const auto at = std::find(columnProviders_.begin(), columnProviders_.end(), providerIndex);
    // A negative index would match the -1 entries of non-provider columns, so it is rejected
    // explicitly.
    return providerIndex < 0 || at == columnProviders_.end() ? -1
                                                             : int(at - columnProviders_.begin());
}

void DataViewTable::ensureMemberColumns(int count) {
    // Appends only the missing member captions. With 2 present and count 4, members 3 and 4 are
    // added. Every existing row is then padded to the new width so its cells stay aligned with the
    // captions.
    const int present = columnCount() - firstMemberColumn();
    for (int n = present + 1; n <= count; ++n) {
        captions_ << memberCaption(n);
        widths_.push_back(100);
    }
    for (DataViewRow& row : rows_) {
        while (row.cells.size() < captions_.size())
            row.cells << QString();
    }
}

void DataViewTable::setAthletes(const std::vector<ws::AthleteType>& athletes) {
    athletes_.clear();
    teams_.clear();
    for (const ws::AthleteType& athlete : athletes) {
        athletes_[athlete.AthleteID] = athlete;
        // Team id 0 means no team. Members are grouped by team id in the order the athletes
        // arrive.
        if (athlete.Team && athlete.Team->TeamID != 0)
            teams_[athlete.Team->TeamID].push_back(athlete.AthleteID);
    }
}

DataViewRow* DataViewTable::rowOf(int athleteId) {
    const auto at = rowIndex_.find(athleteId);
    // The pointer goes into rows_, and push_back in addRow can move rows_, so use it only until
    // the next row is added.
    return at == rowIndex_.end() ? nullptr : &rows_[at->second];
}

DataViewRow& DataViewTable::addRow(const ws::AthleteType& athlete) {
    DataViewRow row;
    row.athleteId = athlete.AthleteID;
    row.teamId = athlete.Team ? athlete.Team->TeamID : 0;
    row.cells << (athlete.Team ? athlete.Team->Name : QString())
              << (athlete.Name ? athlete.Name->givenName : QString())
              << (athlete.Name ? athlete.Name->surName : QString())
              << (athlete.Club && !athlete.Club->Name.isEmpty() ? athlete.Club->Name
                                                                : QStringLiteral("-"));
    QStringList members;
    if (row.teamId != 0) {
        for (int id : teams_[row.teamId]) {
            if (id != athlete.AthleteID)
                members << fullName(athletes_[id]);
        }
    }
    // Widens the member columns first so every teammate gets a column. The row is then padded with
    // empty provider cells up to the first member column, gets its members, and is padded to the
    // full width.
    ensureMemberColumns(int(members.size()));
    while (row.cells.size() < firstMemberColumn())
        row.cells << QString();
    row.cells << members;
    while (row.cells.size() < captions_.size())
        row.cells << QString();
    rowIndex_[athlete.AthleteID] = rows_.size();
    rows_.push_back(std::move(row));
    return rows_.back();
}

void DataViewTable::setCell(DataViewRow& row, int column, const QString& text) {
    QString& cell = row.cells[column];
    // A second result for the same athlete and column is appended after a comma rather than
    // replacing the first. For example, "12.5" then "13.0" gives "12.5, 13.0".
    cell = cell.isEmpty() ? text : cell + QStringLiteral(", ") + text;
}

void DataViewTable::addResults(int providerIndex, const ws::getResultTableResponse& table,
                               ResultFormat format) {
    const int column = kCertificateColumn + providerIndex;
    const bool team = table.ResultTableType && table.ResultTableType->Team;
    const QString pattern =
        table.ResultTableType ? table.ResultTableType->ResultUnitPattern : QString();
    const auto apply = [&](int athleteId, const QString& text) {
        DataViewRow* row = rowOf(athleteId);
        // The first result for an athlete without a row creates the row. Results for ids that
        // setAthletes did not store are dropped.
        if (row == nullptr) {
            const auto known = athletes_.find(athleteId);
            if (known == athletes_.end())
                return;
            row = &addRow(known->second);
        }
        setCell(*row, column, text);
    };
    for (const ws::AssignedResultType& result : table.Results) {
        const QString text = ResultToString(result, format, pattern);
        if (!team) {
            apply(result.AthleteId, text);
            continue;
        }
        // A team result is copied to every member of the team whose id comes first in TeamId.
        // Results without a team id, or for unknown teams, are skipped.
        if (result.TeamId.empty())
            continue;
        const auto members = teams_.find(result.TeamId.front());
        if (members == teams_.end())
            continue;
        for (int athleteId : members->second)
            apply(athleteId, text);
    }
}

void DataViewTable::addTestRows() {
    const auto sample = [this](const QString& team, const QString& given, const QString& surname,
                               const QString& club, int firstNumber, const QString& member) {
        DataViewRow row;
        row.cells << replaceLanguageString(team) << given << replaceLanguageString(surname)
                  << replaceLanguageString(club);
        for (std::size_t i = 0; i < providers_.size(); ++i)
            row.cells << QString::number(firstNumber + int(i));
        // Member cells fill the rest of the row, numbered from 1, so the sample has one member per
        // member column.
        for (int n = 1; row.cells.size() < captions_.size(); ++n)
            row.cells << replaceLanguageString(member) + QString::number(n);
        // Sample rows keep athleteId 0 and never enter rowIndex_, so no result lands in them.
        rows_.push_back(std::move(row));
    };
    sample(QStringLiteral("Muster-%lcTeam%"), QStringLiteral("Umlaut-Test"),
           QStringLiteral("(äöüêéèß-ÄÖÜ)-%lcAth%"), QStringLiteral("%lcClub_sample1%"), 2,
           QStringLiteral("%lcTeam_joinedSubPrefix%mitglied A"));
    sample(QStringLiteral("Muster-%lcTeam% 2"), QStringLiteral("Muster"),
           QStringLiteral("Schüler 2"), QStringLiteral("%lcClub_sample2%"), 3,
           QStringLiteral("%lcTeam_joinedSubPrefix%mitglied B"));
}

void DataViewTable::sort(const std::vector<int>& primary, const std::vector<int>& fallback,
                         bool descending) {
    std::vector<int> columns;
    // Primary columns are compared first, then fallback columns. Columns out of range are dropped.
    for (const std::vector<int>* list : {&primary, &fallback}) {
        for (int column : *list) {
            if (column >= 0 && column < columnCount())
                columns.push_back(column);
        }
    }
    // stable_sort keeps the loaded order among rows that are equal in every sort column.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const DataViewRow& a, const DataViewRow& b) {
        for (int column : columns) {
            const int c =
                CompareListItems(a.cells.value(column), b.cells.value(column), descending);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    // Rows have moved, so the athlete-to-row index is rebuilt. Rows with athleteId 0 are left out.
    rowIndex_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].athleteId != 0)
            rowIndex_[rows_[i].athleteId] = i;
    }
}

}  // namespace plj::client
