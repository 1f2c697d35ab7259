#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace plj::client {

// The rows of a read-only check list as texts, one cell per column; the window keeps what a row
// stands for in the same order (source row i of the model is entry i of the window's list).
class CheckListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CheckListModel(QStringList captions, QObject* parent = nullptr);

    void setCaptions(QStringList captions);
    void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList captions_;
    QList<QStringList> rows_;
};

}  // namespace plj::client
