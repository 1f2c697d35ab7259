#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "client/certificates/TAggInfo.h"
#include "client/results/ResultFormat.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// One row of the compilation view: an athlete with the cells of every column.
struct DataViewRow {
    int athleteId = 0;
    int teamId = 0;
    QStringList cells;
};

// The table of the compilation view as plain data: built on the worker thread from the
// athletes and the providers' result tables, then handed whole to the user-interface thread.
// Event layout: team, given name, surname, club; one column per provider; the team members.
// Other layouts (a cup's) bring their own columns and have no member columns.
class DataViewTable {
public:
    static constexpr int kCertificateColumn = 4;
    static constexpr int kInitialMemberColumns = 12;

    DataViewTable() = default;
    // The columns of the event layout for these providers, without rows.
    explicit DataViewTable(std::vector<TAggInfo> providers);
    // A layout of its own: every column's caption and width, the index of the provider each
    // column shows (-1 for other columns) and the certificate column.
    DataViewTable(QStringList captions, std::vector<int> widths, std::vector<TAggInfo> providers,
                  std::vector<int> columnProviders, int certificateColumn);

    const QStringList& captions() const { return captions_; }
    const std::vector<int>& widths() const { return widths_; }
    const std::vector<TAggInfo>& providers() const { return providers_; }
    int columnCount() const { return int(captions_.size()); }
    int certificateColumn() const { return certificateColumn_; }
    // The first member column (the event layout's first column after the providers); the
    // column count in a layout without member columns.
    int firstMemberColumn() const;
    // The provider of a column, or nullptr for the other columns.
    const TAggInfo* providerOf(int column) const;
    // The first column showing the provider at providerIndex (a compilation position), -1 when
    // none does.
    int columnOfProvider(int providerIndex) const;

    std::vector<DataViewRow>& rows() { return rows_; }
    const std::vector<DataViewRow>& rows() const { return rows_; }

    // The athletes of the event, by id and by team, for the results to come.
    void setAthletes(const std::vector<ws::AthleteType>& athletes);
    // Puts the results of the provider at providerIndex into its column: a team result into
    // the row of every member of the result's team, several results of one athlete joined by
    // ", ". An athlete without a row gets one.
    void addResults(int providerIndex, const ws::getResultTableResponse& table,
                    ResultFormat format);

    // The two sample rows shown instead of data.
    void addTestRows();

    // Sorts the rows: column by column through primary, then fallback, with the list
    // comparison; the first difference decides, equal rows keep their order.
    void sort(const std::vector<int>& primary, const std::vector<int>& fallback, bool descending);

private:
    DataViewRow* rowOf(int athleteId);
    DataViewRow& addRow(const ws::AthleteType& athlete);
    void setCell(DataViewRow& row, int column, const QString& text);
    void ensureMemberColumns(int count);

    QStringList captions_;
    std::vector<int> widths_;
    std::vector<TAggInfo> providers_;
    // Per column the index of its provider, -1 for other columns; columns past its end show
    // no provider.
    std::vector<int> columnProviders_;
    int certificateColumn_ = kCertificateColumn;
    bool memberColumns_ = true;
    std::vector<DataViewRow> rows_;
    std::map<int, ws::AthleteType> athletes_;
    std::map<int, std::vector<int>> teams_;
    // Athlete id to row index.
    std::map<int, std::size_t> rowIndex_;
};

}  // namespace plj::client
