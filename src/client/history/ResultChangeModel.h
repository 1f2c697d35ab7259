#pragma once

#include <QAbstractTableModel>
#include <QHash>

#include "protocol/types/ResultHistoryTypes.h"

namespace plj::client {

// Changes of results as rows: time, entry PC (or session), discipline, participant, attempt and
// the value before and after. Kept in the order given (the server sends an event's changes
// newest first, a cell's oldest first).
class ResultChangeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Station, Discipline, Participant, Attempt, Change, ColumnCount };
    // The change's id, on every column.
    static constexpr int ChangeIdRole = Qt::UserRole + 1;

    explicit ResultChangeModel(QObject* parent = nullptr);

    void setChanges(ws::ResultChangeTypes changes, QHash<int, QString> disciplineNames = {},
                    QHash<int, QString> participantNames = {});
    const ws::ResultChangeType* changeAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A value as the lists show it; "kein Ergebnis" for none.
    static QString valueText(const std::optional<ws::ResultType>& value);
    // Who made a change: the entry PC, else the session.
    static QString stationText(const ws::ResultChangeType& change);
    // The local time of a change, "13.12. 14:05:09".
    static QString timeText(const QString& isoUtc);

private:
    ws::ResultChangeTypes changes_;
    QHash<int, QString> disciplineNames_;
    QHash<int, QString> participantNames_;
};

}  // namespace plj::client
