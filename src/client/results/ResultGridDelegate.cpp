#include "client/results/ResultGridDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "client/results/ResultGridModel.h"

namespace plj::client {

namespace {

QColor markOf(int status) {
    switch (CellStatus(status)) {
        case CellStatus::Unsaved:
            return Qt::yellow;
        case CellStatus::Error:
            return Qt::red;
        case CellStatus::Warning:
            return QColor(255, 165, 0);
        case CellStatus::Edited:
            return QColor(192, 192, 192);
        case CellStatus::Sent:
            return Qt::gray;
        case CellStatus::Committed:
        case CellStatus::Empty:
            break;
    }
    return {};
}

}  // namespace

void ResultGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const int status = index.data(ResultGridModel::StatusRole).toInt();
    if (const QColor mark = status >= 0 ? markOf(status) : QColor(); mark.isValid()) {
        QRect bar = option.rect;
        bar.setTop(bar.bottom() - 4);
        painter->fillRect(bar, mark);
    }
    if (index.column() == 0 && index.data(ResultGridModel::ChangedRole).toBool()) {
        QRect bar = option.rect;
        bar.setWidth(5);
        painter->fillRect(bar, Qt::yellow);
    }
}

QWidget* ResultGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("ResultEditor"));
    // Every change is typed text of the cell: the model tracks it while the editor is open.
    const QPersistentModelIndex cell(index);
    connect(editor, &QLineEdit::textEdited, this, [cell](const QString& text) {
        if (cell.isValid())
            const_cast<QAbstractItemModel*>(cell.model())->setData(cell, text, Qt::EditRole);
    });
    editor->installEventFilter(const_cast<ResultGridDelegate*>(this));
    editor->setProperty("cellRow", index.row());
    editor->setProperty("cellColumn", index.column());
    return editor;
}

// Every change already reached the model while typing; writing the text again when the editor
// closes would turn a cell just sent back into an edited one.
void ResultGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool ResultGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
            key == Qt::Key_Plus) {
            // The typed text already went to the model; the editor closes without writing it
            // again, and the window commits the cell and moves on.
            editor->setObjectName(QString());  // closing: no longer the grid's editor
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit commitRequested(editor->property("cellRow").toInt(),
                                 editor->property("cellColumn").toInt(), editor->text(),
                                 key == Qt::Key_Enter ? int(Qt::Key_Return) : key);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace plj::client
