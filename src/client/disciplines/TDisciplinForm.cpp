/*
 * Implements the discipline window: a sortable list of disciplines, a properties group for the
 * current one and, in expert mode, a result-analysis editor. Two instances are registered, and
 * DisciplineWindows picks, reloads and informs between them. Loads and changes travel as
 * TDisciplinRequest objects on CommunicationThread1. finished hands successes to showLoaded or
 * refreshAfterChange, and faults go through answerWarning, which may repeat a request with an
 * extra flag. Edits go readDetail → DisciplineDetail::check → checkedRequest → send. A file-wide
 * expert flag is shared by every instance, and loading_ mutes the edit and selection handlers
 * while the list is refilled.
 */
#include "client/disciplines/TDisciplinForm.h"

#include "client/disciplines/DisciplineCommands.h"
#include "client/disciplines/DisciplineWarnings.h"
#include "client/disciplines/DisciplineWindows.h"
#include "client/disciplines/ResultTypeChoice.h"
#include "client/disciplines/TDisciplinResponse.h"
#include "client/evaluation/TAggregatorEditor.h"
#include "client/platform/Prompter.h"
#include "client/shell/IAgeClassForm.h"
#include "client/shell/IHeightListDialog.h"
#include "client/shell/ISaveDiscTemplate.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plj::client {

namespace {

// Both windows are registered during static initialization. The two factories differ only in the
// second flag, which the constructor uses to choose the window's object name.
const bool registeredFirst = WindowRegistry::registerFactory(
    {roles::DisciplinForm, 100, [] { return std::make_unique<TDisciplinForm>(false); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});
const bool registeredSecond = WindowRegistry::registerFactory(
    {roles::DisciplinForm2, 101, [] { return std::make_unique<TDisciplinForm>(true); },
     WindowRegistry::Stage::AtStart, true, roles::DisciplinForm});

// The dirty-data part key for the properties group. checkItemChanged only compares against
// kAggregatorPart, so every other key is treated as the detail part.
const QString kDetailPart;
const QString kAggregatorPart = QStringLiteral("Ergebnis-Aggregator");
// Each row stores its discipline id at column 0 under this role. Rows without the data, such as
// the placeholder created by createDiscipline, read back as 0.
constexpr int kIdRole = Qt::UserRole;
// rowClicked restarts the single-shot SelectTimer on every selection change. When the user moves
// through rows quickly, only the row still selected after this pause is loaded.
constexpr int kSelectDelayMs = 350;

// One flag for the whole process, shared by both windows. setExpertMode writes it, and
// applyExpertMode and updateButtons read it.
bool expertModeOn = false;

using ws::ResultAssignmentType;
using ws::SquadAssignmentType;

// Text for the list's assignment column. Every value other than byBib and byLane shows the
// athlete/team text.
QString assignmentText(ResultAssignmentType a) {
    switch (a) {
        case ResultAssignmentType::byBib:
            return QStringLiteral("Startnr.");
        case ResultAssignmentType::byLane:
            return QStringLiteral("Bahn");
        default:
            return replaceLanguageString(QStringLiteral("%lcAth%/%lcTeam%"));
    }
}

// The item data equals its position, and readDetail casts that data straight into the enum. The
// texts must therefore be listed in the order of the enum values they stand for.
void fill(QComboBox* box, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i)
        box->addItem(texts[i], i);
}

// Selects the entry whose data equals value, without emitting currentIndexChanged. A value that is
// not found makes findData return -1, which clamps to index 0.
void choose(QComboBox* box, int value) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

}  // namespace

TDisciplinForm::TDisciplinForm(bool second, QWidget* parent)
    : TPLJForm(parent),
      MenuBar1(new QMenuBar(this)),
      ExpertAction(nullptr),
      ListView1(new QTreeWidget(this)),
      GroupBox1(new QGroupBox(QStringLiteral("Disziplineigenschaften"), this)),
      NameEdit(new QLineEdit(GroupBox1)),
      AttemptsLabel(new QLabel(QStringLiteral("Versuche:"), GroupBox1)),
      AttemptsSpin(new QSpinBox(GroupBox1)),
      TeamCheck(new QCheckBox(QStringLiteral("%lcTeam_joinedSubPrefix%disziplin"), GroupBox1)),
      AssignmentBox(new QComboBox(GroupBox1)),
      ResultTypeBox(new QComboBox(GroupBox1)),
      AgeClassBox(new QComboBox(GroupBox1)),
      AgeClassButton(new QPushButton(QStringLiteral("..."), GroupBox1)),
      SquadModeBox(new QComboBox(GroupBox1)),
      HeatSizeSpin(new QSpinBox(GroupBox1)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), GroupBox1)),
      ProblemLabel(new QLabel(GroupBox1)),
      HeightsButton(new QPushButton(QStringLiteral("Sprunghöhen"), GroupBox1)),
      SaveButton(new QPushButton(QStringLiteral("Speichern"), GroupBox1)),
      CreateButton(new QPushButton(QStringLiteral("Neu Anlegen"), GroupBox1)),
      ImportButton(new QPushButton(QStringLiteral("Vorlage Importieren"), GroupBox1)),
      ExportButton(new QPushButton(QStringLiteral("Als Vorlage speichern"), GroupBox1)),
      OtherWindowButton(new QPushButton(QStringLiteral("Im anderen Fenster öffnen"), GroupBox1)),
      AnalysisGroup(new QGroupBox(QStringLiteral("Ergebnisauswertung"), this)),
      AnalysisEditor(new TAggregatorEditor(this, AnalysisGroup)),
      PopupMenu1(new QMenu(this)),
      SelectTimer(new QTimer(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    // The second flag only decides which role name the window carries.
    setObjectName((second ? roles::DisciplinForm2 : roles::DisciplinForm).name());
    setWindowTitle(QStringLiteral("Disziplinen verwalten"));

    QMenu* extra = MenuBar1->addMenu(QStringLiteral("Erweiterte Funktionen"));
    ExpertAction = extra->addAction(QStringLiteral("Experten-Modus"));
    ExpertAction->setObjectName(QStringLiteral("ExpertenModus1"));
    ExpertAction->setCheckable(true);
    // setExpertMode may refuse the switch. applyExpertMode then sets the check mark back to the
    // real state.
    connect(ExpertAction, &QAction::triggered, this, [this](bool on) { setExpertMode(on); });
    QMenu* windowsMenu = MenuBar1->addMenu(QStringLiteral("Fenster"));
    // Each window-menu entry is also kept in expertActions_, so applyExpertMode hides it outside
    // expert mode.
    const auto windowEntry = [&](const QString& text, const char* name, auto action) {
        QAction* entry = windowsMenu->addAction(text);
        entry->setObjectName(QLatin1String(name));
        connect(entry, &QAction::triggered, this, action);
        expertActions_.append(entry);
        return entry;
    };
    windowEntry(QStringLiteral("Veranstaltungsparameter"), "Veranstaltungsparameter1",
                [] { WindowRegistry::instance().show(roles::GlobalParameterForm); });
    // With discipline id 0, openDiscipline leaves the target's currentId_ unchanged, so the chosen
    // window keeps its own discipline.
    windowEntry(QStringLiteral("Zweites Disziplinfenster"), "ZweitesDisziplinfenster1",
                [this] { ShowDisciplinForm(this, 0, 0); });
    windowEntry(QStringLiteral("Spezielle Ergebnisse"), "SpezielleErgebnisse1",
                [] { WindowRegistry::instance().show(roles::SpecialResultMappingForm); });

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels(
        {QStringLiteral("Disziplinname"), QStringLiteral("%lcTeam_joinedSubPrefix%-Wettbewerb"),
         QStringLiteral("Leistungszuordnung"), QStringLiteral("Versuche"), QStringLiteral("ID")});
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    initListView(ListView1, [this](const QModelIndex& a, const QModelIndex& b) {
        // Attempts and ids as numbers, the rest in German order.
        if (a.column() < 3)
            return compareListItems(ListView1, a, b);
        // Worked numbers for ascending order: with a=12 and b=3 the difference is 9, so 12 sorts
        // after 3, where text order would put "12" first. A nonzero sort direction negates the
        // difference.
        const int order = a.data().toInt() - b.data().toInt();
        return getSortDir(ListView1) != 0 ? -order : order;
    });
    QAction* remove = PopupMenu1->addAction(QStringLiteral("Entfernen"));
    remove->setObjectName(QStringLiteral("Entfernen1"));
    // Acts on menuRowId_, captured when the menu opened, not on the current row.
    connect(remove, &QAction::triggered, this, [this] { removeDiscipline(menuRowId_); });
    trackPopupMenu(PopupMenu1, 1);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this, remove](const QPoint& at) {
                // Stops a pending detail load, so a right click does not switch the discipline
                // under the menu.
                SelectTimer->stop();
                const QTreeWidgetItem* item = ListView1->itemAt(at);
                // A click on empty space gives 0 and disables "Entfernen". An id-less placeholder
                // row does the same, because an invalid QVariant converts to 0.
                menuRowId_ = item != nullptr ? item->data(0, kIdRole).toInt() : 0;
                remove->setEnabled(menuRowId_ != 0);
                PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
            });

    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    AttemptsSpin->setObjectName(QStringLiteral("AttemptsSpin"));
    TeamCheck->setObjectName(QStringLiteral("TeamCheck"));
    AssignmentBox->setObjectName(QStringLiteral("AssignmentBox"));
    fill(AssignmentBox, {QStringLiteral("%lcAth%/%lcTeam%"), QStringLiteral("Startnummer"),
                         QStringLiteral("Bahn")});
    ResultTypeBox->setObjectName(QStringLiteral("ResultTypeBox"));
    // The data is each entry's position, and resultTypeChosen indexes ResultTypeChoice::entries()
    // by the box index. The box order therefore has to match entries() exactly.
    for (const ResultTypeChoice& entry : ResultTypeChoice::entries())
        ResultTypeBox->addItem(entry.text, ResultTypeBox->count());
    AgeClassBox->setObjectName(QStringLiteral("AgeClassBox"));
    AgeClassButton->setObjectName(QStringLiteral("AgeClassButton"));
    SquadModeBox->setObjectName(QStringLiteral("SquadModeBox"));
    fill(SquadModeBox,
         {QStringLiteral("%lcTeam_joinedSubPrefix%mitglieder verteilen"),
          QStringLiteral("Nach %lcTeam_pl% gruppieren"), QStringLiteral("Beliebige Einteilung"),
          QStringLiteral("Alle Riegen in einen Lauf")});
    HeatSizeSpin->setObjectName(QStringLiteral("HeatSizeSpin"));
    // The special text replaces the minimum value, which loadDetail sets to 0, so a limit of 0
    // reads as "unbegrenzt".
    HeatSizeSpin->setSpecialValueText(QStringLiteral("unbegrenzt"));
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    ProblemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    ProblemLabel->setWordWrap(true);
    HeightsButton->setObjectName(QStringLiteral("HeightsButton"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    AnalysisGroup->setObjectName(QStringLiteral("AnalysisGroup"));
    (new QVBoxLayout(AnalysisGroup))->addWidget(AnalysisEditor);

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), GroupBox1), 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 3);
    grid->addWidget(IdLabel, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Ergebnistyp:"), GroupBox1), 1, 0);
    grid->addWidget(ResultTypeBox, 1, 1);
    grid->addWidget(HeightsButton, 1, 2);
    grid->addWidget(AttemptsLabel, 1, 3);
    grid->addWidget(AttemptsSpin, 1, 4);
    grid->addWidget(TeamCheck, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Leistungszuordnung über:"), GroupBox1), 2, 2);
    grid->addWidget(AssignmentBox, 2, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), GroupBox1), 3, 0);
    grid->addWidget(AgeClassBox, 3, 1, 1, 2);
    grid->addWidget(AgeClassButton, 3, 3);
    auto* auto_ =
        new QGroupBox(QStringLiteral("Vorgaben für Auto-Wettkampflisteneinteilung"), GroupBox1);
    auto* autoGrid = new QGridLayout(auto_);
    autoGrid->addWidget(new QLabel(QStringLiteral("Voreinstellung:"), auto_), 0, 0);
    autoGrid->addWidget(SquadModeBox, 0, 1);
    autoGrid->addWidget(new QLabel(QStringLiteral("Max. %lcStart% pro Lauf/Gruppe:"), auto_), 1, 0);
    autoGrid->addWidget(HeatSizeSpin, 1, 1);
    grid->addWidget(auto_, 4, 0, 1, 5);
    grid->addWidget(ProblemLabel, 5, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SaveButton, CreateButton, ImportButton, ExportButton, OtherWindowButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 5);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar1);
    layout->addWidget(ListView1, 1);
    layout->addWidget(GroupBox1);
    layout->addWidget(AnalysisGroup, 1);
    resize(725, 620);

    SelectTimer->setObjectName(QStringLiteral("SelectTimer"));
    // A single-shot timer, so one selection leads to at most one loadChosenRow call.
    SelectTimer->setSingleShot(true);
    SelectTimer->setInterval(kSelectDelayMs);
    connect(SelectTimer, &QTimer::timeout, this, [this] { loadChosenRow(); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowClicked(); });
    connect(NameEdit, &QLineEdit::textEdited, this, [this] { detailEdited(); });
    // loadDetail fills these fields under signal blockers, so only user changes reach
    // detailEdited.
    connect(AttemptsSpin, &QSpinBox::valueChanged, this, [this] { detailEdited(); });
    connect(HeatSizeSpin, &QSpinBox::valueChanged, this, [this] { detailEdited(); });
    connect(AssignmentBox, &QComboBox::currentIndexChanged, this, [this] { detailEdited(); });
    connect(AgeClassBox, &QComboBox::currentIndexChanged, this, [this] { detailEdited(); });
    // The result type first updates the attempts label and the heights button, then calls
    // detailEdited itself.
    connect(ResultTypeBox, &QComboBox::currentIndexChanged, this, [this] { resultTypeChosen(); });
    connect(TeamCheck, &QCheckBox::toggled, this, [this](bool on) { teamToggled(on); });
    connect(SquadModeBox, &QComboBox::currentIndexChanged, this, [this] { squadModeChosen(); });
    connect(SaveButton, &QPushButton::clicked, this, &TDisciplinForm::saveChanges);
    connect(CreateButton, &QPushButton::clicked, this, &TDisciplinForm::createDiscipline);
    connect(AgeClassButton, &QPushButton::clicked, this, [this] { chooseAgeClass(); });
    connect(HeightsButton, &QPushButton::clicked, this, [this] { editHeightList(); });
    connect(OtherWindowButton, &QPushButton::clicked, this,
            [this] { ShowDisciplinForm(this, currentId_, 0); });
    connect(ImportButton, &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(roles::LoadDiscTemplateForm); });
    connect(ExportButton, &QPushButton::clicked, this, [this] {
        // The exporter receives only currentId_, never the field values. Unsaved edits would be
        // silently left out, so the user is asked, but only when the detail part is dirty.
        if (hasDirtyData(kDetailPart) &&
            !prompter().askYesNo(this, QStringLiteral("Vorlage exportieren"),
                                 QStringLiteral("Ungespeicherte Änderungen an der Disziplin gehen "
                                                "beim Exportieren der Vorlage verloren und werden "
                                                "nicht exportiert. Fortfahren?"))) {
            return;
        }
        if (auto* exporter =
                WindowRegistry::instance().as<ISaveDiscTemplate>(roles::SaveDiscTemplateForm)) {
            exporter->exportDiscipline(currentId_);
        }
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // The fifth callback argument is ignored. Every response, failed or not, is routed to
    // finished.
    CommunicationThread1->setCommandCallback(&DisciplineCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });

    // The expert state is applied before the first loadDetail. With currentId_ 0, record() finds
    // nothing, so the fields show a default TDisciplineInfo.
    applyExpertMode();
    loadDetail();
}

// ---- the pair ------------------------------------------------------------------------------

void TDisciplinForm::ShowDisciplinForm(QWidget* caller, int disciplineId, int aggregatorId) {
    // choose may return null, and then nothing opens. The aggregator is queued only if
    // openDiscipline accepted the switch.
    TDisciplinForm* target = DisciplineWindows::choose(caller);
    // The tree arrives after the show: the aggregator is opened once it is there.
    if (target != nullptr && target->openDiscipline(disciplineId))
        target->AnalysisEditor->openAfterLoad(aggregatorId);
}

bool TDisciplinForm::openDiscipline(int disciplineId) {
    // Returns false as soon as the first check returns true. The aggregator part is checked only
    // when the detail check returns false.
    if (checkDirtyDataMessage(kDetailPart) || checkDirtyDataMessage(kAggregatorPart))
        return false;
    clearAllDirtyData();
    // Id 0 keeps the window's current discipline.
    if (disciplineId != 0)
        currentId_ = disciplineId;
    // Shown afresh, so that it reloads.
    if (isVisible())
        hide();
    show();
    return true;
}

void TDisciplinForm::reloadDisciplinForms(bool visibleOnly) {
    DisciplineWindows::reload(visibleOnly);
}

int TDisciplinForm::getCurrentSelectedAgeClass() const {
    // 0 means "Keine Zuordnung", which showLoaded inserts with data 0. An empty box also yields 0,
    // because an invalid QVariant converts to 0.
    return AgeClassBox->currentData().toInt();
}

QString TDisciplinForm::getCurrentSelectedAgeClassName() const {
    // The "no age class" entry gives an empty name rather than its display text.
    return getCurrentSelectedAgeClass() == 0 ? QString() : AgeClassBox->currentText();
}

bool TDisciplinForm::isDiscVisible() const {
    // True if any window of the pair is visible, not only this one.
    for (const TDisciplinForm* form : DisciplineWindows::all()) {
        if (form->isVisible())
            return true;
    }
    return false;
}

void TDisciplinForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lastActivated_ = QDateTime::currentMSecsSinceEpoch();
    TPLJForm::changeEvent(event);
}

// ---- expert mode ---------------------------------------------------------------------------

bool TDisciplinForm::expertMode() {
    return expertModeOn;
}

void TDisciplinForm::setExpertMode(bool on) {
    // The question is asked only when switching from off to on; declining keeps the mode off.
    // Switching off needs no confirmation.
    if (on && !expertModeOn &&
        !prompter().askYesNo(
            this, QStringLiteral("Experten-Modus aktivieren"),
            QStringLiteral("Eine Änderungen der Ergebnisauswertung sollte bei Bedarf nur von "
                           "erfahrenen Nutzer*innen vorgenommen werden, die genau wissen, was "
                           "sie tun.\nÄnderungen hier können weitreichende Folgen haben. "
                           "Experten-Modus aktivieren?"))) {
        on = false;
    }
    expertModeOn = on;
    // Every listed window is updated. This window is applied again afterwards, whether or not
    // all() lists it.
    for (TDisciplinForm* form : DisciplineWindows::all())
        form->applyExpertMode();
    applyExpertMode();
}

void TDisciplinForm::applyExpertMode() {
    const bool on = expertModeOn;
    {
        const QSignalBlocker blocker(ExpertAction);
        ExpertAction->setChecked(on);
    }
    for (QPushButton* b : {CreateButton, ImportButton, ExportButton, AgeClassButton})
        b->setVisible(on);
    for (QAction* a : expertActions_)
        a->setVisible(on);
    // Outside expert mode the name cannot be typed, and create, import, export and the age-class
    // picker are hidden.
    NameEdit->setReadOnly(!on);
    OtherWindowButton->setEnabled(on);
    AnalysisGroup->setVisible(on);
    // Without expert mode the window is the properties group only, at its own height.
    if (on) {
        // setFixedHeight had pinned both the minimum and the maximum height. Resetting both
        // restores free resizing.
        setMinimumWidth(725);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setMinimumWidth(0);
        // Example: list 200 + group 300 + menu bar 25 = 525 pixels. If minimumSizeHint asks for
        // 560, the window is fixed at 560.
        const int height = ListView1->sizeHint().height() + GroupBox1->sizeHint().height() +
                           MenuBar1->sizeHint().height();
        setFixedHeight(std::max(height, minimumSizeHint().height()));
    }
    updateButtons();
}

// ---- requests ------------------------------------------------------------------------------

void TDisciplinForm::send(std::unique_ptr<TDisciplinRequest> request) {
    // The mode is read before the call. AddRequest takes ownership of the pointer, and the order
    // in which arguments are evaluated is unspecified.
    const TTransactionMode mode = request->transactionMode();
    CommunicationThread1->AddRequest(std::move(request), mode);
}

void TDisciplinForm::reloadData() {
    // These stay disabled until an answer arrives. showLoaded re-enables the list, and
    // loadDetail's resultTypeChosen restores the heights button. updateButtons re-enables the
    // age-class box only once the list is enabled again.
    ListView1->setEnabled(false);
    HeightsButton->setEnabled(false);
    AgeClassBox->setEnabled(false);
    // A visible global-parameter window is refreshed together with the discipline list.
    WindowRegistry::instance().reloadIfVisible(roles::GlobalParameterForm, true);
    send(std::make_unique<TDisciplinRequest>());
}

void TDisciplinForm::formShown() {
    reloadFormData(true);
}

void TDisciplinForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                              int exceptionId, const QStringList& parameters) {
    // A null response, or one of another type, is reported only as a communication error.
    auto* answer = dynamic_cast<TDisciplinResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const TDisciplinRequestKind kind = answer->request.kind;
    if (error.isEmpty()) {
        if (kind == drk_Load) {
            showLoaded(*answer);
        } else {
            refreshAfterChange(*answer);
        }
        return;
    }
    // A warning the user can agree to is handled first. Only other faults reach the error list.
    if (answerWarning(*answer, exceptionId))
        return;
    AddException(exceptionId, parameters, error, TDisciplinRequest::caption(kind), this);
    // After a failed load the list is usable again with the old rows. After a failed change, the
    // whole window reloads to show the stored state.
    if (kind == drk_Load) {
        ListView1->setEnabled(true);
        updateButtons();
    } else {
        reloadFormData(true);
    }
}

// A warning the user can agree to: asked, then repeated with the flags gathered so far and the
// warning's own. True when the fault was answered this way.
bool TDisciplinForm::answerWarning(const TDisciplinResponse& answer, int exceptionId) {
    const TDisciplinRequest& failed = answer.request;
    const std::optional<DisciplineWarning> warning =
        DisciplineWarning::of(failed.kind, exceptionId);
    if (!warning)
        return false;
    // Looked up in this window's loaded records. If the discipline has vanished, an error is shown
    // and no question is asked.
    const TDisciplineInfo* stored = record(failed.info.disciplineId);
    if (stored == nullptr) {
        const bool removing = failed.kind == drk_Remove;
        AddException(
            0, {},
            removing ? QStringLiteral("Zu löschende Disziplin konnte nicht gefunden werden.")
                     : QStringLiteral("Zu ändernde Disziplin konnte nicht gefunden werden."),
            removing ? QStringLiteral("Disziplin löschen") : QStringLiteral("Disziplin ändern"),
            this);
        updateButtons();
        return true;
    }
    const bool agreed =
        prompter().askYesNo(this, DisciplineWarning::questionCaption(failed.kind),
                            DisciplineWarning::question(failed.kind, warning->text, stored->name));
    if (agreed) {
        auto repeat = std::make_unique<TDisciplinRequest>(failed);
        // The copy keeps the flags gathered so far and adds this warning's bit. Example: flags
        // 0b01 and bit 0b10 give 0b11, so both warnings count as accepted on the retry.
        repeat->flags |= warning->bit;
        send(std::move(repeat));
    } else if (failed.kind == drk_Modify) {
        clearAllDirtyData();
        loadDetail();
    }
    return true;
}

void TDisciplinForm::showLoaded(const TDisciplinResponse& answer) {
    // Mutes detailEdited and rowClicked until the refill below has finished.
    loading_ = true;
    ageClasses_ = answer.ageClasses;
    records_ = answer.disciplines;
    {
        const QSignalBlocker blocker(AgeClassBox);
        AgeClassBox->clear();
        // "Keine Zuordnung" always sits at index 0 with id 0. Both choose and loadDetail fall back
        // to index 0 for unknown ids.
        AgeClassBox->addItem(QStringLiteral("Keine Zuordnung"), 0);
        for (const ws::AgeClassType& a : ageClasses_)
            AgeClassBox->addItem(a.Name, a.AgeClassID);
    }
    // The scroll position is restored only after selectRow, which may have scrolled to the
    // selection, so the user's previous position wins.
    const int scroll = ListView1->verticalScrollBar()->value();
    {
        const QSignalBlocker blocker(ListView1);
        ListView1->clear();
        for (const TDisciplineInfo& d : records_) {
            auto* item = new QTreeWidgetItem(ListView1);
            item->setData(0, kIdRole, d.disciplineId);
            item->setText(0, d.fullName);
            item->setText(1, d.team ? QStringLiteral("Ja") : QStringLiteral("Nein"));
            item->setText(2, assignmentText(d.resultAssignment));
            item->setData(3, Qt::DisplayRole, d.resultsPerRow);
            item->setData(4, Qt::DisplayRole, d.disciplineId);
        }
        // Sorted while signals are blocked, so re-sorting the list does not start a selection
        // load.
        SortListView(ListView1, getSortCol(ListView1), false);
    }
    // If the current discipline is missing after the reload, the window falls back to the empty
    // record.
    if (record(currentId_) == nullptr)
        currentId_ = 0;
    selectRow(currentId_);
    loadDetail();
    ListView1->verticalScrollBar()->setValue(scroll);
    ListView1->setEnabled(true);
    loading_ = false;
}

void TDisciplinForm::refreshAfterChange(const TDisciplinResponse& answer) {
    // Dirty flags are cleared before the reload, so the reload does not ask about unsaved changes.
    // A created id of 0 leaves currentId_ unchanged.
    clearAllDirtyData();
    if (answer.request.kind == drk_Create && answer.createdId != 0)
        currentId_ = answer.createdId;
    // Mixed age-class warnings are shown only for a modify, and only when the list is present and
    // not empty.
    if (answer.request.kind == drk_Modify && answer.mixedAgeClasses &&
        !answer.mixedAgeClasses->MixedDisciplines.empty()) {
        handleMixedAgeClassWarnings(*answer.mixedAgeClasses, this);
    }
    reloadFormData(false);
    // After a create, only the other window reloads, and only if it is visible. Every other change
    // goes through informOthers.
    if (answer.request.kind == drk_Create) {
        if (TDisciplinForm* second = DisciplineWindows::other(this); second && second->isVisible())
            second->reloadFormData(false);
        return;
    }
    DisciplineWindows::informOthers(this);
}

// ---- the detail group ----------------------------------------------------------------------

const TDisciplineInfo* TDisciplinForm::record(int disciplineId) const {
    for (const TDisciplineInfo& d : records_) {
        // Id 0 never matches, so an unsaved discipline never has a record. If ids repeat, the
        // first match wins.
        if (d.disciplineId == disciplineId && disciplineId != 0)
            return &d;
    }
    return nullptr;
}

TDisciplineInfo TDisciplinForm::currentRecord() const {
    const TDisciplineInfo* stored = record(currentId_);
    // Without a stored record, the caller gets a default TDisciplineInfo, which is the shape of a
    // new discipline.
    return stored != nullptr ? *stored : TDisciplineInfo{};
}

void TDisciplinForm::loadDetail() {
    const TDisciplineInfo stored = currentRecord();
    const DisciplineDetail d = DisciplineDetail::of(stored);
    // The blockers keep filling from triggering detailEdited once per field. NameEdit needs none,
    // since setText does not emit textEdited.
    const QSignalBlocker b1(AttemptsSpin), b2(HeatSizeSpin), b3(TeamCheck), b4(ResultTypeBox),
        b5(SquadModeBox), b6(AssignmentBox), b7(AgeClassBox);
    NameEdit->setText(d.name);
    AttemptsSpin->setRange(DisciplineDetail::attemptMinimum(stored),
                           DisciplineDetail::attemptMaximum(stored));
    AttemptsSpin->setValue(d.attempts);
    // A single-value range such as 3..3 leaves nothing to choose, so the spin box is disabled.
    AttemptsSpin->setEnabled(AttemptsSpin->minimum() != AttemptsSpin->maximum());
    TeamCheck->setChecked(d.team);
    choose(AssignmentBox, int(d.assignment));
    ResultTypeBox->setCurrentIndex(d.resultType);
    const int ageClassIndex = AgeClassBox->findData(d.ageClassId);
    // An age class missing from the box falls back to "Keine Zuordnung".
    AgeClassBox->setCurrentIndex(std::max(0, ageClassIndex));
    choose(SquadModeBox, int(d.squadMode));
    // Remembered so that teamToggled can restore this mode when the team box is unchecked.
    rememberedSquadMode_ = d.squadMode;
    HeatSizeSpin->setRange(0, DisciplineDetail::heatSizeMaximum(stored));
    HeatSizeSpin->setValue(d.maxPerHeat);
    IdLabel->setText(stored.disciplineId == 0 ? QStringLiteral("ID: -")
                                              : QStringLiteral("ID: %1").arg(stored.disciplineId));
    ProblemLabel->clear();
    AnalysisEditor->setDiscipline(stored, records_);
    // Called by hand because ResultTypeBox's signal is blocked. The blockers are still active
    // during the call.
    resultTypeChosen();
    // Rechecked after filling, so the detail part's dirty state reflects fields that now equal the
    // stored record.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

DisciplineDetail TDisciplinForm::readDetail() const {
    DisciplineDetail d;
    d.name = NameEdit->text();
    d.attempts = AttemptsSpin->value();
    d.maxPerHeat = HeatSizeSpin->value();
    d.team = TeamCheck->isChecked();
    d.resultType = ResultTypeBox->currentIndex();
    // The combo data is cast straight into the enums, which relies on the order fill used for the
    // texts.
    d.assignment = ResultAssignmentType(AssignmentBox->currentData().toInt());
    d.ageClassId = AgeClassBox->currentData().toInt();
    d.squadMode = SquadAssignmentType(SquadModeBox->currentData().toInt());
    return d;
}

void TDisciplinForm::showProblem(const DisciplineDetail::Problem& problem) {
    ProblemLabel->setText(problem.message);
    // NameEdit is the fallback target. The chosen field receives the message as a tooltip and
    // takes the focus.
    QWidget* field = NameEdit;
    switch (problem.field) {
        case DisciplineDetail::Field::Name:
            field = NameEdit;
            break;
        case DisciplineDetail::Field::Attempts:
            field = AttemptsSpin;
            break;
        case DisciplineDetail::Field::HeatSize:
            field = HeatSizeSpin;
            break;
        case DisciplineDetail::Field::ResultType:
            field = ResultTypeBox;
            break;
    }
    field->setToolTip(problem.message);
    field->setFocus();
}

std::unique_ptr<TDisciplinRequest> TDisciplinForm::checkedRequest(TDisciplinRequestKind kind) {
    // A create is checked and built against an empty record, so no stored values are inherited.
    const TDisciplineInfo stored = kind == drk_Create ? TDisciplineInfo{} : currentRecord();
    const DisciplineDetail detail = readDetail();
    if (const auto problem = detail.check(stored, records_)) {
        showProblem(*problem);
        return nullptr;
    }
    ProblemLabel->clear();
    auto request = std::make_unique<TDisciplinRequest>();
    request->kind = kind;
    request->info = detail.toInfo(stored);
    // True whenever the result value type differs from the stored one. A create compares against
    // the default record.
    request->changedValueType = request->info.resultValueType != stored.resultValueType;
    // The field is written back with the name as toInfo produced it, so the field shows exactly
    // what is sent.
    NameEdit->setText(request->info.name);
    return request;
}

void TDisciplinForm::saveChanges() {
    // Only a stored discipline can be modified; the empty record is never sent as a change.
    if (currentId_ == 0)
        return;
    auto request = checkedRequest(drk_Modify);
    if (!request)
        return;
    // Save stays disabled until the reload, when updateButtons runs again.
    SaveButton->setEnabled(false);
    send(std::move(request));
}

void TDisciplinForm::createDiscipline() {
    // The expert check also blocks calls that do not come through the hidden button.
    if (!expertModeOn)
        return;
    auto request = checkedRequest(drk_Create);
    if (!request)
        return;
    // Until the reload the new discipline shows as a placeholder row.
    auto* placeholder = new QTreeWidgetItem(ListView1);
    // The placeholder has no id data. loadChosenRow ignores it, and the next showLoaded clear
    // removes it.
    placeholder->setText(0, QLatin1Char('*') + request->info.name + QLatin1Char('*'));
    send(std::move(request));
    // After sending, the form falls back to the empty record with a blank, focused name, ready for
    // the next entry.
    clearAllDirtyData();
    currentId_ = 0;
    selectRow(0);
    loadDetail();
    NameEdit->clear();
    NameEdit->setFocus();
}

void TDisciplinForm::removeDiscipline(int disciplineId) {
    // Id 0 falls back to the current row. The context menu never passes 0 with the action enabled,
    // so this path serves direct calls.
    if (disciplineId == 0 && ListView1->currentItem() != nullptr)
        disciplineId = ListView1->currentItem()->data(0, kIdRole).toInt();
    const TDisciplineInfo* stored = record(disciplineId);
    if (stored == nullptr)
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Disziplin löschen"),
                             QStringLiteral("Soll die Disziplin \"") + stored->name +
                                 QStringLiteral("\" wirklich gelöscht werden?"))) {
        return;
    }
    auto request = std::make_unique<TDisciplinRequest>();
    request->kind = drk_Remove;
    // The whole stored record is sent, not just the id.
    request->info = *stored;
    send(std::move(request));
}

void TDisciplinForm::detailEdited() {
    // Set while showLoaded refills, so those changes are not counted as edits.
    if (loading_)
        return;
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

void TDisciplinForm::resultTypeChosen() {
    const int index = ResultTypeBox->currentIndex();
    const auto& entries = ResultTypeChoice::entries();
    // An index of -1 (an empty box) is treated as the default format.
    const ResultFormat format =
        index >= 0 ? entries[std::size_t(index)].format : ResultFormat::Default;
    AttemptsLabel->setText(index == 1 ? QStringLiteral("Läufe:") : QStringLiteral("Versuche:"));
    if (format == ResultFormat::Heights) {
        HeightsButton->setText(QStringLiteral("Sprunghöhen"));
    } else if (format == ResultFormat::TargetPoints ||
               format == ResultFormat::TargetPointCollection) {
        HeightsButton->setText(QStringLiteral("Zielweiten"));
    }
    // The list belongs to a stored discipline: a new one has nothing to attach it to yet.
    HeightsButton->setEnabled(isListFormat(format) && currentId_ != 0);
    // Visible for every list format, but enabled only for a discipline with an id, as the comment
    // above explains.
    HeightsButton->setVisible(isListFormat(format));
    detailEdited();
}

void TDisciplinForm::teamToggled(bool team) {
    const auto mode = SquadAssignmentType(SquadModeBox->currentData().toInt());
    // Turning team on saves the current mode and switches to modeForTeam. Turning it off restores
    // the saved mode. Example: a non-team mode M becomes modeForTeam(M), and unchecking brings
    // back M.
    if (team) {
        rememberedSquadMode_ = mode;
        choose(SquadModeBox, int(DisciplineDetail::modeForTeam(mode)));
    } else {
        choose(SquadModeBox, int(rememberedSquadMode_));
    }
    detailEdited();
}

void TDisciplinForm::squadModeChosen() {
    const auto mode = SquadAssignmentType(SquadModeBox->currentData().toInt());
    // A team discipline accepts only modes that squadModeFitsTeam allows. Any other choice is
    // reset to teamGrouped and reported. choose blocks signals, so the reset does not re-enter
    // this handler.
    if (TeamCheck->isChecked() && !DisciplineDetail::squadModeFitsTeam(mode)) {
        choose(SquadModeBox, int(SquadAssignmentType::teamGrouped));
        AddException(0, {},
                     replaceLanguageString(QStringLiteral(
                         "Diese Auswahl ist für %lcTeam_joinedSubPrefix%disziplinen nicht "
                         "möglich")),
                     QStringLiteral("Wettkampflisteneinteilung ändern"), this);
    }
    detailEdited();
}

void TDisciplinForm::chooseAgeClass() {
    auto* ageClasses = WindowRegistry::instance().as<IAgeClassForm>(roles::AgeClassForm);
    if (ageClasses == nullptr)
        return;
    ageClasses->showModalFor(this, [this](int ageClassId) {
        // 0 means the user chose nothing, so the box is left unchanged.
        if (ageClassId == 0)
            return;
        // The age-class window may have added it: the box is refilled by the reload, so the
        // choice is kept for the moment the entry exists.
        const int index = AgeClassBox->findData(ageClassId);
        if (index >= 0)
            AgeClassBox->setCurrentIndex(index);
    });
}

void TDisciplinForm::editHeightList() {
    auto* heights = WindowRegistry::instance().as<IHeightListDialog>(roles::PrintHighJumpForm);
    const int index = ResultTypeBox->currentIndex();
    // Needs the registered dialog, a stored discipline and a chosen result type; otherwise nothing
    // opens.
    if (heights == nullptr || currentId_ == 0 || index < 0)
        return;
    const ResultFormat format = ResultTypeChoice::entries()[std::size_t(index)].format;
    heights->openForDiscipline(currentId_, currentRecord().name, int(format));
}

bool TDisciplinForm::checkItemChanged(const QString& part) {
    // Only the aggregator part asks the editor. Every other part compares the fields with the
    // stored record.
    if (part == kAggregatorPart)
        return AnalysisEditor->isChanged();
    return readDetail().differsFrom(currentRecord());
}

// Both arguments are ignored. Any change in dirty state refreshes the buttons of the form and of
// the editor.
void TDisciplinForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
    AnalysisEditor->updateButtons();
}

void TDisciplinForm::updateButtons() {
    // A name of only blanks, such as "  ", trims to empty and disables both Save and Create. Save
    // also needs a stored discipline.
    const bool named = !NameEdit->text().trimmed().isEmpty();
    SaveButton->setEnabled(named && currentId_ != 0);
    CreateButton->setEnabled(named && expertModeOn);
    const bool expert = expertModeOn;
    TeamCheck->setEnabled(expert);
    // Tied to the list's enabled state, so the box stays off while a load is in progress.
    AgeClassBox->setEnabled(expert && ListView1->isEnabled());
    SquadModeBox->setEnabled(expert);
    ResultTypeBox->setEnabled(expert);
}

// ---- the list ------------------------------------------------------------------------------

void TDisciplinForm::selectRow(int disciplineId) {
    // Signals are blocked so that selecting by code never starts SelectTimer. Id 0 leaves no row
    // current or selected.
    const QSignalBlocker blocker(ListView1);
    ListView1->clearSelection();
    ListView1->setCurrentItem(nullptr);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (disciplineId != 0 && item->data(0, kIdRole).toInt() == disciplineId) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
            ListView1->scrollToItem(item);
        }
    }
}

void TDisciplinForm::rowClicked() {
    if (loading_)
        return;
    // A right click belongs to the context menu and must not start a detail load.
    if (QApplication::mouseButtons() & Qt::RightButton)
        return;
    // Restarting the timer on each change postpones the load until the selection rests for
    // kSelectDelayMs.
    SelectTimer->start();
}

void TDisciplinForm::loadChosenRow() {
    const QTreeWidgetItem* item = ListView1->currentItem();
    // The current item counts only while it is selected. Re-choosing the shown discipline does
    // nothing.
    const int id = item != nullptr && item->isSelected() ? item->data(0, kIdRole).toInt() : 0;
    if (id == 0 || id == currentId_)
        return;
    DoItemChangeCheck(kDetailPart);
    // When the dirty-data message returns true, the highlight moves back to the row that is still
    // shown.
    if (hasDirtyData(kDetailPart) && showDirtyDataMessage(QString(), checkMessage)) {
        selectRow(currentId_);
        return;
    }
    clearAllDirtyData();
    currentId_ = id;
    loadDetail();
}

void TDisciplinForm::unload() {
    // A pending selection load is stopped before everything is reset to the empty record. A reload
    // follows only when the window is visible.
    SelectTimer->stop();
    currentId_ = 0;
    records_.clear();
    ListView1->clear();
    clearAllDirtyData();
    loadDetail();
    if (isVisible())
        reloadFormData(false);
}

}  // namespace plj::client
