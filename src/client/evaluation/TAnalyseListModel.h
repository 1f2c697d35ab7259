#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "client/evaluation/AnalyseRows.h"

namespace plj::client {

// The rows of the analysis list; the captions come localised from the window.
class TAnalyseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One reset with new captions and rows.
    void replace(QStringList captions, std::vector<AnalyseRow> rows);
    void clear();
    const AnalyseRow* rowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList captions_;
    std::vector<AnalyseRow> rows_;
};

}  // namespace plj::client
