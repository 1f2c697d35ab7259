/*
 * A window that shows, for a chosen discipline, the result list of one provider node of its
 * aggregator tree, ready to print or export as CSV. Two asynchronous requests drive it. sendTree
 * fetches the disciplines and the tree; showTree fills the discipline box and builds the
 * TAggregatorTree; rebuildProviders fills the evaluation box from the tree's nodes and ends in
 * sendList; showList loads the returned rows into the model. finished routes every answer and
 * error. disciplineId_ and providerId_ keep the choice across reloads, and filling_ keeps refilled
 * boxes from re-triggering requests.
 */
#include "client/evaluation/TAnalyseForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTreeView>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/evaluation/AnalyseCommands.h"
#include "client/evaluation/ProviderColourDelegate.h"
#include "client/evaluation/TAggregatorTree.h"
#include "client/evaluation/TAnalyseListModel.h"
#include "client/evaluation/TAnalyseResponse.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/printing/PrintSession.h"
#include "client/results/ResultCompare.h"
#include "client/shell/CsvExport.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IBibAmbiguousWarning.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewSortModel.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers, during static initialisation, a factory that creates this form under
// roles::AnalyseForm. The stored bool exists only to force the call.
const bool registered = WindowRegistry::registerFactory(
    {roles::AnalyseForm, 100, [] { return std::make_unique<TAnalyseForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The server's fault for a discipline that no longer exists, and for one without results to
// evaluate yet.
constexpr int kDisciplineGone = 13;
// finished treats the first code by dropping the choice and all data, and the second by showing
// nothing; neither is reported to the user.
constexpr int kNothingToEvaluate = 22;

}  // namespace

// Every widget gets this as its parent, so Qt deletes them with the form. The three actions stay
// null until the menus are built below.
TAnalyseForm::TAnalyseForm(QWidget* parent)
    : TPLJForm(parent),
      MenuBar1(new QMenuBar(this)),
      PrintAction(nullptr),
      CsvAction(nullptr),
      CsvRunAction(nullptr),
      DisciplineBox(new QComboBox(this)),
      EvaluationBox(new QComboBox(this)),
      ShowAllBox(new QCheckBox(QStringLiteral("Alle Zwischenergebnisse zeigen"), this)),
      EditButton(new QPushButton(QStringLiteral("Disziplin bearbeiten"), this)),
      ListView1(new QTreeView(this)),
      EmptyLabel(new QLabel(QStringLiteral("Keine Daten vorhanden"), this)),
      model_(new TAnalyseListModel(this)),
      sortModel_(new ListViewSortModel(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::AnalyseForm.name());
    setWindowTitle(QStringLiteral("Ergebnisse"));

    QMenu* printMenu = MenuBar1->addMenu(QStringLiteral("Drucken"));
    printMenu->setObjectName(QStringLiteral("Drucken1"));
    PrintAction = printMenu->addAction(QStringLiteral("Ergebnisliste drucken (Strg+P)"));
    PrintAction->setObjectName(QStringLiteral("Ergebnislistedrucken1"));
    // Also added to the form itself, so Ctrl+P works anywhere in the window.
    PrintAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintAction->setShortcutContext(Qt::WindowShortcut);
    addAction(PrintAction);
    connect(PrintAction, &QAction::triggered, this, [this] { printList(); });
    QMenu* exportMenu = MenuBar1->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export1"));
    CsvAction = exportMenu->addAction(QStringLiteral("Als csv"));
    CsvAction->setObjectName(QStringLiteral("Alscsv1"));
    connect(CsvAction, &QAction::triggered, this, [this] { exportCsv(false); });
    CsvRunAction = exportMenu->addAction(QStringLiteral("Als csv und ausführen"));
    CsvRunAction->setObjectName(QStringLiteral("Alscsvundausfhren1"));
    connect(CsvRunAction, &QAction::triggered, this, [this] { exportCsv(true); });

    DisciplineBox->setObjectName(QStringLiteral("DisciplineBox"));
    EvaluationBox->setObjectName(QStringLiteral("EvaluationBox"));
    ShowAllBox->setObjectName(QStringLiteral("ShowAllBox"));
    EditButton->setObjectName(QStringLiteral("EditButton"));
    DisciplineBox->setMinimumContentsLength(20);
    EvaluationBox->setMinimumContentsLength(20);
    // The delegate reads the node colour that rebuildProviders stores as each entry's
    // BackgroundRole.
    EvaluationBox->setItemDelegate(new ProviderColourDelegate(EvaluationBox));

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sortModel_->setSourceModel(model_);
    ListView1->setModel(sortModel_);
    // Sorting compares the cells' display texts with CompareListItems, passing whether getSortDir
    // for the view is nonzero.
    initListView(ListView1, [this](const QModelIndex& a, const QModelIndex& b) {
        return CompareListItems(a.data().toString(), b.data().toString(),
                                getSortDir(ListView1) != 0);
    });
    EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel->setAlignment(Qt::AlignCenter);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Disziplin:"), this));
    choice->addWidget(DisciplineBox, 1);
    choice->addWidget(new QLabel(QStringLiteral("Auswertung:"), this));
    choice->addWidget(EvaluationBox, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(ShowAllBox);
    options->addStretch(1);
    options->addWidget(EditButton);
    // Holds the empty label and the list; setLoading decides which one is visible.
    auto* stack = new QStackedLayout;
    stack->addWidget(EmptyLabel);
    stack->addWidget(ListView1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar1);
    layout->addLayout(choice);
    layout->addLayout(options);
    layout->addLayout(stack, 1);
    resize(760, 520);

    // Index changes made while filling_ is set are ignored, so refilling the box starts no
    // request. A user change passes the entry's id.
    connect(DisciplineBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            chooseDiscipline(DisciplineBox->currentData().toInt());
    });
    connect(EvaluationBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            chooseProvider(EvaluationBox->currentData().toInt());
    });
    // Toggling rebuilds the evaluation entries from the current tree, which in turn requests the
    // chosen list again.
    connect(ShowAllBox, &QCheckBox::toggled, this, [this] { rebuildProviders(); });
    connect(EditButton, &QPushButton::clicked, this, [this] {
        // Uses DisciplinForm, or DisciplinForm2 if the first is not registered, handing over the
        // current discipline and provider. If neither exists, nothing happens.
        for (WindowRole role : {roles::DisciplinForm, roles::DisciplinForm2}) {
            if (auto* form = WindowRegistry::instance().as<IDisciplinForm>(role)) {
                form->ShowDisciplinForm(this, disciplineId_, providerId_);
                return;
            }
        }
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // AnalyseCommands::execute runs each request. The callback drops the trailing quint32 argument
    // before calling finished.
    CommunicationThread1->setCommandCallback(&AnalyseCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    // The model starts without columns, so this shows the empty label and disables printing and
    // export.
    setLoading(false);
}

TAnalyseForm::~TAnalyseForm() = default;

// ---- choosing ------------------------------------------------------------------------------

void TAnalyseForm::ShowAndLoad(int disciplineId, int providerId) {
    // A different nonzero discipline resets the provider; 0 keeps the current discipline.
    if (disciplineId != 0 && disciplineId != disciplineId_) {
        disciplineId_ = disciplineId;
        providerId_ = 0;
    }
    // A given provider turns on show-all with signals blocked. This stops a hidden evaluation from
    // being filtered out, and avoids a rebuild before the reload.
    if (providerId != 0) {
        providerId_ = providerId;
        const QSignalBlocker blocker(ShowAllBox);
        ShowAllBox->setChecked(true);
    }
    // Shown afresh, so that it reloads.
    if (isVisible())
        hide();
    show();
}

void TAnalyseForm::chooseDiscipline(int disciplineId) {
    disciplineId_ = disciplineId;
    providerId_ = 0;
    reloadData();
}

// Syncs the box with signals blocked, so currentIndexChanged cannot call back in. An id missing
// from the box gives index -1, and sendList then shows the empty label.
void TAnalyseForm::chooseProvider(int providerId) {
    providerId_ = providerId;
    {
        const QSignalBlocker blocker(EvaluationBox);
        EvaluationBox->setCurrentIndex(EvaluationBox->findData(providerId));
    }
    sendList();
}

void TAnalyseForm::setShowAll(bool on) {
    ShowAllBox->setChecked(on);
}

void TAnalyseForm::formShown() {
    reloadFormData(true);
}

// A reload always starts from the tree, which cascades down to the list.
void TAnalyseForm::reloadData() {
    sendTree();
}

// Forgets the choice and all data. When visible, it fetches the tree again so the discipline box
// is refreshed.
void TAnalyseForm::unload() {
    disciplineId_ = 0;
    providerId_ = 0;
    dropAll();
    if (isVisible())
        reloadData();
}

// ---- requests ------------------------------------------------------------------------------

void TAnalyseForm::sendTree() {
    auto request = std::make_unique<TAnalyseRequest>();
    request->kind = ank_Tree;
    request->eventId = getCompetitionId(false);
    request->disciplineId = disciplineId_;
    setLoading(true);
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TAnalyseForm::sendList() {
    // With no matching provider, including id 0, no request is sent; the list is cleared and the
    // empty label is shown.
    const ProviderInfo* chosen = provider(providerId_);
    if (chosen == nullptr) {
        model_->clear();
        setLoading(false);
        ListView1->hide();
        EmptyLabel->show();
        return;
    }
    auto request = std::make_unique<TAnalyseRequest>();
    request->kind = ank_ResultList;
    request->eventId = getCompetitionId(false);
    request->disciplineId = disciplineId_;
    // Type and cup are copied from the entry that rebuildProviders built from the tree node.
    request->providerId = chosen->id;
    request->nodeType = chosen->type;
    request->cupId = chosen->cupId;
    setLoading(true);
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TAnalyseForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                            int exceptionId, const QStringList& parameters) {
    // Any response that is not an analysis response, null included, is reported as a communication
    // error.
    auto* answer = dynamic_cast<TAnalyseResponse*>(response.get());
    if (answer == nullptr) {
        setLoading(false);
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const TAnalyseRequestKind kind = answer->request.kind;
    // On error, loading ends. Only a failed list request clears the model, so a failed tree
    // request leaves the previous list in place.
    if (!error.isEmpty()) {
        // No list of another provider stays under this one's name.
        if (kind == ank_ResultList)
            model_->clear();
        setLoading(false);
        if (exceptionId == kDisciplineGone) {
            disciplineId_ = 0;
            providerId_ = 0;
            dropAll();
        } else if (exceptionId != kNothingToEvaluate) {
            AddException(exceptionId, parameters, error,
                         kind == ank_Tree ? QStringLiteral("Auswertungsbaum laden")
                                          : QStringLiteral("Ergebnisliste laden"),
                         this);
        }
        return;
    }
    // List answers for a provider other than the current one are dropped. After a quick switch,
    // only the latest choice is shown.
    if (kind == ank_Tree)
        showTree(*answer);
    else if (answer->request.providerId == providerId_)
        showList(*answer);
}

void TAnalyseForm::showTree(TAnalyseResponse& answer) {
    disciplines_ = std::move(answer.disciplines);
    // Guards the refill below so clearing and re-adding entries do not call chooseDiscipline.
    filling_ = true;
    DisciplineBox->clear();
    for (const ws::DisciplinType& d : disciplines_)
        DisciplineBox->addItem(d.FullName, d.DisciplinID);
    // Yields -1 when disciplineId_ is 0 or no longer listed, leaving the box without a current
    // entry.
    const int index = DisciplineBox->findData(disciplineId_);
    DisciplineBox->setCurrentIndex(index);
    filling_ = false;
    if (index < 0 && disciplineId_ != 0) {
        // The discipline is gone: start over once without it.
        disciplineId_ = 0;
        providerId_ = 0;
        dropAll();
        // retried_ allows only one restart. Example: discipline 7 was deleted, so the id becomes 0
        // and the tree is requested again. The second answer finds index -1 with id 0, so there is
        // no further retry and retried_ resets.
        if (!retried_) {
            retried_ = true;
            sendTree();
            return;
        }
    }
    retried_ = false;
    // An answer without a tree, or one for a discipline no longer chosen, only ends loading. If no
    // discipline is chosen, all data is dropped.
    if (!answer.withTree || answer.request.disciplineId != disciplineId_) {
        setLoading(false);
        if (disciplineId_ == 0)
            dropAll();
        return;
    }
    templates_ = std::move(answer.templates);
    globals_.clear();
    // Keeps only non-cup parameters, keyed by Key; a repeated key keeps the last value.
    for (const ws::GlobalParametersType& p : answer.parameters) {
        if (!p.Cup)
            globals_[p.Key] = p.Value;
    }
    std::optional<TDisciplineInfo> info;
    // If no discipline matches, info stays empty.
    for (const ws::DisciplinType& d : disciplines_) {
        if (d.DisciplinID == disciplineId_)
            info = TDisciplineInfo::fromDisciplin(d);
    }
    // Both lambdas read templates_ and globals_ when they are called, so those members must match
    // tree_. Template lookup is a linear search by ID. A parameter is found only when cupId is 0.
    tree_ = std::make_unique<TAggregatorTree>(
        info,
        [this](int id) -> const ws::ResultAggregatorTemplateType* {
            for (const auto& t : templates_) {
                if (t.ID == id)
                    return &t;
            }
            return nullptr;
        },
        QList<int>{disciplineId_}, answer.tree,
        [this](int cupId, const QString& name) -> std::optional<double> {
            const auto at = globals_.find(name);
            if (cupId != 0 || at == globals_.end())
                return std::nullopt;
            return at->second;
        });
    // Labels are applied before rebuildProviders, whose naming depends on labelsLoaded and
    // getParsedName.
    tree_->setLabelsToAggTree(answer.labels, 0);
    rebuildProviders();
}

void TAnalyseForm::rebuildProviders() {
    providers_.clear();
    filling_ = true;
    EvaluationBox->clear();
    if (tree_ != nullptr) {
        // Walks the nodes last to first, so the evaluation box lists them in reverse tree order.
        for (int i = tree_->getAggregatorCount() - 1; i >= 0; --i) {
            const TUiAggregator* node = tree_->getAggregator(i);
            // A node without an instance is always listed. Other nodes whose visAnalysis is No
            // appear only when show-all is checked.
            const bool own = !node->instance();
            if (!own && node->visAnalysis() == TUiAggregator::No && !ShowAllBox->isChecked())
                continue;
            ProviderInfo info;
            info.id = node->id();
            info.type = node->getType();
            info.cupId = node->cupId();
            // Name order: the parsed name once labels are loaded, otherwise the discipline name
            // for the own node, otherwise the template name.
            if (!node->getName().isEmpty() && node->labelsLoaded())
                info.name = node->getParsedName();
            else if (own)
                info.name = tree_->discipline().fullName;
            else
                info.name = node->getTemplateName();
            providers_.push_back(info);
            EvaluationBox->addItem(info.name, info.id);
            const int row = EvaluationBox->count() - 1;
            EvaluationBox->setItemData(row, node->colour(), Qt::BackgroundRole);
        }
    }
    // If the previous provider is no longer listed, it resets to 0, the box shows no entry, and
    // sendList shows the empty label.
    const int index = EvaluationBox->findData(providerId_);
    if (index < 0)
        providerId_ = 0;
    EvaluationBox->setCurrentIndex(index);
    filling_ = false;
    sendList();
}

void TAnalyseForm::showList(TAnalyseResponse& answer) {
    // Captions depend on the team flag and the result column count; language placeholders in them
    // are then replaced.
    QStringList captions = AnalyseRows::captions(answer.team, answer.resultColumns);
    for (QString& caption : captions)
        caption = replaceLanguageString(caption);
    // The scroll position is read before the model reset and restored after it, so a reload does
    // not jump to the top.
    const int scroll = ListView1->verticalScrollBar()->value();
    model_->replace(captions, std::move(answer.rows));
    const bool team = answer.team;
    for (int column = 0; column < captions.size(); ++column) {
        // Team lists make the first column 150 wide, single lists make columns 1 to 3 100 wide,
        // and every other column is 50.
        int width = 50;
        if (team && column == 0)
            width = 150;
        else if (!team && column >= 1 && column <= 3)
            width = 100;
        ListView1->setColumnWidth(column, width);
    }
    ListView1->verticalScrollBar()->setValue(scroll);
    setLoading(false);
    const QString caption = QStringLiteral("Auswerten");
    // Each missing cup assignment gives its own warning under the same caption.
    if (answer.pendingAgeClasses) {
        AddWarning(0, {},
                   replaceLanguageString(QStringLiteral(
                       "WARNUNG: Cup enthält noch nicht zugeordnete %lcAgeClass_pl% einzelner "
                       "Veranstaltungen.")),
                   caption, this);
    }
    if (answer.pendingTeams) {
        AddWarning(0, {},
                   replaceLanguageString(QStringLiteral(
                       "WARNUNG: Cup enthält noch nicht zugeordnete %lcTeam_pl% einzelner "
                       "Veranstaltungen.")),
                   caption, this);
    }
    if (answer.pendingAthletes) {
        AddWarning(0, {},
                   replaceLanguageString(QStringLiteral(
                       "WARNUNG: Cup enthält noch nicht zugeordnete %lcAth_pl% einzelner "
                       "Veranstaltungen.")),
                   caption, this);
    }
    // These warning windows are optional; if the role is not registered, the warning is skipped.
    if (!answer.ambiguous.empty()) {
        if (auto* bibs =
                WindowRegistry::instance().as<IBibAmbiguousWarning>(roles::BibAmbiguousWarningForm))
            bibs->showWarning(answer.ambiguous);
    }
    if (!answer.invalidParticipants.empty()) {
        if (auto* check =
                WindowRegistry::instance().as<ITeamMemberWarning>(roles::TeamMemberWarningForm)) {
            check->showParticipantWarning(answer.invalidParticipants, {answer.request.providerId},
                                          answer.request.eventId);
        }
    }
}

// ---- output --------------------------------------------------------------------------------

void TAnalyseForm::setLoading(bool on) {
    // The list and all three actions are available only when nothing is loading and the model has
    // columns. While a request runs, the empty label is shown.
    loading_ = on;
    const bool list = !on && model_->columnCount() > 0;
    ListView1->setVisible(list);
    EmptyLabel->setVisible(!list);
    for (QAction* a : {PrintAction, CsvAction, CsvRunAction})
        a->setEnabled(list);
}

// Drops the tree, the providers, the rows and the evaluation entries, with signals blocked so
// chooseProvider is not called. The discipline box and disciplines_ are kept.
void TAnalyseForm::dropAll() {
    tree_.reset();
    providers_.clear();
    model_->clear();
    {
        const QSignalBlocker blocker(EvaluationBox);
        EvaluationBox->clear();
    }
    setLoading(false);
}

QString TAnalyseForm::disciplineName() const {
    for (const ws::DisciplinType& d : disciplines_) {
        if (d.DisciplinID == disciplineId_)
            return d.FullName;
    }
    return QString();
}

// Id 0 never matches, so "no provider" always returns null.
const TAnalyseForm::ProviderInfo* TAnalyseForm::provider(int id) const {
    for (const ProviderInfo& p : providers_) {
        if (p.id == id && id != 0)
            return &p;
    }
    return nullptr;
}

QString TAnalyseForm::printTitle() const {
    const ProviderInfo* chosen = provider(providerId_);
    const QString discipline = disciplineName();
    if (chosen == nullptr)
        return discipline;
    // Title by provider type: 0 adds " - Ergebnisse", 1 adds the provider's name, 2 is a
    // Tageswertung, and any other type is a Cup-Wertung. For example, discipline "100 m" with type
    // 1 named "Finale" gives "100 m - Finale".
    switch (chosen->type) {
        case 0:
            return discipline + QStringLiteral(" - Ergebnisse");
        case 1:
            return discipline + QStringLiteral(" - ") + chosen->name;
        case 2:
            return QStringLiteral("Tageswertung - ") + chosen->name;
        default:
            return QStringLiteral("Cup-Wertung - ") + chosen->name;
    }
}

bool TAnalyseForm::printList(bool ask) {
    // Refuses only when the list is hidden and printing is also disabled.
    if (!ListView1->isVisible() && !PrintAction->isEnabled())
        return false;
    return ResultListPrint(this, *ListView1, printTitle(), QString(), ask);
}

bool TAnalyseForm::exportCsv(bool execute, const QString& fileName) {
    if (!CsvAction->isEnabled())
        return false;
    // A given file name is written directly. Otherwise the discipline name is passed as the
    // suggestion, and the file is asked for.
    if (!fileName.isEmpty())
        return exportCsvFile(fileName, *ListView1, -1, false, true, execute);
    return exportCsvFile(disciplineName(), *ListView1, -1, true, true, execute);
}

}  // namespace plj::client
