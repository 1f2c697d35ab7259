#pragma once

#include <QList>

class QTreeView;

namespace plj::client {

// The shared search window as the rest of the client reaches it (ShellServices).
class ISearchDialog {
public:
    virtual ~ISearchDialog() = default;
    // views: the caller's lists to search (all with the same columns), tree widgets or views
    // over item models; cols: the columns compared, 0 being an entry's caption.
    virtual void openSearchDialog(const QList<QTreeView*>& views, const QList<int>& cols) = 0;
};

}  // namespace plj::client
