/*
 * Shows the change history of one result cell and undoes a cell's newest change, both through its
 * own communication thread running runHistoryCommand. showCellHistory records the cell and asks
 * for its changes. undoLastChange asks for confirmation, queues an UndoNewest request, and keeps
 * the caller's parent widget and callback under the request id. finished then either fills the
 * list or reports the undo, calls the callback, and refreshes this list and the event's change
 * window.
 */
#include "client/history/TResultCellHistoryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/history/HistoryCommands.h"
#include "client/history/ResultChangeModel.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the form's factory during static initialisation; the constant only exists to make the
// call run.
const bool registered = WindowRegistry::registerFactory(
    {roles::ResultCellHistoryForm, 100, [] { return std::make_unique<TResultCellHistoryForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Verlauf des Ergebnisses");

}  // namespace

TResultCellHistoryForm::TResultCellHistoryForm(QWidget* parent)
    : TPLJForm(parent),
      model_(new ResultChangeModel(this)),
      title_(new QLabel(this)),
      list_(new QTreeView(this)),
      undo_(new QPushButton(QStringLiteral("Letzte Änderung rückgängig"), this)),
      comm_(new TCommunicationThread(this)) {
    setObjectName(roles::ResultCellHistoryForm.name());
    setWindowTitle(kCaption);
    title_->setObjectName(QStringLiteral("CellTitle"));
    list_->setObjectName(QStringLiteral("ChangeList"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // The cell is named in the title; the list shows when, where and what.
    list_->setColumnHidden(ResultChangeModel::Discipline, true);
    list_->setColumnHidden(ResultChangeModel::Participant, true);
    list_->setColumnHidden(ResultChangeModel::Attempt, true);
    undo_->setObjectName(QStringLiteral("UndoButton"));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(520, 260);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(undo_, &QPushButton::clicked, this, [this] {
        // The button passes no callback, so its outcome shows only in messages and the reloaded
        // list.
        undoLastChange(this, cell_.disciplineId, cell_.participantId, cell_.bib, cell_.attempt, {});
    });
    comm_->setCommandCallback(runHistoryCommand);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error, int,
                                const QStringList&, quint32 requestId) {
        // Drops the extra arguments the thread reports, keeping the response, the error and the
        // request id.
        finished(std::move(response), error, requestId);
    });
}

void TResultCellHistoryForm::unload() {
    // Clearing the cell makes a later reloadData do nothing until a new cell is shown.
    cell_ = Cell{};
    model_->setChanges({});
    close();
}

void TResultCellHistoryForm::reloadData() {
    if (cell_.disciplineId == 0)
        return;
    auto request = std::make_unique<THistoryRequest>();
    request->kind = THistoryRequest::Kind::Cell;
    request->disciplineId = cell_.disciplineId;
    request->participantId = cell_.participantId;
    request->bib = cell_.bib;
    request->attempt = cell_.attempt;
    // Reading the history needs only read access; the undo below uses tm_readwrite.
    comm_->AddRequest(std::move(request), tm_readonly);
}

void TResultCellHistoryForm::showCellHistory(int disciplineId, int participantId, int bib,
                                             int attempt, const QString& title) {
    cell_ = Cell{disciplineId, participantId, bib, attempt};
    title_->setText(title);
    // The old cell's rows are cleared at once, so they never show under the new title while
    // loading.
    model_->setChanges({});
    show();
    reloadData();
}

void TResultCellHistoryForm::undoLastChange(QWidget* parent, int disciplineId, int participantId,
                                            int bib, int attempt, std::function<void(bool)> done) {
    // Without a discipline or an attempt there is no cell to undo; the caller still hears false.
    if (disciplineId == 0 || attempt == 0) {
        if (done)
            done(false);
        return;
    }
    if (!prompter().askYesNo(parent, kCaption,
                             QStringLiteral("Die letzte Änderung dieses Ergebnisses rückgängig "
                                            "machen? Der frühere Wert wird wieder eingetragen."))) {
        if (done)
            done(false);
        return;
    }
    auto request = std::make_unique<THistoryRequest>();
    request->kind = THistoryRequest::Kind::UndoNewest;
    request->disciplineId = disciplineId;
    request->participantId = participantId;
    request->bib = bib;
    request->attempt = attempt;
    const quint32 id = comm_->AddRequest(std::move(request), tm_readwrite);
    // Id 0 means the request was not queued, so the caller is told at once instead of waiting.
    if (id != 0) {
        // The QPointer turns null if the parent widget is closed before the answer, and messages
        // then go to this form instead.
        pendingUndos_.insert(id, {parent, std::move(done)});
    } else if (done) {
        done(false);
    }
}

void TResultCellHistoryForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                      quint32 requestId) {
    auto* r = dynamic_cast<THistoryResponse*>(response.get());
    // take also removes the entry; a Cell answer has none and gets a null parent and an empty
    // callback.
    const auto pending = pendingUndos_.take(requestId);
    QWidget* parent = pending.first ? pending.first.data() : static_cast<QWidget*>(this);
    const auto tell = [&](bool changed) {
        if (pending.second)
            pending.second(changed);
    };
    if (!error.isEmpty() || r == nullptr) {
        prompter().showMessage(
            parent, kCaption, error.isEmpty() ? QStringLiteral("Keine Antwort vom Server.") : error,
            Prompter::Kind::Warning);
        tell(false);
        return;
    }
    // Cell answers only fill the list; no caller waits on them.
    if (r->kind == THistoryRequest::Kind::Cell) {
        model_->setChanges(std::move(r->changes));
        for (int c = 0; c < ResultChangeModel::ColumnCount; ++c)
            list_->resizeColumnToContents(c);
        return;
    }
    if (r->written == 0) {
        prompter().showMessage(parent, kCaption,
                               QStringLiteral("Für dieses Ergebnis gibt es keine Änderung, die "
                                              "rückgängig gemacht werden könnte."),
                               Prompter::Kind::Information);
        tell(false);
        return;
    }
    // The value is written back even then, so this is only a warning and the undo still counts as
    // done.
    if (r->notAParticipant) {
        prompter().showMessage(
            parent, kCaption,
            replaceLanguageString(QStringLiteral(
                "Das Ergebnis ist wieder eingetragen; %lcAth%/%lcTeam% steht aber nicht in der "
                "Teilnehmerliste der Disziplin.")),
            Prompter::Kind::Warning);
    }
    tell(true);
    // Both history lists are refreshed so they show the new change the undo wrote.
    if (isVisible())
        reloadData();
    WindowRegistry::instance().reloadIfVisible(roles::ResultChangesForm, false);
}

}  // namespace plj::client
