#pragma once

#include "client/shell/ISearchDialog.h"
#include "client/shell/TPLJForm.h"

#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QLineEdit;
class QModelIndex;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace plj::client {

// The shared search window "Suchen...": finds entries in the lists of the calling window as
// the user types. Every word typed must appear in one of the searched columns (letter case
// aside); at most ten entries are listed, sorted by their first column. Choosing a result
// selects its entry in the calling window's list; Enter or a double click goes there.
//
// While it is open, a change of a searched list (a reload) runs the search again shortly
// afterwards; a mere change of the selection there does not.
//
// A searched list is a QTreeWidget or a QTreeView over an item model: both are read through
// their model (the rows of the view's model in view order, their display texts).
class TSearchForm : public TPLJForm, public ISearchDialog {
    Q_OBJECT
public:
    static constexpr int kApplyDelayMs = 60;
    static constexpr int kMaxResults = 10;

    explicit TSearchForm(QWidget* parent = nullptr);
    ~TSearchForm() override;

    void reloadData() override;

    void openSearchDialog(const QList<QTreeView*>& views, const QList<int>& cols) override;

    // Fills the result list from the searched lists.
    void ApplyFilter();
    // Enter or a double click: goes to the chosen entry's list and closes.
    void accept();

    // The words of a search text: split at blanks; a text in double quotation marks is one
    // word.
    static QStringList searchWords(const QString& text);
    // Whether every word (already in upper case) appears in one of the columns of the entry
    // (any cell of its row), looked at in the order of columns; the look ends at the first
    // column the entry lacks (beyond the model's columns, or a cell without data).
    static bool matches(const QModelIndex& entry, const QStringList& upperWords,
                        const QList<int>& columns);

    QLineEdit* edit() const { return Edit1; }
    QTreeWidget* resultList() const { return ListView1; }
    QTimer* applyScheduler() const { return ApplyScheduler; }
    // The position among the searched lists of the list holding the chosen entry, or -1.
    int listViewSelIndex() const { return ListViewSelIndex; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restoreChangeEvents();
    void watch(QTreeView* view);
    void setCols(const QTreeView* source);
    void placeBelow(const QTreeView* view);
    void clearResults();
    void listChanged(bool contentChanged);
    void resultChosen();
    void selectResult(int row);

    QLineEdit* Edit1;
    QTreeWidget* ListView1;
    QTimer* ApplyScheduler;
    QList<QPointer<QTreeView>> FParentListViews;
    // The source entry of each result row: its list's position and its row there.
    struct Source {
        int list = -1;
        QPersistentModelIndex entry;
    };
    QList<Source> sources_;
    QList<QMetaObject::Connection> watches_;
    QList<int> FColsToSearch;
    int ListViewSelIndex = -1;
};

}  // namespace plj::client
