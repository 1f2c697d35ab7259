/*
 * Window for entering the finish order of one attempt of a discipline. A read-only Load request
 * fills one grid row per place, and each edited bib cell is sent as a read-write StoreRank
 * request. The context menu sends Shift requests to insert or delete a place. All server work goes
 * through CommunicationThread1 with BibOrderCommands::execute as the command. finished dispatches
 * each answer by kind to loaded, stored or a fresh read. rendering_ keeps the grid's own filling
 * from counting as an edit, and pending_ counts the requests sent and answered. After a successful
 * store or shift, the other result windows are refreshed.
 */
#include "client/bibs/TAquireBibOrderForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/bibs/BibOrderCommands.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the window's factory with the registry while this file's statics are initialised. The
// constant exists only so that this call runs.
const bool registered = WindowRegistry::registerFactory(
    {roles::AquireBibOrderForm, 100, [] { return std::make_unique<TAquireBibOrderForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Rangfolge erfassen");
const QString kShiftCaption = QStringLiteral("Rangfolge verschieben");
enum Column { RankColumn, BibColumn, NameColumn };

// Chooses the caption of an error dialog by the kind of request that failed.
QString captionOf(int kind) {
    switch (kind) {
        case TAqBibOrderRequest::StoreRank:
            return QStringLiteral("Ergebnis speichern");
        case TAqBibOrderRequest::Shift:
            return kShiftCaption;
        default:
            return QStringLiteral("Disziplin laden");
    }
}

// Only the bib column is created editable. The rank and name cells are display only.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled);
    return item;
}

}  // namespace

TAquireBibOrderForm::TAquireBibOrderForm(QWidget* parent)
    : TPLJForm(parent),
      Label1(new QLabel(QStringLiteral("Disziplin: -"), this)),
      StringGrid1(new QTableWidget(0, 3, this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::AquireBibOrderForm.name());
    setWindowTitle(kCaption);
    Label1->setObjectName(QStringLiteral("Label1"));
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Rang"), QStringLiteral("Startnr."),
         replaceLanguageString(QStringLiteral("%lcTeam%/%lcAth%"))});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    StringGrid1->setColumnWidth(NameColumn, 150);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(StringGrid1);
    resize(360, 480);

    // A typed cell is stored when its editor commits (Enter).
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // While the grid is being filled, itemChanged fires for every cell, and this guard keeps
        // those fills from being sent to the server.
        if (!rendering_ && item->column() == BibColumn)
            storeRow(item->row());
    });
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            &TAquireBibOrderForm::contextMenu);

    CommunicationThread1->setCommandCallback(&BibOrderCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TAquireBibOrderForm::showDialog(int disciplineId, int attempt) {
    disciplineId_ = disciplineId;
    attempt_ = attempt;
    // reloadData still takes the grid's current row if one is set.
    rememberedRow_ = -1;
    reloadData();
    show();
}

void TAquireBibOrderForm::reloadData() {
    // The cursor row is saved before the grid is cleared, so the answer to Load can return to it.
    if (StringGrid1->currentRow() >= 0)
        rememberedRow_ = StringGrid1->currentRow();
    Label1->setText(QStringLiteral("Disziplin: -"));
    ranks_.clear();
    render();
    StringGrid1->hide();
    // Without a discipline nothing is requested and the grid stays hidden.
    if (disciplineId_ != 0)
        send(TAqBibOrderRequest::Load);
}

void TAquireBibOrderForm::unload() {
    disciplineId_ = 0;
    ranks_.clear();
    render();
    StringGrid1->hide();
    Label1->setText(QStringLiteral("Disziplin: -"));
    hide();
}

void TAquireBibOrderForm::send(int kind, int rank, int offset) {
    auto request = std::make_unique<TAqBibOrderRequest>();
    request->kind = kind;
    request->disciplineId = disciplineId_;
    request->team = team_;
    request->attempt = attempt_;
    request->rank = rank;
    request->offset = offset;
    request->row = rememberedRow_;
    // A nonzero result from AddRequest counts as sent, and finished decrements pending_ for each
    // answer. Only Load runs read-only.
    if (CommunicationThread1->AddRequest(
            std::move(request), kind == TAqBibOrderRequest::Load ? tm_readonly : tm_readwrite) != 0)
        ++pending_;
}

void TAquireBibOrderForm::storeRow(int row) {
    // A row without an item is reported as an internal error and nothing is stored.
    if (row < 0 || row >= int(ranks_.items().size())) {
        AddException(0, {},
                     QStringLiteral("Interner Fehler: Platzierungsobjekt nicht gefunden. Mit F5 "
                                    "aktualisieren."),
                     kCaption, this);
        return;
    }
    const TRankItem& item = ranks_.items()[std::size_t(row)];
    const QTableWidgetItem* typed = StringGrid1->item(row, BibColumn);
    // A missing cell reads as empty text, so clearing a cell that held bibs stores the removal of
    // those bibs.
    const QList<int> newBibs = BibRankList::parseBibs(typed ? typed->text() : QString());
    const QList<int> oldBibs = item.bibs;
    const int rank = item.rank;
    // Unchanged text sends no request, but the cursor still moves on.
    if (newBibs != oldBibs) {
        auto request = std::make_unique<TAqBibOrderRequest>();
        request->kind = TAqBibOrderRequest::StoreRank;
        request->disciplineId = disciplineId_;
        request->team = team_;
        request->attempt = attempt_;
        request->rank = rank;
        request->oldBibs = oldBibs;
        request->newBibs = newBibs;
        // A changed number of bibs moves the following places: the window is read again.
        request->reload =
            oldBibs.size() != newBibs.size() && !(newBibs.size() == 1 && oldBibs.isEmpty());
        request->row = row;
        if (request->reload)
            StringGrid1->setEnabled(false);
        if (CommunicationThread1->AddRequest(std::move(request), tm_readwrite) != 0)
            ++pending_;
    }
    // The cursor moves on once the editor that handed in the text has closed.
    const int next = rank + std::max<int>(1, int(newBibs.size()));
    QTimer::singleShot(0, this, [this, row, next] {
        // Typing in the last row appends an empty item at the next rank and a grid row for it, so
        // entry can continue.
        if (row + 1 == int(ranks_.items().size())) {
            ranks_.items().push_back(TRankItem{next, {}, {}});
            StringGrid1->setRowCount(row + 2);
            renderRow(row + 1);
        }
        StringGrid1->setCurrentCell(row + 1, BibColumn);
    });
}

void TAquireBibOrderForm::insertAbove(int row) {
    if (row < 0 || row >= int(ranks_.items().size())) {
        // An invalid row is passed to shift, which reports the error there.
        shift(row, 0, 0);
        return;
    }
    // Inserting asks to move this place and all after it by one.
    shift(row, ranks_.items()[std::size_t(row)].rank, 1);
}

void TAquireBibOrderForm::deleteRank(int row) {
    if (row < 0 || row >= int(ranks_.items().size())) {
        shift(row, 0, 0);
        return;
    }
    const TRankItem& item = ranks_.items()[std::size_t(row)];
    const int k = int(item.bibs.size());
    // Example: rank 4 holding {3, 9} asks for a shift from rank 6 by -2. A single bib or an empty
    // place asks for a shift from rank 5 by -1.
    if (k >= 2)
        shift(row, item.rank + k, -k);
    else
        shift(row, item.rank + 1, -1);
}

void TAquireBibOrderForm::shift(int row, int startRank, int offset) {
    if (row < 0 || row >= int(ranks_.items().size())) {
        AddException(0, {}, QStringLiteral("Interner Fehler: Ungültiger Zelle ausgewählt"),
                     kShiftCaption, this);
        return;
    }
    // The grid stays disabled until the answer arrives. A successful Shift reads everything again,
    // and the cursor returns to rememberedRow_.
    StringGrid1->setEnabled(false);
    rememberedRow_ = row;
    send(TAqBibOrderRequest::Shift, startRank, offset);
}

void TAquireBibOrderForm::contextMenu(const QPoint& pos) {
    // rowAt gives -1 for a click below the last row, and then no menu opens.
    const int row = StringGrid1->rowAt(pos.y());
    if (row < 0)
        return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Rang darüber einfügen und nach hinten schieben")),
            &QAction::triggered, this, [this, row] { insertAbove(row); });
    connect(menu.addAction(QStringLiteral("Rang löschen und nach vorne schieben")),
            &QAction::triggered, this, [this, row] { deleteRank(row); });
    // The menu runs modally, and each action uses the row captured when the menu opened.
    menu.exec(StringGrid1->viewport()->mapToGlobal(pos));
}

void TAquireBibOrderForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                   int exceptionId, const QStringList& parameters) {
    // Every answer lowers the count, including answers that carry an error.
    --pending_;
    const auto* answer = dynamic_cast<const TAqBibOrderResponse*>(response.get());
    // Without a typed answer, only a general communication error can be shown.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        StringGrid1->setEnabled(true);
        return;
    }
    if (!error.isEmpty()) {
        // On a Load, exception 13 forgets the discipline and hides the window instead of showing
        // the server's error.
        if (answer->kind == TAqBibOrderRequest::Load && exceptionId == 13) {
            AddException(0, {},
                         QStringLiteral("Disziplin wurde nicht mehr gefunden. Rangfolge erfassen "
                                        "wird beendet."),
                         captionOf(answer->kind), this);
            disciplineId_ = 0;
            hide();
            return;
        }
        AddException(exceptionId, parameters, error, captionOf(answer->kind), this);
        StringGrid1->setEnabled(true);
        // A failed store or shift calls reloadFormData(true). A failed Load does not.
        if (answer->kind != TAqBibOrderRequest::Load)
            reloadFormData(true);
        return;
    }
    switch (answer->kind) {
        case TAqBibOrderRequest::StoreRank:
            stored(*answer);
            // Other windows are refreshed only after changes, never after a Load.
            refreshOthers();
            return;
        case TAqBibOrderRequest::Shift:
            reloadData();
            refreshOthers();
            return;
        default:
            loaded(*answer);
            return;
    }
}

void TAquireBibOrderForm::loaded(const TAqBibOrderResponse& answer) {
    // A missing discipline, or one of another competition, empties the window and hides it.
    if (!answer.discipline || answer.discipline->CompetitionID != getCompetitionId(false)) {
        unload();
        return;
    }
    const ws::DisciplinType& d = *answer.discipline;
    const int attempts = d.ResultTableType ? d.ResultTableType->ResultsPerRow : 0;
    // Without a result table, attempts is 0, so the window hides for any attempt above 0.
    if (attempts < attempt_) {
        hide();
        return;
    }
    Label1->setText(QStringLiteral("Disziplin: %1 (Durchgang %2)").arg(d.FullName).arg(attempt_));
    team_ = d.ResultTableType && d.ResultTableType->Team;
    ranks_.clear();
    // Ranking entries are added in order. An entry whose rank lies inside an earlier tie is
    // dropped by add.
    for (const ws::BibRankType& r : answer.ranking)
        ranks_.add(r.Rank, r.AssignedBib, BibRankList::find(answer.participants, r.AssignedBib));
    // The empty item at the end is the row where the next place is typed.
    ranks_.appendFree();
    render();
    StringGrid1->show();
    StringGrid1->setEnabled(true);
    StringGrid1->setFocus();
    // The row sent with the request is preferred over the remembered one. The cursor is only set
    // inside the grid.
    const int row = answer.row >= 0 ? answer.row : rememberedRow_;
    if (row >= 0 && row < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row, BibColumn);
}

void TAquireBibOrderForm::stored(const TAqBibOrderResponse& answer) {
    // Another bib of a participant just placed already has a different place.
    for (const ws::BibRankType& r : answer.ranking) {
        if (r.Rank == answer.rank)
            continue;
        for (int bib : answer.storedBibs) {
            if (answer.bibsOfParticipant.count(bib) != 0 &&
                answer.bibsOfParticipant.at(bib).contains(r.AssignedBib)) {
                AddWarning(0, {},
                           replaceLanguageString(
                               QStringLiteral("Achtung: %lcTeam%/%lcAth% der Startnummer")) +
                               QStringLiteral(" %1 ist schon der Rang %2 zugewiesen. Ggf. "
                                              "korrigieren.")
                                   .arg(r.AssignedBib)
                                   .arg(r.Rank),
                           kCaption, this);
                break;
            }
        }
    }
    if (!answer.notParticipants.isEmpty()) {
        QStringList bibs;
        for (int bib : answer.notParticipants)
            bibs << QString::number(bib);
        // With two or more bibs, the plural "n" is added to "Startnummer".
        AddWarning(0, {},
                   QStringLiteral("Achtung: Startnummer") +
                       (bibs.size() >= 2 ? QStringLiteral("n") : QString()) + QLatin1Char(' ') +
                       bibs.join(QStringLiteral(", ")) +
                       QStringLiteral(" ist nicht für diese Disziplin gemeldet. Bitte prüfen und "
                                      "ggf. in Wettkampfliste nachmelden."),
                   kCaption, this);
    }
    // A reload replaces the local update below.
    if (answer.reload) {
        reloadData();
        return;
    }
    auto& items = ranks_.items();
    int index = -1;
    // The item of the stored rank is emptied. index ends at the last item with that rank.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].rank == answer.rank) {
            items[i].bibs.clear();
            items[i].participants.clear();
            index = int(i);
        }
    }
    // A reload is needed when the rank has no item, or when a stored bib still sits in another
    // item after the stored rank's item was emptied.
    bool elsewhere = index < 0;
    for (const TRankItem& item : items) {
        for (int bib : answer.storedBibs)
            elsewhere = elsewhere || item.bibs.contains(bib);
    }
    if (elsewhere) {
        // A bib moved from another place: only a fresh read shows both places right.
        StringGrid1->setEnabled(false);
        reloadData();
        return;
    }
    // Each stored bib goes back into the emptied item together with its participant. A bib the
    // server attributed to nobody gets the empty participant.
    for (int bib : answer.storedBibs) {
        const auto found = answer.found.find(bib);
        ranks_.add(answer.rank, bib,
                   found != answer.found.end() ? found->second : RankParticipant{});
    }
    // Only this row is redrawn, and renderRow guards itemChanged itself.
    renderRow(index);
}

void TAquireBibOrderForm::refreshOthers() {
    WindowRegistry& windows = WindowRegistry::instance();
    // The result dialog is reloaded through IResultEntry only while it is shown. The check form is
    // reloaded only if it is visible.
    if (windows.isShown(roles::ResultDialog)) {
        if (auto* entry = windows.as<IResultEntry>(roles::ResultDialog))
            entry->reloadFromBibRanking();
    }
    windows.reloadIfVisible(roles::ResultCheckForm);
}

void TAquireBibOrderForm::render() {
    // The guard stays set across all rows, so no cell fill is stored.
    rendering_ = true;
    StringGrid1->setRowCount(int(ranks_.items().size()));
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        renderRow(row);
    rendering_ = false;
}

void TAquireBibOrderForm::renderRow(int row) {
    if (row < 0 || row >= int(ranks_.items().size()))
        return;
    // The previous flag is restored afterwards, so a call from render does not clear render's
    // guard.
    const bool was = rendering_;
    rendering_ = true;
    const TRankItem& item = ranks_.items()[std::size_t(row)];
    StringGrid1->setItem(row, RankColumn, cell(BibRankList::rankText(item), false));
    StringGrid1->setItem(row, BibColumn, cell(BibRankList::bibText(item), true));
    StringGrid1->setItem(row, NameColumn, cell(BibRankList::nameText(item), false));
    rendering_ = was;
}

void TAquireBibOrderForm::closeEvent(QCloseEvent* event) {
    // Places without a bib before a filled one ask for confirmation before closing. A "no" keeps
    // the window open.
    if (isVisible() && ranks_.hasGap() &&
        !prompter().askYesNo(this, QStringLiteral("Erfassungsfenster Schließen?"),
                             QStringLiteral("Es sind noch Platzierungen ohne Startnummer "
                                            "vorhanden. Soll das Fenster dennoch geschlossen "
                                            "werden?"))) {
        event->ignore();
        return;
    }
    TPLJForm::closeEvent(event);
    // The base class may refuse the close. Only an accepted close reloads the other windows.
    if (!event->isAccepted())
        return;
    WindowRegistry& windows = WindowRegistry::instance();
    windows.reloadIfVisible(roles::ResultDialog);
    windows.reloadIfVisible(roles::AnalyseForm);
}

}  // namespace plj::client
