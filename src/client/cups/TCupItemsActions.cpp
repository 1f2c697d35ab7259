/*
 * Each action reads the current selection of one of the two lists and checks that it holds only
 * cup items or only their entries. It then packs the ids into a CupRequestData of the matching
 * kind and passes it to send, and finished reloads the lists when the answer arrives. The context
 * menu offers these actions per list and enables them with the same selection checks. Two actions
 * instead hand the cup or a team to another window through the registry.
 */
#include <QMenu>

#include "client/cups/CupItemModel.h"
#include "client/cups/CupItemView.h"
#include "client/cups/ICupWindows.h"
#include "client/cups/TCupItemsForm.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

// The cup item windows' actions on the selected rows and their context menus.
namespace plj::client {

using plj::ws::CupItemType;

void TCupItemsForm::moveEntries(CupItemView* source, const QModelIndex& target) {
    // A drop moves the entries selected in the source list to the item row it lands on. A drop on
    // an entry row or on empty space does nothing.
    if (source == nullptr || !onlyEntriesSelected(source) || !target.isValid() ||
        !target.data(CupItemModel::IsItemRole).toBool())
        return;
    CupRequestData data;
    data.kind = item_MoveEntries;
    data.ids = selectedIds(source, false);
    data.itemId = target.data(CupItemModel::IdRole).toInt();
    send(data);
}

void TCupItemsForm::splitOff(CupItemView* view) {
    if (!onlyEntriesSelected(view))
        return;
    CupRequestData data;
    data.kind = item_SplitEntries;
    data.ids = selectedIds(view, false);
    send(data);
}

// Only item rows are sent. The menu calls this with false for the completed list and with true for
// the open list.
void TCupItemsForm::markSelected(CupItemView* view, bool completed) {
    if (!onlyItemsSelected(view))
        return;
    CupRequestData data;
    data.kind = item_MarkCompleted;
    data.ids = selectedIds(view, true);
    data.completed = completed;
    send(data);
}

void TCupItemsForm::markAllCompleted() {
    // Without a chosen cup nothing is sent. The request carries no ids, so it applies to the whole
    // cup.
    if (cupId_ == 0 ||
        !prompter().askYesNo(this, QStringLiteral("Markieren als abgeschlossen"),
                             QStringLiteral("Sollen alle Einträge als abgeschlossen markiert "
                                            "werden?")))
        return;
    CupRequestData data;
    data.kind = item_MarkAllCompleted;
    send(data);
}

void TCupItemsForm::flipNames() {
    // Works only on item rows of the open list; the menu offers it only in athlete windows.
    if (!onlyItemsSelected(ListView2))
        return;
    CupRequestData data;
    data.kind = item_FlipNames;
    data.ids = selectedIds(ListView2, true);
    send(data);
}

void TCupItemsForm::showTeamAthletes() {
    // Items from both lists count, so exactly one item row must be selected across the two lists,
    // for example one completed team and nothing in the open list.
    QList<int> ids = selectedIds(ListView1, true) + selectedIds(ListView2, true);
    if (ids.size() != 1)
        return;
    // Filters the athlete window to this cup and team, with no count filter, no age class and
    // count 0.
    if (auto* athletes =
            WindowRegistry::instance().as<ICupItemsFilter>(roles::CupAthleteAssignForm))
        athletes->setFilter(cupId_, 0, ids.front(), 0, 0);
}

void TCupItemsForm::openImport() {
    if (cupId_ == 0)
        return;
    if (auto* import =
            WindowRegistry::instance().as<ICustomColImportForm>(roles::CustomColImportForm))
        import->showImportForm(cupId_);
}

void TCupItemsForm::showContextMenu(CupItemView* view, const QPoint& position) {
    QMenu menu(this);
    const bool items = onlyItemsSelected(view);
    const bool entries = onlyEntriesSelected(view);
    // The completed list only offers marking items back as open. The open list offers marking
    // completed, marking everything completed and, for athletes, swapping names.
    if (view == ListView1) {
        menu.addAction(QStringLiteral("Als offen markieren"), this,
                       [this] { markSelected(ListView1, false); })
            ->setEnabled(items);
    } else {
        menu.addAction(QStringLiteral("Als abgeschlossen markieren"), this,
                       [this] { markSelected(ListView2, true); })
            ->setEnabled(items);
        menu.addAction(QStringLiteral("Alle als abgeschlossen markieren"), this,
                       &TCupItemsForm::markAllCompleted);
        if (itemType_ == CupItemType::Athlete)
            menu.addAction(QStringLiteral("Vor- und Nachname tauschen"), this,
                           &TCupItemsForm::flipNames)
                ->setEnabled(items);
    }
    // Splitting entries off is offered in both lists and is enabled only when the selection holds
    // entries alone.
    menu.addAction(QStringLiteral("Entfernen von Cup-Eintrag"), this,
                   [this, view] { splitOff(view); })
        ->setEnabled(entries);
    if (itemType_ == CupItemType::Team) {
        menu.addAction(replaceLanguageString(
                           QStringLiteral("%lcAth_pl% %lcTeam_gen_dart% %lcTeam_gen% anzeigen")),
                       this, &TCupItemsForm::showTeamAthletes)
            ->setEnabled(items && selectedIds(view, true).size() == 1);
    }
    // The requested position is in viewport coordinates, so it is mapped to global coordinates for
    // the menu.
    menu.exec(view->viewport()->mapToGlobal(position));
}

}  // namespace plj::client
