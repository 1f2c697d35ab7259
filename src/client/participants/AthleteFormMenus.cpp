/*
 * Builds the athlete window's menu bar (edit, export, print, check, help) and the list's context
 * menu. Each entry's triggered signal is connected to a slot or lambda with the form as context,
 * so the connections end with the form. The context entries are kept as members so that
 * contextMenu can enable them by selection count before the popup is shown. An entry without a
 * slot instead opens another window, looked up by name in the WindowRegistry.
 */
#include "client/participants/AthleteFormMenus.h"

#include "client/participants/TAthleteForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QMenu>
#include <QMenuBar>

namespace plj::client {

AthleteFormMenus::AthleteFormMenus(TAthleteForm& form, QMenuBar* menuBar, QMenu* popup)
    : form_(form), PopupMenu1(popup) {
    QMenu* edit = menuBar->addMenu(QStringLiteral("Bearbeiten"));
    edit->setObjectName(QStringLiteral("Bearbeiten1"));
    addAction(edit, QStringLiteral("Suchen1"), QStringLiteral("Suchen (Strg+F)"),
              &TAthleteForm::search);
    addAction(edit, QStringLiteral("Entfernen1"), QStringLiteral("Entfernen"),
              &TAthleteForm::removeSelected);
    // No slot is passed here, so addAction installs the lambda that opens the window named in the
    // "role" property. The property is set on the returned action afterwards; this works because
    // the lambda reads it only when triggered.
    addAction(edit, QStringLiteral("BlankoBarcodes1"),
              QStringLiteral("Blanko-Barcodes erzeugen%lcMenuDots%"), nullptr)
        ->setProperty("role", roles::BlankoBarcodeForm.name());

    QMenu* exportMenu = menuBar->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export1"));
    // The lambdas capture this to reach form_, so this object must live as long as the form's
    // connections.
    QObject::connect(exportMenu->addAction(QStringLiteral("Als csv")), &QAction::triggered, &form_,
                     [this] { form_.exportCsv(false); });
    QObject::connect(exportMenu->addAction(QStringLiteral("Als csv und ausführen")),
                     &QAction::triggered, &form_, [this] { form_.exportCsv(true); });

    QMenu* print = menuBar->addMenu(QStringLiteral("Drucken"));
    print->setObjectName(QStringLiteral("Drucken1"));
    addAction(print, QStringLiteral("Uebersicht1"), QStringLiteral("%lcAth_pl%übersicht"),
              &TAthleteForm::printOverview);
    addAction(print, QStringLiteral("ProSeite1"),
              QStringLiteral("%lcTeam_nom_uart% %lcTeam% pro Seite"), &TAthleteForm::printPerTeam);

    QMenu* check = menuBar->addMenu(QStringLiteral("Prüfen"));
    check->setObjectName(QStringLiteral("Pruefen1"));
    QObject::connect(
        check->addAction(QStringLiteral("Alters- und Geschlechtermischung in %lcTeam_pl%")),
        &QAction::triggered, &form_, [this] { form_.checkParticipantContraints(true); });

    QMenu* help = menuBar->addMenu(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    QObject::connect(help->addAction(QStringLiteral("Hilfe")), &QAction::triggered, &form_,
                     [] { ShowHint(QStringLiteral("ATHWND"), true); });

    // The five context entries are kept so that contextMenu can switch them; the separator sets
    // removal apart from the other entries.
    AssignResultsItem =
        addAction(PopupMenu1, QStringLiteral("Leistungenzuordnen1"),
                  QStringLiteral("Leistungen zuordnen... (F11)"), &TAthleteForm::assignResults);
    AssignBibsItem =
        addAction(PopupMenu1, QStringLiteral("Startnummernvergeben1"),
                  QStringLiteral("Startnummern vergeben..."), &TAthleteForm::assignBibs);
    RemoveBibsItem = addAction(PopupMenu1, QStringLiteral("Startnummernentfernen1"),
                               QStringLiteral("Startnummern entfernen"), &TAthleteForm::removeBibs);
    SwapNamesItem =
        addAction(PopupMenu1, QStringLiteral("Namentauschen1"),
                  QStringLiteral("Vor- und Nachname tauschen"), &TAthleteForm::swapNames);
    PopupMenu1->addSeparator();
    RemoveItem = addAction(PopupMenu1, QStringLiteral("Entfernen2"), QStringLiteral("Entfernen"),
                           &TAthleteForm::removeSelected);
}

QAction* AthleteFormMenus::addAction(QMenu* menu, const QString& name, const QString& text,
                                     void (TAthleteForm::*slot)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    // A null slot marks an entry that opens a window instead of calling the form.
    if (slot != nullptr) {
        QObject::connect(action, &QAction::triggered, &form_, slot);
    } else {
        // Opens the window named by the entry's role.
        QObject::connect(action, &QAction::triggered, &form_, [action] {
            const QString target = action->property("role").toString();
            // If the registry cannot show the target, only a warning is logged and the entry does
            // nothing else.
            if (!WindowRegistry::instance().show(target))
                PLJ_LOGGER().log(ll_warning, QStringLiteral("Window not available: ") + target);
        });
    }
    return action;
}

QMenu* AthleteFormMenus::contextMenu(qsizetype selected) {
    // Assigning results needs exactly one athlete; the other entries accept any positive count.
    // With 0 rows all five are disabled; with 3 rows all but AssignResultsItem are enabled.
    AssignResultsItem->setEnabled(selected == 1);
    AssignBibsItem->setEnabled(selected >= 1);
    RemoveBibsItem->setEnabled(selected >= 1);
    SwapNamesItem->setEnabled(selected >= 1);
    RemoveItem->setEnabled(selected >= 1);
    // The same menu object is returned on each call, and the caller shows it.
    return PopupMenu1;
}

}  // namespace plj::client
