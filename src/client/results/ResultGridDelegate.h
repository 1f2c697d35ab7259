#pragma once

#include <QStyledItemDelegate>

namespace plj::client {

// Paints the result entry grid's marks (a 5-pixel bar under a result cell in the colour of its
// state, a 5-pixel bar left of a row changed since the comparison version) and edits result
// cells in a line edit whose every change goes to the model. Enter, Space and "+" in the editor
// ask the window to commit the cell.
class ResultGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    // The editor of the cell (row, column) asks to commit its text; key is Qt::Key_Return,
    // Qt::Key_Space or Qt::Key_Plus.
    void commitRequested(int row, int column, const QString& text, int key);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace plj::client
