/*
 * The window for the parameters of the event, or of a cup chosen through showParameters. Edited
 * values live in table_, and fill rebuilds ListView1 from it, row i matching item i. Load, save
 * and remove requests go through CommunicationThread1 to GlobalParameterCommands::execute, and the
 * answers come back to finished. finished drops answers whose cupId no longer matches the window.
 * Dirty state is tracked for kPart through checkItemChanged, and loading_ disables the buttons
 * while a load is running.
 */
#include "client/parameters/TGlobalParameterForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::parameters {

namespace {

// Exception ids that finished compares for a removal the server refused because the parameter is
// in use. The first is for event parameters and the second for cup parameters.
constexpr int kEventParameterInUse = 180;
constexpr int kCupParameterInUse = 181;

const bool registered = WindowRegistry::registerFactory(
    {roles::GlobalParameterForm, 100, [] { return std::make_unique<TGlobalParameterForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TGlobalParameterForm::TGlobalParameterForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new QTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      NewButton(new QPushButton(QStringLiteral("Neu"), this)),
      SaveButton(new QPushButton(QStringLiteral("Speichern"), this)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::GlobalParameterForm.name());
    setWindowTitle(caption());
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
    ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The name column is editable too, but valueEdited puts any edited name back.
    ListView1->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    NewButton->setObjectName(QStringLiteral("NewButton"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLabel, 1);
    for (QPushButton* b : {NewButton, SaveButton, RemoveButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(420, 360);

    connect(NewButton, &QPushButton::clicked, this, [this] { newParameter(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveParameters(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { removeParameter(); });
    connect(ListView1, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { valueEdited(item, column); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // execute receives each queued request. The last argument of the finished callback is not
    // passed on.
    CommunicationThread1->setCommandCallback(&GlobalParameterCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    updateButtons();
}

QString TGlobalParameterForm::caption() const {
    // cupName_ stays empty until a cup's load answer arrives, so the title reads "Cup-Parameter
    // ()" until then.
    return cupId_ == 0 ? QStringLiteral("Veranstaltungsparameter")
                       : QStringLiteral("Cup-Parameter (%1)").arg(cupName_);
}

void TGlobalParameterForm::showParameters(int cupId) {
    // Only switching to another cup with unsaved changes asks first; if showDirtyDataMessage
    // returns true, the window stays as it was.
    if (cupId != cupId_ && hasDirtyData(kPart) &&
        showDirtyDataMessage(caption(), QStringLiteral("Ungespeicherte Änderungen an den "
                                                       "Parametern gehen verloren. Fortfahren?"))) {
        return;
    }
    const bool switched = cupId != cupId_;
    cupId_ = cupId;
    if (switched) {
        cupName_.clear();
        clearAllDirtyData();
        // The old rows are cleared before loading, so they never appear under the new title.
        table_ = {};
        fill();
    }
    setWindowTitle(caption());
    if (isVisible())
        reloadFormData(!switched);
    show();
}

void TGlobalParameterForm::formShown() {
    reloadFormData(true);
}

void TGlobalParameterForm::reloadData() {
    auto request = std::make_unique<GlobalParameterCommands::Request>();
    request->kind = GlobalParameterCommands::Kind::Load;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    // Without a cup and without an event there is nothing to load. No request is sent and loading_
    // stays false.
    if (cupId_ == 0 && request->eventId <= 0)
        return;
    // loading_ disables the buttons until finished handles the answer.
    loading_ = true;
    StatusLabel->setText(QStringLiteral("Lade..."));
    updateButtons();
    send(std::move(request), tm_readonly);
}

void TGlobalParameterForm::unload() {
    // Goes back to event mode and empties the table and the dirty state.
    cupId_ = 0;
    cupName_.clear();
    table_ = {};
    clearAllDirtyData();
    fill();
    setWindowTitle(caption());
}

bool TGlobalParameterForm::checkItemChanged(const QString& part) {
    // Only the kPart part is tracked; an unparsable value also counts as a change.
    return part == kPart && table_.hasChanges();
}

void TGlobalParameterForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TGlobalParameterForm::send(std::unique_ptr<GlobalParameterCommands::Request> request,
                                TTransactionMode mode) {
    CommunicationThread1->AddRequest(std::move(request), mode);
}

void TGlobalParameterForm::fill() {
    // Blocks itemChanged while the items are rebuilt, so valueEdited does not fire for every new
    // item.
    const QSignalBlocker quiet(ListView1);
    ListView1->clear();
    for (const GlobalParameterTable::Row& row : table_.rows()) {
        auto* item = new QTreeWidgetItem(ListView1, {row.name, row.value});
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!row.readOnly)
            flags |= Qt::ItemIsEditable;
        else
            item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
        item->setFlags(flags);
    }
    updateButtons();
}

void TGlobalParameterForm::valueEdited(QTreeWidgetItem* item, int column) {
    // The item's index is the table row, because fill adds items in table order.
    const int row = ListView1->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    if (column != 1) {
        // Only the value can be edited: the name goes back to what it was.
        const QSignalBlocker quiet(ListView1);
        // The signal blocker keeps this setText from calling valueEdited again.
        item->setText(0, table_.rows()[std::size_t(row)].name);
        return;
    }
    // setValue ignores read-only rows; fill makes them non-editable anyway.
    table_.setValue(std::size_t(row), item->text(1));
    DoItemChangeCheck(kPart);
}

void TGlobalParameterForm::updateButtons() {
    // Nothing can be edited until there is a cup or an event id above 0.
    const bool event = cupId_ != 0 || getCompetitionId(false) > 0;
    NewButton->setEnabled(event && !loading_);
    SaveButton->setEnabled(event && !loading_ && hasDirtyData(kPart));
    QTreeWidgetItem* current = ListView1->currentItem();
    const int row = current == nullptr ? -1 : ListView1->indexOfTopLevelItem(current);
    // Remove needs a selected row that is not read-only.
    RemoveButton->setEnabled(event && !loading_ && row >= 0 &&
                             !table_.rows()[std::size_t(row)].readOnly);
}

void TGlobalParameterForm::newParameter() {
    const std::optional<QString> name =
        prompter().inputText(this,
                             cupId_ == 0 ? QStringLiteral("Neuer Veranstaltungsparameter")
                                         : QStringLiteral("Neuer Cup-Parameter"),
                             QStringLiteral("Name:"), QString());
    // Cancelling or entering a blank name does nothing.
    if (!name || name->trimmed().isEmpty())
        return;
    const QString refused = table_.add(*name);
    if (!refused.isEmpty()) {
        prompter().showMessage(this, QStringLiteral("Neuen Parameter anlegen"), refused,
                               Prompter::Kind::Warning);
        return;
    }
    fill();
    // add appends at the end, so the new row is the last item; editing starts in the value column.
    QTreeWidgetItem* item = ListView1->topLevelItem(ListView1->topLevelItemCount() - 1);
    ListView1->setCurrentItem(item);
    ListView1->editItem(item, 1);
    // The new row counts as a change because it has no stored value.
    DoItemChangeCheck(kPart);
}

void TGlobalParameterForm::saveParameters() {
    const GlobalParameterTable::Changes changes = table_.changes();
    // Any unparsable row stops the save, and nothing is sent.
    if (!changes.error.isEmpty()) {
        prompter().showMessage(this, QStringLiteral("Veranstaltungsparameter setzen"),
                               changes.error, Prompter::Kind::Warning);
        return;
    }
    if (changes.changed.empty())
        return;
    auto request = std::make_unique<GlobalParameterCommands::Request>();
    request->kind = GlobalParameterCommands::Kind::Save;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    // Once the save succeeds, finished asks for the data again.
    request->changed = changes.changed;
    send(std::move(request), tm_None);
}

void TGlobalParameterForm::removeParameter() {
    QTreeWidgetItem* current = ListView1->currentItem();
    const int row = current == nullptr ? -1 : ListView1->indexOfTopLevelItem(current);
    if (row < 0)
        return;
    const GlobalParameterTable::Row& chosen = table_.rows()[std::size_t(row)];
    if (chosen.readOnly)
        return;
    if (!chosen.stored) {
        // Added here and never stored: nothing to tell the server.
        table_.remove(std::size_t(row));
        fill();
        DoItemChangeCheck(kPart);
        return;
    }
    auto request = std::make_unique<GlobalParameterCommands::Request>();
    request->kind = GlobalParameterCommands::Kind::Remove;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    // force stays false here; finished repeats the request with force set after the user confirms.
    request->key = chosen.name;
    send(std::move(request), tm_None);
}

void TGlobalParameterForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                    int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<GlobalParameterCommands::Response*>(response.get());
    // Any answer that is not a GlobalParameterCommands::Response clears the loading state and
    // shows the error.
    if (answer == nullptr) {
        loading_ = false;
        StatusLabel->clear();
        updateButtons();
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const GlobalParameterCommands::Request& req = answer->request;
    if (req.cupId != cupId_)
        return;  // an answer for what the window showed before
    switch (req.kind) {
        case GlobalParameterCommands::Kind::Load:
            // loading_ is cleared even when the load fails, so the buttons work again.
            loading_ = false;
            StatusLabel->clear();
            if (!error.isEmpty()) {
                updateButtons();
                AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                             this);
                return;
            }
            if (cupId_ != 0)
                cupName_ = answer->cupName;
            setWindowTitle(caption());
            table_.load(answer->parameters);
            // Dirty state is cleared only after the loaded rows have replaced the table.
            clearAllDirtyData();
            fill();
            return;
        case GlobalParameterCommands::Kind::Save:
            if (!error.isEmpty()) {
                AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                             this);
                return;
            }
            // After a successful save the window asks for the data again, so the rows show the
            // stored values.
            reloadFormData(false);
            return;
        case GlobalParameterCommands::Kind::Remove: {
            // The id must match the kind of parameter the request was for.
            const bool inUse = (exceptionId == kEventParameterInUse && req.cupId == 0) ||
                               (exceptionId == kCupParameterInUse && req.cupId != 0);
            // The question is asked only for a request without force. If the forced request fails
            // too, the error is shown instead.
            if (!error.isEmpty() && inUse && !req.force) {
                const QString question =
                    req.cupId == 0
                        ? QStringLiteral(
                              "Veranstaltungsparameter wird bereits verwendet. Trotzdem löschen?")
                        : QStringLiteral("Cup-Parameter wird bereits verwendet. Trotzdem löschen?");
                if (prompter().askYesNo(this, QStringLiteral("Parameter löschen"), question)) {
                    // A copy of the original request, including the key, cup and event, with only
                    // force changed.
                    auto again = std::make_unique<GlobalParameterCommands::Request>(req);
                    again->force = true;
                    send(std::move(again), tm_None);
                }
                return;
            }
            if (!error.isEmpty()) {
                AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                             this);
                return;
            }
            // Unsaved values of the other rows are kept only by the user saving first.
            reloadFormData(false);
            return;
        }
    }
}

}  // namespace plj::client::parameters
