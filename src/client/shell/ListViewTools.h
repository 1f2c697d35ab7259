#pragma once

#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The sort order of a list chosen by clicking a column header, kept in the settings file
// (section "SortInformation", the list's identifier followed by "sortCol" and "sortDir") so
// that a list looks the same after a restart.
//
// The state rides on the list itself like a tag: the low 16 bits hold the sort column (read
// as a signed number), bit 16 the direction (set = descending).
namespace plj::client {

// A window's compare routine for two entries of its list: below 0 when a goes first, 0 when
// equal, above 0 when b goes first. It reads getSortCol and getSortDir itself.
using ListViewCompare = std::function<int(const QTreeWidgetItem* a, const QTreeWidgetItem* b)>;

// When the window is created: reads the list's stored sort state, makes compare the list's
// compare routine (default: compareListItems) and sorts on a click on a column header.
void initListView(QTreeWidget* view, ListViewCompare compare = {});

// Sorts by column. With toggle (a click on the header) the direction flips when column is
// the sort column already, else it becomes ascending; without toggle the direction stays.
// Stores the state and re-sorts the entries; a column beyond the last one changes nothing.
// Windows call SortListView(view, getSortCol(view), false) after filling a list.
void SortListView(QTreeWidget* view, int column, bool toggle);

// The sort column (0 when the stored one does not exist in the list).
int getSortCol(const QTreeWidget* view);
// 1 = descending, 0 = ascending.
int getSortDir(const QTreeWidget* view);

// The names of the list and of each named parent up to its window, from the window down,
// each followed by "." (for example "AthleteForm.Panel1.ListView1.").
QString getListViewIndentifier(const QWidget* view);

// The default compare routine: the texts of the sort column, locale-aware, in the sort
// direction.
int compareListItems(const QTreeWidget* view, const QTreeWidgetItem* a, const QTreeWidgetItem* b);

}  // namespace plj::client
