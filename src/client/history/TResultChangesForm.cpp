/*
 * Shows the current competition's result changes in a filterable list and undoes one on request.
 * The filters, the refresh button and each showing call reloadData, which sends a history request
 * through the form's own communication thread. finished receives every answer: for a list answer
 * it rebuilds the discipline filter and the model, and after an undo it reloads the affected
 * windows and the list. busy_ is set while a request is out and cleared only in finished, so at
 * most one request runs at a time and clicks in between are dropped.
 */
#include "client/history/TResultChangesForm.h"
#include "core/GermanCollation.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/history/HistoryCommands.h"
#include "client/history/ResultChangeModel.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::ResultChangesForm, 100, [] { return std::make_unique<TResultChangesForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Before the server is chosen: every session of the program names its entry PC.
const bool announcing = StartupHooks::add(StartupHooks::Point::FormsCreated, [] {
    installStationAnnouncement();
    return true;
});

const QString kCaption = QStringLiteral("Ergebnisänderungen");
constexpr int kListLimit = 500;

// The lower time bound of a period, empty for all.
QString periodStart(TResultChangesForm::Period period) {
    // Quarter and Hour count back from now, so 10:30 local time gives 10:15 or 09:30, and Today
    // starts at local midnight. Each bound is sent in UTC, so in a zone two hours ahead of UTC,
    // local midnight becomes 22:00 of the previous day.
    const QDateTime now = QDateTime::currentDateTime();
    switch (period) {
        case TResultChangesForm::Quarter:
            return now.addSecs(-15 * 60).toUTC().toString(Qt::ISODateWithMs);
        case TResultChangesForm::Hour:
            return now.addSecs(-3600).toUTC().toString(Qt::ISODateWithMs);
        case TResultChangesForm::Today:
            return QDateTime(now.date(), QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
        case TResultChangesForm::All:
            break;
    }
    // All, and any int cast to Period that matches no case, ends here with the empty string.
    return QString();
}

}  // namespace

TResultChangesForm::TResultChangesForm(QWidget* parent)
    : TPLJForm(parent),
      model_(new ResultChangeModel(this)),
      list_(new QTreeView(this)),
      discipline_(new QComboBox(this)),
      period_(new QComboBox(this)),
      undo_(new QPushButton(QStringLiteral("Rückgängig"), this)),
      comm_(new TCommunicationThread(this)) {
    setObjectName(roles::ResultChangesForm.name());
    setWindowTitle(kCaption);
    discipline_->setObjectName(QStringLiteral("DisciplineFilter"));
    // The item data is the discipline id that reloadData sends; this first entry carries 0.
    discipline_->addItem(QStringLiteral("Alle Disziplinen"), 0);
    period_->setObjectName(QStringLiteral("PeriodFilter"));
    // The period items carry the Period value as data, which reloadData casts back; Today is the
    // starting choice.
    period_->addItem(QStringLiteral("Letzte 15 Minuten"), Quarter);
    period_->addItem(QStringLiteral("Letzte Stunde"), Hour);
    period_->addItem(QStringLiteral("Heute"), Today);
    period_->addItem(QStringLiteral("Alle"), All);
    period_->setCurrentIndex(period_->findData(Today));
    list_->setObjectName(QStringLiteral("ChangeList"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No menu is attached to the view; showMenu builds one at the clicked position.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    undo_->setObjectName(QStringLiteral("UndoButton"));
    auto* refresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    refresh->setObjectName(QStringLiteral("RefreshButton"));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Disziplin:"), this));
    filters->addWidget(discipline_, 1);
    filters->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    filters->addWidget(period_);
    filters->addWidget(refresh);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // activated fires only on a user's choice, not on setCurrentIndex, so finished can rebuild and
    // reselect the discipline filter without starting another reload.
    connect(refresh, &QPushButton::clicked, this, [this] { reloadData(); });
    connect(discipline_, &QComboBox::activated, this, [this] { reloadData(); });
    connect(period_, &QComboBox::activated, this, [this] { reloadData(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The button acts on the current row, which finished sets to the first row after each list
    // answer; undoRow returns early when the model has no change at that row.
    connect(undo_, &QPushButton::clicked, this, [this] { undoRow(list_->currentIndex().row()); });
    connect(list_, &QWidget::customContextMenuRequested, this, &TResultChangesForm::showMenu);

    // Requests run through runHistoryCommand; the wrapper drops the trailing request id, which
    // finished does not take.
    comm_->setCommandCallback(runHistoryCommand);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        finished(std::move(response), error, exceptionId, parameters);
    });
}

void TResultChangesForm::formShown() {
    reloadData();
}

void TResultChangesForm::unload() {
    // Forgets the last answer's list and discipline names, leaving only the all-disciplines entry;
    // the period choice stays as it is.
    model_->setChanges({});
    discipline_->clear();
    discipline_->addItem(QStringLiteral("Alle Disziplinen"), 0);
}

void TResultChangesForm::reloadData() {
    const int event = CurrentCompetition::instance().id();
    // Without a current competition id, or while a request is outstanding, the call is dropped,
    // not queued; a later refresh or filter choice sends it.
    if (event == 0 || busy_)
        return;
    auto request = std::make_unique<THistoryRequest>();
    request->kind = THistoryRequest::Kind::Event;
    request->competitionId = event;
    request->disciplineId = discipline_->currentData().toInt();
    request->from = periodStart(Period(period_->currentData().toInt()));
    request->limit = kListLimit;
    // busy_ stays false when AddRequest returns 0, so a request that was not taken does not block
    // later reloads.
    busy_ = comm_->AddRequest(std::move(request), tm_readonly) != 0;
}

void TResultChangesForm::undoRow(int row) {
    // A row the model has no change for ends here, as does any call while a request is out.
    const ws::ResultChangeType* change = model_->changeAt(row);
    if (change == nullptr || busy_)
        return;
    const QModelIndex at = model_->index(row, 0);
    // The two-string arg fills %1 and %2, then the attempt number fills %3.
    const QString what =
        QStringLiteral("%1, %2, Versuch %3")
            .arg(model_->data(at.siblingAtColumn(ResultChangeModel::Discipline)).toString(),
                 model_->data(at.siblingAtColumn(ResultChangeModel::Participant)).toString())
            .arg(change->Attempt);
    // %1 occurs twice and arg replaces both with the old value; %2 gets the new value and %3 the
    // description built above.
    const QString text = QStringLiteral(
                             "Die Änderung von %1 auf %2 (%3) rückgängig machen?\n\nDas Ergebnis "
                             "lautet danach wieder %1; der Verlauf behält beide Einträge.")
                             .arg(ResultChangeModel::valueText(change->OldValue),
                                  ResultChangeModel::valueText(change->NewValue), what);
    // Declining sends nothing; the request then carries only the change's id.
    if (!prompter().askYesNo(this, kCaption, text))
        return;
    auto request = std::make_unique<THistoryRequest>();
    request->kind = THistoryRequest::Kind::Undo;
    request->changeId = change->ChangeID;
    busy_ = comm_->AddRequest(std::move(request), tm_readwrite) != 0;
}

void TResultChangesForm::showMenu(const QPoint& at) {
    // A click on empty space below the rows gives an invalid index, and no menu is shown.
    const QModelIndex index = list_->indexAt(at);
    if (!index.isValid())
        return;
    QMenu menu(this);
    QAction* undo = menu.addAction(QStringLiteral("Rückgängig…"));
    // exec blocks until the menu closes and returns the chosen action, or null when it is
    // dismissed; the undo uses the row under the click, which need not be the current row.
    if (menu.exec(list_->viewport()->mapToGlobal(at)) == undo)
        undoRow(index.row());
}

void TResultChangesForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                  int, const QStringList&) {
    // busy_ is cleared first so that the reloadData after an undo is not refused as busy.
    busy_ = false;
    auto* r = dynamic_cast<THistoryResponse*>(response.get());
    // A transport error, or an answer of another type, ends with a warning; the fallback text
    // covers a missing response that came without an error.
    if (!error.isEmpty() || r == nullptr) {
        prompter().showMessage(
            this, kCaption, error.isEmpty() ? QStringLiteral("Keine Antwort vom Server.") : error,
            Prompter::Kind::Warning);
        return;
    }
    if (r->kind == THistoryRequest::Kind::Undo) {
        if (r->notAParticipant) {
            prompter().showMessage(
                this, kCaption,
                replaceLanguageString(QStringLiteral(
                    "Das Ergebnis ist wieder eingetragen; %lcAth%/%lcTeam% steht aber nicht in "
                    "der Teilnehmerliste der Disziplin.")),
                Prompter::Kind::Warning);
        }
        // Other visible windows that show results reload, then the list is fetched again with the
        // same filters.
        WindowRegistry::instance().reloadIfVisible(roles::ResultDialog, false);
        WindowRegistry::instance().reloadIfVisible(roles::ResultCellHistoryForm, false);
        reloadData();
        return;
    }
    // The current discipline id is saved before clear, so the choice survives the rebuild when the
    // answer still names it.
    const int chosen = discipline_->currentData().toInt();
    discipline_->clear();
    discipline_->addItem(QStringLiteral("Alle Disziplinen"), 0);
    QList<std::pair<QString, int>> names;
    for (auto it = r->disciplineNames.cbegin(); it != r->disciplineNames.cend(); ++it)
        names.append({it.value(), it.key()});
    // Names sort in German collation order; equal names fall back to the id, so their order does
    // not change between reloads.
    std::sort(names.begin(), names.end(), [](const auto& x, const auto& y) {
        const int order = GermanCollation::compare(x.first, y.first);
        return order != 0 ? order < 0 : x.second < y.second;
    });
    for (const auto& [name, id] : names)
        discipline_->addItem(name, id);
    // findData gives -1 for a discipline the answer no longer names; for example, if chosen id 7
    // is absent, max turns the -1 into index 0, all disciplines.
    discipline_->setCurrentIndex(std::max(0, discipline_->findData(chosen)));
    // The names are moved into the model only after the combo box was filled from them; moving
    // them first would leave the loop above with emptied maps.
    model_->setChanges(std::move(r->changes), std::move(r->disciplineNames),
                       std::move(r->participantNames));
    for (int c = 0; c < ResultChangeModel::ColumnCount; ++c)
        list_->resizeColumnToContents(c);
    // The first row becomes current so the undo button has a target; an empty answer leaves no
    // current row.
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

}  // namespace plj::client
