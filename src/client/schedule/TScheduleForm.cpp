/*
 * Edits the schedule as a grid whose columns come from the loaded squad places. Cells are never
 * edited in place: choosing a cell opens ScheduleEditPanel over it, and a commit writes the chosen
 * place and time into the model's ScheduleGrid. save sends the grid's changes, and its answer
 * triggers a reload; loads also refill the age-class filter and the running-order link. That link
 * drives the document menu: print writes the grid to the link's data file and opens the template,
 * discard removes the link and, when asked, its files. documentStatusChanged updates the link from
 * status reports.
 */
#include "client/schedule/TScheduleForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "client/backend/TCommunicationThread.h"
#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/schedule/ScheduleCellDelegate.h"
#include "client/schedule/ScheduleCommands.h"
#include "client/schedule/ScheduleCsv.h"
#include "client/schedule/ScheduleHeaderView.h"
#include "client/schedule/ScheduleModel.h"
#include "client/schedule/ScheduleTime.h"
#include "client/schedule/TScheduleRequest.h"
#include "client/schedule/TScheduleResponse.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers this form's factory with the window registry while statics are set up; only the call's
// result is kept.
const bool registered = WindowRegistry::registerFactory(
    {roles::ScheduleForm, 100, [] { return std::make_unique<TScheduleForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The single dirty-data part for the whole grid.
const QString kPart;
const QString kUnsavedCaption = QStringLiteral("Ungespeicherte Änderungen");
const QString kIncompleteCaption = QStringLiteral("Unvollständige Zeitplaneinträge");
const QString kDocumentCaption = QStringLiteral("Ablaufplan erstellen");
const QString kDiscardCaption = QStringLiteral("Ablaufplanvorlage verwerfen");
// Shared by CSV export and printing when the grid holds unsaved changes.
const QString kExportUnsaved = QStringLiteral(
    "Ablaufplan kann nicht erstellt werden, da noch ungespeicherte Änderungen im Zeitplan "
    "vorhanden sind. Zeitplan jetzt speichern?");

// Every kind other than load and save gets the remove-link caption.
QString captionOf(int kind) {
    switch (kind) {
        case sck_Load:
            return QStringLiteral("Zeitplan laden");
        case sck_Save:
            return QStringLiteral("Zeitplaneinträge speichern");
        default:
            return QStringLiteral("Ablaufplanpfad entfernen");
    }
}

}  // namespace

// Panel is a child of the grid's viewport, so the viewport coordinates from visualRect can be used
// directly as its geometry.
TScheduleForm::TScheduleForm(QWidget* parent)
    : TPLJForm(parent),
      AgeClassBox(new QComboBox(this)),
      StringGrid1(new QTableView(this)),
      model_(new ScheduleModel(this)),
      Panel(new ScheduleEditPanel(StringGrid1->viewport())),
      OwnPlacesBox(new QCheckBox(
          QStringLiteral("Nur Anlagen der Riege zugewiesenen Disziplinen vorschlagen"), this)),
      SaveButton(new QPushButton(QStringLiteral("Speichern"), this)),
      CheckButton(new QPushButton(QStringLiteral("Vollständigkeit prüfen"), this)),
      ScheduleButton(new QPushButton(QStringLiteral("Ablaufplan"), this)),
      ScheduleMenu(new QMenu(this)),
      PrintDocAction(nullptr),
      SetupDocAction(nullptr),
      DiscardDocAction(nullptr),
      StatusLabel(new QLabel(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::ScheduleForm.name());
    setWindowTitle(QStringLiteral("Zeitplan"));
    AgeClassBox->setObjectName(QStringLiteral("AgeClassBox"));
    AgeClassBox->addItem(QStringLiteral("Kein Filter"), 0);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(model_);
    StringGrid1->setHorizontalHeader(new ScheduleHeaderView(StringGrid1));
    StringGrid1->setItemDelegate(new ScheduleCellDelegate(StringGrid1));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(52);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(130);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The grid never edits cells itself; every change goes through Panel and commitPanel.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab would move the cursor when the panel hands the focus back to the grid.
    StringGrid1->setTabKeyNavigation(false);
    // The place box always offers the squad's places.
    OwnPlacesBox->setChecked(true);
    OwnPlacesBox->hide();
    SaveButton->setEnabled(false);

    QMenu* exports = ScheduleMenu->addMenu(QStringLiteral("Exportieren"));
    exports->addAction(QStringLiteral("als csv pro Riege"), this, [this] { exportCsv(false); });
    exports->addAction(QStringLiteral("als csv pro %lcTeam%"), this, [this] { exportCsv(true); });
    ScheduleMenu->addSeparator();
    // The print entry is renamed and enabled later by updateDocumentMenu, according to the link.
    PrintDocAction = ScheduleMenu->addAction(RunningOrderLink::printEntry(), this,
                                             &TScheduleForm::printDocument);
    SetupDocAction =
        ScheduleMenu->addAction(QStringLiteral("Ablaufplanvorlage einrichten%lcMenuDots%"), this,
                                &TScheduleForm::setUpDocument);
    DiscardDocAction =
        ScheduleMenu->addAction(QStringLiteral("Ablaufplanvorlage verwerfen%lcMenuDots%"), this,
                                &TScheduleForm::discardDocument);
    ScheduleButton->setMenu(ScheduleMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this));
    top->addWidget(AgeClassBox);
    top->addWidget(OwnPlacesBox);
    top->addStretch();
    top->addWidget(ScheduleButton);
    top->addWidget(CheckButton);
    top->addWidget(SaveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(StatusLabel);
    resize(800, 560);

    // Moving the current cell reopens the panel there, which is how commits and cursor moves reach
    // the next cell.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { cellChosen(index); });
    // Scrolling moves the open panel along with its cell.
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placePanel(); });
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placePanel(); });
    connect(Panel, &ScheduleEditPanel::commitRequested, this,
            [this](ScheduleEditPanel::Move move) { commitPanel(move); });
    connect(Panel, &ScheduleEditPanel::cancelled, this, [this] { hidePanel(); });
    connect(Panel, &ScheduleEditPanel::cursorMoveRequested, this,
            [this](int dx, int dy) { moveCursor(dx, dy); });
    // Edits to an entry that is already stored are applied at once, without a commit.
    connect(Panel, &ScheduleEditPanel::storedEntryEdited, this, [this] { applyStoredEntry(); });
    connect(Panel, &ScheduleEditPanel::statusText, StatusLabel, &QLabel::setText);
    connect(AgeClassBox, &QComboBox::activated, this, [this](int index) { ageClassChosen(index); });
    connect(SaveButton, &QPushButton::clicked, this, &TScheduleForm::save);
    connect(CheckButton, &QPushButton::clicked, this, &TScheduleForm::checkCompleteness);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&ScheduleCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // With an empty link, print and discard start disabled and setup starts enabled.
    updateDocumentMenu();
}

TScheduleForm::~TScheduleForm() = default;

// Loads are read-only; latestLoadId_ lets finished drop older load answers.
void TScheduleForm::reloadData() {
    auto request = std::make_unique<TScheduleRequest>();
    request->kind = sck_Load;
    request->ageClassFilter = ageClassFilter_;
    latestLoadId_ = CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TScheduleForm::formShown() {
    reloadFormData(true);
}

// Empties the filter, the grid and the link, and clears the dirty state, as for a fresh form.
void TScheduleForm::unload() {
    ageClassFilter_ = 0;
    ageClassName_.clear();
    {
        QSignalBlocker block(AgeClassBox);
        AgeClassBox->clear();
        AgeClassBox->addItem(QStringLiteral("Kein Filter"), 0);
    }
    hidePanel();
    model_->grid().load({}, {}, {});
    model_->reset();
    link_ = {};
    clearAllDirtyData();
    updateDocumentMenu();
    updateButtons();
}

void TScheduleForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters, quint32 requestId) {
    // An answer of any other type is reported as a communication error.
    auto* answer = dynamic_cast<TScheduleResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        updateButtons();
        return;
    }
    // Only stale loads are dropped. For example, with loads 4 and 5 sent, a late answer for 4 is
    // ignored.
    if (answer->kind == sck_Load && requestId != latestLoadId_)
        return;
    if (!error.isEmpty()) {
        // After a failed request the pending deletions are dropped, so a failed link removal keeps
        // the files.
        filesToDelete_.clear();
        AddException(exceptionId, parameters, error, captionOf(answer->kind), this);
        updateButtons();
        return;
    }
    switch (answer->kind) {
        case sck_Load:
            showLoaded(*answer);
            return;
        case sck_Save:
            clearAllDirtyData();
            reloadFormData(false);
            // After a save the grid is reloaded, and the discipline list window is reloaded too if
            // it is visible.
            WindowRegistry::instance().reloadIfVisible(roles::DisciplinListForm);
            return;
        default:
            // std::exchange empties the list before the loop, so each file is removed once and a
            // later answer finds nothing left to delete.
            for (const QString& file : std::exchange(filesToDelete_, {}))
                QFile::remove(file);
            link_ = {};
            updateDocumentMenu();
            return;
    }
}

void TScheduleForm::showLoaded(TScheduleResponse& answer) {
    {
        QSignalBlocker block(AgeClassBox);
        AgeClassBox->clear();
        AgeClassBox->addItem(QStringLiteral("Kein Filter"), 0);
        for (const plj::ws::AgeClassType& a : answer.ageClasses)
            AgeClassBox->addItem(a.Name, a.AgeClassID);
        const int index = AgeClassBox->findData(ageClassFilter_);
        // std::max keeps "Kein Filter" shown when the stored id is missing.
        AgeClassBox->setCurrentIndex(std::max(0, index));
        if (index < 0 && ageClassFilter_ != 0) {
            // The age class is gone: show every squad.
            ageClassFilter_ = 0;
            ageClassName_.clear();
            reloadFormData(false);
            return;
        }
    }
    // The panel is closed before the grid data under it is replaced.
    hidePanel();
    model_->grid().load(answer.squadPlaces, answer.schedule, answer.allPlaces);
    model_->reset();
    // The grid is disabled when the load brings no columns.
    StringGrid1->setEnabled(model_->grid().columnCount() > 0);
    link_ = RunningOrderLink{answer.documentPath, answer.documentType};
    // Freshly loaded data counts as clean.
    clearAllDirtyData();
    updateDocumentMenu();
    updateButtons();
}

void TScheduleForm::cellChosen(const QModelIndex& index) {
    // An invalid cell or a grid without columns only closes the panel.
    if (!index.isValid() || model_->grid().columnCount() == 0) {
        hidePanel();
        return;
    }
    const ScheduleGrid& grid = model_->grid();
    const ScheduleEntry* entry = grid.entry(index.column(), index.row());
    // An existing entry opens with its place (0 if none), its time and whether it is stored; an
    // empty cell gets the grid's proposed time and no place.
    if (entry != nullptr) {
        Panel->open(grid.placesOf(index.column()), entry->place ? entry->place->Id : 0, entry->time,
                    entry->storedId != 0);
    } else {
        Panel->open(grid.placesOf(index.column()), 0,
                    grid.proposedTime(index.column(), index.row()), false);
    }
    placePanel();
}

void TScheduleForm::hidePanel() {
    // The focus goes back to the grid rather than on along the focus chain.
    if (Panel->isAncestorOf(QApplication::focusWidget()))
        StringGrid1->setFocus();
    Panel->close();
}

// Keeps the open panel over the current cell, growing it to at least its size hint. For example, a
// 130×52 cell with a 200×80 hint gives a 200×80 panel at the cell's corner.
void TScheduleForm::placePanel() {
    if (!Panel->isVisible())
        return;
    QRect rect = StringGrid1->visualRect(StringGrid1->currentIndex());
    rect.setHeight(std::max(rect.height(), Panel->sizeHint().height()));
    rect.setWidth(std::max(rect.width(), Panel->sizeHint().width()));
    Panel->setGeometry(rect);
}

void TScheduleForm::commitPanel(ScheduleEditPanel::Move move) {
    const QModelIndex index = StringGrid1->currentIndex();
    if (!index.isValid())
        return;
    // An unparsable time leaves the panel open with a warning, so the input is not lost.
    const std::optional<QTime> time = ScheduleTime::parse(Panel->timeText());
    if (!time) {
        AddWarning(0, {}, QStringLiteral("Ungültiges Datum, bitte prüfen"),
                   QStringLiteral("Zeitplaneintrag anlegen"), this);
        return;
    }
    // A place already paired in this column stops the commit, with a warning.
    if (!acceptsPlace(index, true))
        return;
    model_->commit(index, Panel->chosenPlace(), *time);
    hidePanel();
    // The grid keeps an empty row below its entries; a cursor still on the last row gets one.
    if (index.row() == model_->rowCount() - 1)
        model_->appendRow();
    int row = index.row();
    int column = index.column();
    // Down moves one row; otherwise the cursor moves right and wraps to column 0 of the next row.
    // With 3 columns, column 2 of row 4 leads to column 0 of row 5; the row appended above makes
    // sure that row exists.
    if (move == ScheduleEditPanel::Move::Down) {
        ++row;
    } else if (column + 1 < model_->columnCount()) {
        ++column;
    } else {
        column = 0;
        ++row;
    }
    // The change is recorded before the cursor moves, because moving reopens the panel on the next
    // cell.
    markChanged();
    StringGrid1->setCurrentIndex(model_->index(row, column));
}

// Takes over edits to a stored entry as they happen. An invalid time or a duplicate place is
// ignored without a warning and the panel stays open.
void TScheduleForm::applyStoredEntry() {
    const QModelIndex index = StringGrid1->currentIndex();
    const ScheduleEntry* entry = model_->grid().entry(index.column(), index.row());
    if (!index.isValid() || entry == nullptr || entry->storedId == 0)
        return;
    const std::optional<QTime> time = ScheduleTime::parse(Panel->timeText());
    if (!time || !acceptsPlace(index, false))
        return;
    model_->commit(index, Panel->chosenPlace(), *time);
    markChanged();
}

// With no place chosen, the check passes. Otherwise rowWithPairing, given the column, the place
// and the current row, decides: a non-negative row refuses the place, and tell decides whether a
// warning is shown.
bool TScheduleForm::acceptsPlace(const QModelIndex& index, bool tell) {
    const std::optional<plj::ws::PlaceOfDisciplineType> place = Panel->chosenPlace();
    if (!place || model_->grid().rowWithPairing(index.column(), place->Id, index.row()) < 0)
        return true;
    if (tell) {
        AddWarning(0, {},
                   QStringLiteral("%1 ist für %2 schon eingetragen. Eine Disziplin kann je Riege "
                                  "an einer Anlage nur einmal geplant werden.")
                       .arg(ScheduleEditPanel::placeText(*place),
                            model_->grid().column(index.column()).headerText()),
                   QStringLiteral("Zeitplaneintrag anlegen"), this);
    }
    return false;
}

void TScheduleForm::moveCursor(int dx, int dy) {
    const QModelIndex index = StringGrid1->currentIndex();
    hidePanel();
    if (!index.isValid())
        return;
    // The target is clamped to the grid. For example, pressing up on row 0 stays on row 0.
    const int row = std::clamp(index.row() + dy, 0, model_->rowCount() - 1);
    const int column = std::clamp(index.column() + dx, 0, model_->columnCount() - 1);
    // setCurrentIndex on the same cell emits no currentChanged, so the closed panel is reopened
    // directly.
    if (row == index.row() && column == index.column()) {
        cellChosen(index);
        return;
    }
    StringGrid1->setCurrentIndex(model_->index(row, column));
}

// Follows the same pattern as a filter change: the same class does nothing, unsaved edits can
// revert the combo, and otherwise the form reloads.
void TScheduleForm::ageClassChosen(int index) {
    const int chosen = AgeClassBox->itemData(index).toInt();
    if (chosen == ageClassFilter_)
        return;
    DoItemChangeCheck(kPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        QSignalBlocker block(AgeClassBox);
        AgeClassBox->setCurrentIndex(std::max(0, AgeClassBox->findData(ageClassFilter_)));
        return;
    }
    clearAllDirtyData();
    ageClassFilter_ = chosen;
    // The name is kept for proposed export file names and for the filter question when printing.
    ageClassName_ = chosen != 0 ? AgeClassBox->itemText(index) : QString();
    reloadFormData(false);
}

// The part argument is ignored; the grid alone decides.
bool TScheduleForm::checkItemChanged(const QString&) {
    return model_->grid().unsaved();
}

void TScheduleForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TScheduleForm::markChanged() {
    DoItemChangeCheck(kPart);
    updateButtons();
}

void TScheduleForm::updateButtons() {
    SaveButton->setEnabled(model_->grid().unsaved());
}

// Sends nothing when there are no changes; the reload after a save comes from finished.
void TScheduleForm::save() {
    if (!model_->grid().unsaved())
        return;
    auto request = std::make_unique<TScheduleRequest>();
    request->kind = sck_Save;
    request->changes = model_->grid().changes();
    CommunicationThread1->AddRequest(std::move(request), tm_readwrite);
}

void TScheduleForm::checkCompleteness() {
    // Completeness is checked only on saved data; with unsaved changes the user can only save, and
    // the check does not run.
    if (model_->grid().unsaved()) {
        if (prompter().askYesNo(this, kUnsavedCaption,
                                QStringLiteral("Ablaufplan enthält noch ungespeicherte "
                                               "Änderungen, die Prüfung kann erst nach dem "
                                               "Speichern erfolgen. Zeitplan jetzt speichern?")))
            save();
        return;
    }
    bool complete = true;
    ScheduleGrid& grid = model_->grid();
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Each column's messages become warnings, and any message marks the view as incomplete.
        for (const QString& message : grid.check(c)) {
            AddWarning(0, {}, message, QStringLiteral("Zeitplan prüfen"), this);
            complete = false;
        }
    }
    // Tells the header view to redraw all columns once the checks have run.
    emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
    if (complete) {
        prompter().showMessage(this, QStringLiteral("Zeitplan prüfen"),
                               QStringLiteral("Alle Riegen der Ansicht haben vollständige "
                                              "Zeitplaneinträge für alle Disziplinen, denen sie "
                                              "zugeordnet sind."));
    }
}

// Returns false while changes are unsaved, and asks to save only when unsavedQuestion is given. An
// empty incompleteQuestion skips the completeness check; otherwise incomplete data needs a yes.
bool TScheduleForm::readyToExport(const QString& unsavedQuestion,
                                  const QString& incompleteQuestion) {
    ScheduleGrid& grid = model_->grid();
    if (grid.unsaved()) {
        if (!unsavedQuestion.isEmpty() &&
            prompter().askYesNo(this, kUnsavedCaption, unsavedQuestion))
            save();
        return false;
    }
    if (incompleteQuestion.isEmpty())
        return true;
    bool complete = true;
    for (int c = 0; c < grid.columnCount(); ++c)
        complete = grid.check(c).isEmpty() && complete;
    return complete || prompter().askYesNo(this, kIncompleteCaption, incompleteQuestion);
}

// Writes the grid's CSV rows, per team or per squad, to path; fixedWords is passed on to csvRows.
bool TScheduleForm::writeSchedule(const QString& path, bool perTeam, bool fixedWords) {
    return ScheduleCsv::write(path,
                              ScheduleCsv::encode(model_->grid().csvRows(perTeam, fixedWords)));
}

bool TScheduleForm::exportCsv(bool perTeam) {
    if (!readyToExport(kExportUnsaved,
                       QStringLiteral("Es sind Warnungen vorhanden. Trotzdem exportieren?")))
        return false;
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Speichern unter");
    // The proposed name includes the age-class filter, and the folder of the last export is
    // offered only if it still exists.
    request.fileName = ScheduleCsv::proposedName(perTeam, ageClassName_);
    const QString folder = QFileInfo(lastExportFile_).absolutePath();
    if (!lastExportFile_.isEmpty() && QDir(folder).exists())
        request.directory = folder;
    request.filter = QStringLiteral("csv-Dateien (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> chosen = prompter().saveFile(this, request);
    if (!chosen)
        return false;
    if (!writeSchedule(*chosen, perTeam, false)) {
        AddException(0, {},
                     QStringLiteral("Datei konnte nicht auf den Datenträger geschrieben werden. "
                                    "Ggf. ist die Datei in einem anderen Programm geöffnet."),
                     QStringLiteral("csv-Export"), this);
        return false;
    }
    // Only a successful write is remembered as the last export.
    lastExportFile_ = *chosen;
    return true;
}

void TScheduleForm::updateDocumentMenu() {
    // A linked template disables setup and enables discard. Print is enabled only if the file
    // exists on this computer and the link has a document kind.
    if (link_.linked()) {
        const bool exists = QFileInfo::exists(link_.path);
        PrintDocAction->setText(replaceLanguageString(link_.printCaption(exists)));
        PrintDocAction->setEnabled(exists && link_.kind() != RunningOrderLink::NoKind);
        SetupDocAction->setEnabled(false);
        DiscardDocAction->setEnabled(true);
    } else {
        PrintDocAction->setText(replaceLanguageString(RunningOrderLink::printEntry()));
        PrintDocAction->setEnabled(false);
        SetupDocAction->setEnabled(true);
        DiscardDocAction->setEnabled(false);
    }
}

// Steps in order: link, document kind, unsaved changes, age-class filter question, warnings
// question, write the data file, open the template. Any refusal or failure stops the sequence.
void TScheduleForm::printDocument() {
    if (!link_.linked())
        return;
    if (link_.kind() == RunningOrderLink::NoKind) {
        AddException(0, {},
                     replaceLanguageString(QStringLiteral(
                         "Kein Ablaufplantyp (pro Riege/%lcTeam%) eingerichtet, bitte "
                         "Ablaufplan verwerfen und neu einrichten.")),
                     kDocumentCaption, this);
        return;
    }
    // An empty incomplete question skips the completeness check here; it comes after the filter
    // question.
    if (!readyToExport(kExportUnsaved, QString()))
        return;
    if (ageClassFilter_ != 0) {
        const QString question =
            QStringLiteral("Es ist ein Filter auf \"") + ageClassName_ +
            replaceLanguageString(QStringLiteral(
                "\" gesetzt, daher werden nur die Datensätze für dies%lcAgeClass_akk_adjsuff% "
                "%lcAgeClass% für den Ablaufplan verwendet. Fortfahren?"));
        if (!prompter().askYesNo(this, kDocumentCaption, question))
            return;
    }
    // The grid is known to be saved at this point, so only the warnings are asked about.
    if (!readyToExport(QString(),
                       QStringLiteral("Es sind Warnungen vorhanden. Trotzdem fortfahren?")))
        return;
    const QString data = link_.dataFile();
    // Unlike CSV export, the data file is written with fixedWords set, per team when the link's
    // kind says so.
    if (!writeSchedule(data, link_.kind() == RunningOrderLink::PerTeam, true)) {
        AddException(0, {},
                     QStringLiteral("Daten konnten nicht nach \"") + data +
                         QStringLiteral("\" exportiert werden."),
                     kDocumentCaption, this);
        return;
    }
    if (!shellOpener().openFile(link_.path)) {
        const QString suffix = QFileInfo(link_.path).suffix();
        AddException(0, {},
                     QStringLiteral("Ablaufplanvorlage konnte nicht geöffnet werden. Stellen Sie "
                                    "sicher, dass ein Programm zum Öffnen von ") +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix) +
                         QStringLiteral("-Dateien eingerichtet ist."),
                     QStringLiteral("Ablaufplan anzeigen"), this);
    }
}

void TScheduleForm::setUpDocument() {
    WindowRegistry::instance().show(roles::TeamScheduleDocSetupForm);
}

void TScheduleForm::discardDocument() {
    if (!link_.linked())
        return;
    if (QFileInfo::exists(link_.path)) {
        const Prompter::Answer answer = prompter().askYesNoCancel(
            this, kDiscardCaption,
            QStringLiteral("Sollen auch die Daten(csv)- und Ablaufplandatei gelöscht werden?\r\n"
                           "Ein Klick auf \"Nein\" entfernt nur den Link zur Ablaufplanvorlage "
                           "aus dem Programm."));
        if (answer == Prompter::Answer::Cancel)
            return;
        // The files go once the link is gone, so that a failure leaves both in place.
        if (answer == Prompter::Answer::Yes)
            filesToDelete_ = QStringList{link_.dataFile(), link_.path};
        removeLink();
        return;
    }
    // If the file is not found here, only the link can be removed, after a yes.
    if (prompter().askYesNo(this, kDiscardCaption,
                            QStringLiteral("Die verknüpfte Ablaufplandatei \"") + link_.path +
                                QStringLiteral("\" wurde auf diesem Computer nicht gefunden.\r\n"
                                               "Möglicherweise ist sie auf einem anderen "
                                               "Computer eingerichtet.\r\n\r\nMöchten Sie die "
                                               "Verküpfung dennoch entfernen?")))
        removeLink();
}

// The answer goes to finished's default branch, which deletes any queued files and clears the
// link.
void TScheduleForm::removeLink() {
    auto request = std::make_unique<TScheduleRequest>();
    request->kind = sck_RemoveLink;
    CommunicationThread1->AddRequest(std::move(request), tm_readwrite);
}

void TScheduleForm::documentStatusChanged(int status, const QString& path, const QString& type,
                                          int eventId) {
    // Reports for another competition are ignored.
    if (eventId != getCompetitionId(false))
        return;
    switch (status) {
        case PathLoaded:
        case PathRemoved:
            link_ = RunningOrderLink{path, type};
            updateDocumentMenu();
            break;
        case SavingPath:
            SetupDocAction->setEnabled(false);
            break;
        case PathSaved:
            link_ = RunningOrderLink{path, type};
            updateDocumentMenu();
            // A newly saved template is printed at once.
            printDocument();
            break;
        case RemovingPath:
            DiscardDocAction->setEnabled(false);
            break;
        case SavingFailed:
        case RemovingFailed:
            // After a failed save or removal of the path, the form reloads to show the link the
            // server still holds.
            reloadFormData(false);
            break;
        default:
            break;
    }
}

}  // namespace plj::client
