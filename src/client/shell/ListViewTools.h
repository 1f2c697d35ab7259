#pragma once

#include <QString>

#include <functional>

class QModelIndex;
class QTreeView;
class QWidget;

// The sort order of a list chosen by clicking a column header, kept in the settings file
// (section "SortInformation", the list's identifier followed by "sortCol" and "sortDir") so
// that a list looks the same after a restart.
//
// The state rides on the list itself like a tag: the low 16 bits hold the sort column (read
// as a signed number), bit 16 the direction (set = descending).
//
// Two kinds of list are sorted, through the same calls and the same compare routine:
// - a QTreeWidget: its top-level entries are put in order;
// - a QTreeView over a ListViewSortModel (the sort model between the view and the window's
//   item model): the sort model orders the rows and keeps them ordered as rows arrive.
// Any other view only has its state kept; its model's own sort() is asked to order it.
namespace plj::client {

// A window's compare routine for two entries of its list: below 0 when a goes first, 0 when
// equal, above 0 when b goes first. a and b are the two entries' cells in the sort column
// (of the tree widget's model, or of the model under the sort model); the routine reads
// getSortCol and getSortDir itself.
using ListViewCompare = std::function<int(const QModelIndex& a, const QModelIndex& b)>;

// When the window is created: reads the list's stored sort state, makes compare the list's
// compare routine (default: compareListItems) and sorts on a click on a column header. A
// view over a sort model is sorted from then on.
void initListView(QTreeView* view, ListViewCompare compare = {});

// Sorts by column. With toggle (a click on the header) the direction flips when column is
// the sort column already, else it becomes ascending; without toggle the direction stays.
// Stores the state and re-sorts the entries; a column beyond the last one changes nothing.
// Windows with a tree widget call SortListView(view, getSortCol(view), false) after filling
// it; a view over a sort model needs no call.
void SortListView(QTreeView* view, int column, bool toggle);

// The sort column (0 when the stored one does not exist in the list).
int getSortCol(const QTreeView* view);
// 1 = descending, 0 = ascending.
int getSortDir(const QTreeView* view);

// The names of the list and of each named parent up to its window, from the window down,
// each followed by "." (for example "AthleteForm.Panel1.ListView1.").
QString getListViewIndentifier(const QWidget* view);

// The default compare routine: the texts of the two cells, locale-aware, in the sort
// direction of view.
int compareListItems(const QTreeView* view, const QModelIndex& a, const QModelIndex& b);

}  // namespace plj::client
