// Result entry's ways into the other windows that work on its discipline or cell: the
// competition list, the analysis, the discipline editor and the result history.
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "client/platform/Prompter.h"
#include "client/results/TResultDialog.h"
#include "client/shell/IAnalyseForm.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/IDisciplinListForm.h"
#include "client/shell/IResultHistory.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

// Adds one button per other window (competition list, analysis, discipline editor) to the given
// layout and keeps each in otherWindowButtons_. The click handler reads disciplineId_ when it is
// clicked, not when the button is made, and ignores the click while it is still 0.
void TResultDialog::addOtherWindowButtons(QHBoxLayout* buttons) {
    const auto openElsewhere = [this, buttons](const QString& text, const char* name,
                                               std::function<void(int)> open) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, open] {
            if (disciplineId_ != 0)
                open(disciplineId_);
        });
        otherWindowButtons_.append(button);
    };
    openElsewhere(QStringLiteral("Zur Wettkampfliste"), "ZurWettkampfliste", [](int discipline) {
        // Each opener looks its window up in WindowRegistry by role; when no window is registered
        // under that role, the click does nothing.
        if (auto* lists =
                WindowRegistry::instance().as<IDisciplinListForm>(roles::DisciplinListForm))
            lists->showAndLoadDisciplin(discipline);
    });
    openElsewhere(QStringLiteral("Zur Auswertung"), "ZurAuswertung", [](int discipline) {
        if (auto* analysis = WindowRegistry::instance().as<IAnalyseForm>(roles::AnalyseForm))
            analysis->ShowAndLoad(discipline, 0);
    });
    openElsewhere(
        QStringLiteral("Disziplin bearbeiten"), "DisziplinBearbeiten", [this](int discipline) {
            // The dialog itself is handed to the editor as its first argument.
            if (auto* editor = WindowRegistry::instance().as<IDisciplinForm>(roles::DisciplinForm))
                editor->ShowDisciplinForm(this, discipline, 0);
        });
}

// The current cell's history and the undo of its newest change (Ctrl+Z).
void TResultDialog::addHistoryActions() {
    // Finds the participant of the current cell and calls use with it. The grid row plus one is
    // the 1-based position in heat_, so grid row 2 is position 3. The athlete id is tried first
    // and the team id is the fallback for a team row. Nothing is called without a cache, a valid
    // index, an attempt other than 0 or a registered history window, or when both ids are 0.
    const auto withCell = [this](auto use) {
        const QModelIndex at = grid_->currentIndex();
        const int attempt = currentAttempt();
        auto* history = WindowRegistry::instance().as<IResultHistory>(roles::ResultCellHistoryForm);
        if (!cache_ || !at.isValid() || attempt == 0 || history == nullptr)
            return;
        const int position = at.row() + 1;
        int participant = cache_->getAthleteIdOfRow(heat_, position);
        if (participant == 0)
            participant = cache_->getTeamIdOfRow(heat_, position);
        if (participant != 0)
            use(*history, participant, attempt, cache_->getNameOf(heat_, position));
    };
    connect(
        PopupMenu1->addAction(QStringLiteral("Verlauf anzeigen…")), &QAction::triggered, this,
        [this, withCell] {
            withCell([this](IResultHistory& h, int participant, int attempt, const QString& name) {
                // The title shows the participant's name and the attempt number, for example
                // "name, Versuch 2".
                h.showCellHistory(cache_->getDisciplinId(), participant, 0, attempt,
                                  QStringLiteral("%1, Versuch %2").arg(name).arg(attempt));
            });
        });
    QAction* undoAction = PopupMenu1->addAction(QStringLiteral("Letzte Änderung rückgängig"));
    undoAction->setShortcut(QKeySequence::Undo);
    // With this context, and with the action also added to grid_, Ctrl+Z fires only while the grid
    // or one of its children has focus, and the menu entry still works.
    undoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid_->addAction(undoAction);
    connect(undoAction, &QAction::triggered, this, [this, withCell] {
        withCell([this](IResultHistory& h, int participant, int attempt, const QString&) {
            h.undoLastChange(this, cache_->getDisciplinId(), participant, 0, attempt,
                             [this](bool changed) {
                                 // The form data is reloaded only when the undo actually changed
                                 // something.
                                 if (changed)
                                     reloadFormData(true);
                             });
        });
    });
}

// Uses the same lookup as the history actions: the current row's athlete, or its team when the row
// has no athlete. After a yes to the confirmation, the dirty-data check runs. The participant is
// removed from disciplineId_ as a one-element list.
void TResultDialog::removeCurrentParticipant() {
    const QModelIndex at = grid_->currentIndex();
    auto* lists = WindowRegistry::instance().as<IDisciplinListForm>(roles::DisciplinListForm);
    if (!cache_ || !at.isValid() || lists == nullptr)
        return;
    const int athlete = cache_->getAthleteIdOfRow(heat_, at.row() + 1);
    const int participant = athlete != 0 ? athlete : cache_->getTeamIdOfRow(heat_, at.row() + 1);
    if (participant == 0)
        return;
    // replaceLanguageString expands the placeholders in the question.
    if (!prompter().askYesNo(this, QStringLiteral("Fortfahren?"),
                             replaceLanguageString(QStringLiteral(
                                 "%lcAth_akk%/%lcTeam_akk% aus Disziplineinteilung wirklich "
                                 "entfernen?"))))
        return;
    // When both checkItemChanged and showDirtyDataMessage answer true, the removal stops.
    if (checkItemChanged({}) && showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    lists->removeAbstractAthlete({participant}, disciplineId_);
}

}  // namespace plj::client
