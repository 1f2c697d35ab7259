#pragma once

#include <QString>
#include <QtGlobal>

class QAction;
class QMenu;
class QMenuBar;

namespace plj::client {

class TAthleteForm;

// The athlete window's menu bar and the context menu of its list: builds the entries and
// wires each to the window's action.
class AthleteFormMenus {
public:
    AthleteFormMenus(TAthleteForm& form, QMenuBar* menuBar, QMenu* popup);

    // The context menu with its entries enabled for the number of selected rows.
    QMenu* contextMenu(qsizetype selected);

private:
    QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                       void (TAthleteForm::*slot)());

    TAthleteForm& form_;
    QMenu* PopupMenu1;
    QAction* AssignResultsItem;
    QAction* AssignBibsItem;
    QAction* RemoveBibsItem;
    QAction* SwapNamesItem;
    QAction* RemoveItem;
};

}  // namespace plj::client
