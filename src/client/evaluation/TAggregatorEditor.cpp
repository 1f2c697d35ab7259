/*
 * The aggregator editor panel inside a host form. It shows a scrollable view of the discipline's
 * aggregator tree, next to a details pane for the opened aggregator: template, parameter table,
 * display name, two visibility flags and the source list. Requests go through the panel's own
 * TCommunicationThread, which runs AggregatorCommands::execute. finished sends answers to a load
 * to showTree and successful changes to afterChange, which reloads and updates other windows.
 * While filling_ is set, programmatic updates do not count as edits, so only user edits reach the
 * host's dirty check for kPart. currentId_ holds the opened aggregator (0 for none), and
 * openAfterLoad_ the one to open after the next load.
 */
#include "client/evaluation/TAggregatorEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/evaluation/AggregatorCommands.h"
#include "client/evaluation/AggregatorParams.h"
#include "client/evaluation/TAggregatorResponse.h"
#include "client/evaluation/TAggregatorSourceList.h"
#include "client/evaluation/TAggregatorTree.h"
#include "client/evaluation/TAggregatorTreeView.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IAnalyseForm.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/ISaveResultsTemplate.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const QString kCreateCaption = QStringLiteral("Ergebnis-Aggregator anlegen");
const QString kModifyCaption = QStringLiteral("Ergebnis-Aggregatordaten ändern");

// Only Yes counts as true, so Unknown and No both compare as an unchecked box.
bool flagOf(int flag) {
    return flag == TUiAggregator::Yes;
}

}  // namespace

// view_ is created without a parent and handed to scroll_ by setWidget. The constructor ends by
// clearing the details pane and setting the buttons for the state with nothing loaded.
TAggregatorEditor::TAggregatorEditor(TPLJForm* host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      scroll_(new QScrollArea(this)),
      view_(new TAggregatorTreeView),
      treeMenu_(new QMenu(this)),
      removeAction_(nullptr),
      templateBox_(new QComboBox(this)),
      parameters_(new QTableWidget(0, 2, this)),
      parameterMenu_(new QMenu(this)),
      insertMenu_(nullptr),
      nameEdit_(new QLineEdit(this)),
      analysisBox_(new QCheckBox(QStringLiteral("In Auswertung anzeigen"), this)),
      certificateBox_(new QCheckBox(QStringLiteral("Für Urkunden verwenden"), this)),
      idLabel_(new QLabel(QStringLiteral("ID:-"), this)),
      sourceView_(new QTreeWidget(this)),
      sources_(nullptr),
      removeSourceButton_(new QPushButton(QStringLiteral("Quelle entfernen"), this)),
      createButton_(new QPushButton(QStringLiteral("Neu an Markierung anhängen"), this)),
      saveButton_(new QPushButton(QStringLiteral("Änderungen speichern"), this)),
      showButton_(new QPushButton(QStringLiteral("Auswertung anzeigen"), this)),
      thread_(new TCommunicationThread(this)) {
    setObjectName(QStringLiteral("AggregatorEditor"));
    scroll_->setObjectName(QStringLiteral("AggregatorScrollBox"));
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->setMinimumHeight(120);
    view_->setPopupMenu(treeMenu_);
    removeAction_ = treeMenu_->addAction(QStringLiteral("Entfernen"));
    removeAction_->setObjectName(QStringLiteral("AggregatorEntfernen"));
    connect(removeAction_, &QAction::triggered, this, [this] { removeSelected(); });
    exportAction_ = treeMenu_->addAction(QStringLiteral("Gesamtwertung als Vorlage speichern"));
    exportAction_->setObjectName(QStringLiteral("GesamtwertungSpeichern"));
    connect(exportAction_, &QAction::triggered, this, [this] { exportEvaluation(); });
    QAction* importAction = treeMenu_->addAction(QStringLiteral("Gesamtwertung importieren"));
    importAction->setObjectName(QStringLiteral("GesamtwertungImportieren"));
    connect(importAction, &QAction::triggered, this,
            [] { WindowRegistry::instance().show(roles::LoadResultsTemplateForm); });
    // The buttons are recomputed just before the menu opens, so the Remove and export entries
    // match the current selection.
    connect(treeMenu_, &QMenu::aboutToShow, this, [this] { updateButtons(); });

    templateBox_->setObjectName(QStringLiteral("AggregatorTypeBox"));
    parameters_->setObjectName(QStringLiteral("ParameterTable"));
    parameters_->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Wert")});
    parameters_->horizontalHeader()->setStretchLastSection(true);
    parameters_->verticalHeader()->hide();
    parameters_->setContextMenuPolicy(Qt::CustomContextMenu);
    insertMenu_ = parameterMenu_->addMenu(QStringLiteral("Veranstaltungsparameter einfügen"));
    QAction* manage =
        parameterMenu_->addAction(QStringLiteral("Veranstaltungsparameter verwalten"));
    connect(manage, &QAction::triggered, this,
            [] { WindowRegistry::instance().show(roles::GlobalParameterForm); });
    // The insert submenu is rebuilt on every open, from the global parameters as they stand at
    // that moment.
    connect(parameters_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        fillParameterMenu();
        parameterMenu_->popup(parameters_->viewport()->mapToGlobal(at));
    });
    nameEdit_->setObjectName(QStringLiteral("AggregatorNameEdit"));
    analysisBox_->setObjectName(QStringLiteral("VisAnalysisBox"));
    certificateBox_->setObjectName(QStringLiteral("VisCertificateBox"));
    idLabel_->setObjectName(QStringLiteral("AggregatorIdLabel"));
    sourceView_->setObjectName(QStringLiteral("SourceList"));
    // The lookup reads disciplines_ each time it is called, so a list replaced by setDiscipline
    // reaches the source list without reconnecting.
    sources_ = new TAggregatorSourceList(
        sourceView_,
        [this](int id) -> std::optional<TDisciplineInfo> {
            for (const TDisciplineInfo& d : disciplines_) {
                if (d.disciplineId == id)
                    return d;
            }
            return std::nullopt;
        },
        this);
    createButton_->setObjectName(QStringLiteral("CreateAggregatorButton"));
    saveButton_->setObjectName(QStringLiteral("SaveAggregatorButton"));
    showButton_->setObjectName(QStringLiteral("ShowAnalysisButton"));
    removeSourceButton_->setObjectName(QStringLiteral("RemoveSourceButton"));

    auto* details = new QGridLayout;
    details->addWidget(new QLabel(QStringLiteral("Aggregator-Typ:"), this), 0, 0);
    details->addWidget(templateBox_, 0, 1);
    details->addWidget(idLabel_, 0, 2);
    details->addWidget(parameters_, 1, 0, 1, 3);
    details->addWidget(new QLabel(QStringLiteral("Anzeigename:"), this), 2, 0);
    details->addWidget(nameEdit_, 2, 1, 1, 2);
    details->addWidget(analysisBox_, 3, 0, 1, 2);
    details->addWidget(certificateBox_, 4, 0, 1, 2);
    details->addWidget(new QLabel(QStringLiteral("Quellen:"), this), 5, 0);
    details->addWidget(removeSourceButton_, 5, 2);
    details->addWidget(sourceView_, 6, 0, 1, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(scroll_, 3);
    top->addLayout(details, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {createButton_, saveButton_, showButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Every edit signal funnels into edited(), which ignores changes made while filling_ is set.
    connect(templateBox_, &QComboBox::currentIndexChanged, this, [this] { templateChosen(); });
    connect(parameters_, &QTableWidget::itemChanged, this, [this] { edited(); });
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] { edited(); });
    connect(analysisBox_, &QCheckBox::toggled, this, [this] { edited(); });
    connect(certificateBox_, &QCheckBox::toggled, this, [this] { edited(); });
    connect(sources_, &TAggregatorSourceList::edited, this, [this] { edited(); });
    connect(sourceView_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        sourceActivated(sourceView_->indexOfTopLevelItem(item));
    });
    connect(sourceView_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(removeSourceButton_, &QPushButton::clicked, this, [this] { removeSelectedSource(); });
    connect(createButton_, &QPushButton::clicked, this, [this] { createAtSelection(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveChanges(); });
    connect(showButton_, &QPushButton::clicked, this, [this] { showAnalysis(); });

    thread_->setObjectName(QStringLiteral("AggregatorThread"));
    thread_->setCommandCallback(&AggregatorCommands::execute);
    // Answers come back through this callback. The final quint32 argument is dropped before
    // finished is called.
    thread_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters, quint32) {
        finished(std::move(response), error, exceptionId, parameters);
    });
    clearCurrent();
    updateButtons();
}

// The source list and the view drop their pointer to the tree before the members, tree_ among
// them, are destroyed.
TAggregatorEditor::~TAggregatorEditor() {
    sources_->DetachToAggTree();
    view_->setTree(nullptr);
}

// ---- loading -------------------------------------------------------------------------------

void TAggregatorEditor::setDiscipline(const TDisciplineInfo& discipline,
                                      const std::vector<TDisciplineInfo>& disciplines) {
    // Only a change of discipline clears the pane and forgets the opened aggregator. For the same
    // discipline, currentId_ stays, so the reload reopens it.
    if (discipline.disciplineId != discipline_.disciplineId) {
        clearCurrent();
        currentId_ = 0;
    }
    discipline_ = discipline;
    disciplines_ = disciplines;
    reload();
}

void TAggregatorEditor::reload() {
    // Without a discipline, the source list and the view are detached before tree_ is dropped, the
    // panel is disabled, and no request is sent.
    if (discipline_.disciplineId == 0) {
        sources_->DetachToAggTree();
        view_->setTree(nullptr);
        tree_.reset();
        clearCurrent();
        setEnabled(false);
        return;
    }
    auto request = std::make_unique<TAggregatorRequest>();
    request->kind = ark_Load;
    request->eventId = getCompetitionId(false);
    request->discipline = discipline_;
    send(std::move(request));
}

void TAggregatorEditor::send(std::unique_ptr<TAggregatorRequest> request) {
    // The transaction mode is read before the request is moved into the thread.
    const TTransactionMode mode = request->transactionMode();
    thread_->AddRequest(std::move(request), mode);
}

void TAggregatorEditor::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                 int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TAggregatorResponse*>(response.get());
    // An answer of any other type is reported under a generic communication error caption.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const TAggregatorRequestKind kind = answer->request.kind;
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error, TAggregatorRequest::caption(kind), this);
        // After a failed change the tree is reloaded to show the stored state. A failed load is
        // only reported, so failures do not keep triggering reloads.
        if (kind != ark_Load)
            reload();
        return;
    }
    if (kind == ark_Load) {
        // An answer for a discipline no longer shown is dropped.
        if (answer->request.discipline.disciplineId == discipline_.disciplineId)
            showTree(*answer);
        return;
    }
    afterChange(*answer);
}

void TAggregatorEditor::showTree(const TAggregatorResponse& answer) {
    // filling_ stays set until the pane is rebuilt, so refilling raises no edits. The source list
    // and the view are detached from the old tree before tree_ is replaced, and attached to the
    // new one afterwards.
    filling_ = true;
    sources_->DetachToAggTree();
    view_->setTree(nullptr);
    templates_ = answer.templates;
    globals_.clear();
    for (const ws::GlobalParametersType& p : answer.parameters) {
        // Cup parameters are left out, since parameterValue answers cup nodes with nothing. A
        // later entry with the same key overwrites an earlier one.
        if (!p.Cup)
            globals_[p.Key] = p.Value;
    }
    tree_ = std::make_unique<TAggregatorTree>(
        discipline_, [this](int id) { return templateById(id); },
        QList<int>{discipline_.disciplineId}, answer.tree,
        [this](int cupId, const QString& name) { return parameterValue(cupId, name); });
    tree_->onSelect = [this](TUiAggregator*) { updateButtons(); };
    // The host runs its change check first. The selection moves only when checkDirtyDataMessage
    // returns false.
    tree_->onSelecting = [this](TUiAggregator*) {
        host_->DoItemChangeCheck(kPart);
        return !host_->checkDirtyDataMessage(kPart);
    };
    tree_->onOpen = [this](TUiAggregator* node) { openNode(node); };
    tree_->setLabelsToAggTree(answer.labels, currentId_);
    view_->setTree(tree_.get());
    sources_->AttachToAggTree(tree_.get());
    {
        // Blocking signals keeps templateChosen from rebuilding the parameter table here. The
        // template chosen before is kept by id, and the index becomes -1 when that template is
        // gone.
        const QSignalBlocker blocker(templateBox_);
        const int chosen = templateBox_->currentData().toInt();
        templateBox_->clear();
        for (const ws::ResultAggregatorTemplateType& t : templates_)
            templateBox_->addItem(t.Name, t.ID);
        templateBox_->setCurrentIndex(templateBox_->findData(chosen));
    }
    setEnabled(true);
    filling_ = false;
    // The aggregator asked for, else the one open before the reload.
    const int reopen = openAfterLoad_ != 0 ? openAfterLoad_ : currentId_;
    // Cleared so the requested id applies to this one load only.
    openAfterLoad_ = 0;
    TUiAggregator* node = reopen != 0 ? tree_->findAggregatorById(reopen) : nullptr;
    if (node != nullptr) {
        tree_->setSelected(node);
        // Dirty state is reset before openNode, so the reopened aggregator starts unchanged.
        host_->resetDirtyData(kPart);
        openNode(node);
    } else {
        // When neither id is in the new tree, nothing is opened and the pane and the source list
        // are cleared.
        currentId_ = 0;
        clearCurrent();
        sources_->setOwner(0);
    }
    view_->update();
    updateButtons();
}

// ---- the opened aggregator -----------------------------------------------------------------

void TAggregatorEditor::clearCurrent() {
    // "Lade..." stays in the name field until openNode fills it. The flag boxes are enabled and
    // unchecked again, and filling_ keeps all of this from counting as an edit.
    filling_ = true;
    idLabel_->setText(QStringLiteral("ID:-"));
    nameEdit_->setText(QStringLiteral("Lade..."));
    for (QCheckBox* box : {analysisBox_, certificateBox_}) {
        box->setEnabled(true);
        box->setChecked(false);
    }
    saveButton_->setEnabled(false);
    sourceView_->setEnabled(false);
    sources_->Clear();
    filling_ = false;
}

void TAggregatorEditor::openNode(TUiAggregator* node) {
    if (tree_ == nullptr || node == nullptr)
        return;
    // currentId_ is cleared first, so while the pane refills nothing counts as opened. It is set
    // again only after a successful fill.
    currentId_ = 0;
    clearCurrent();
    tree_->setOpenedItem(node);
    const auto* t = node->getTemplate();
    // A node with a stored instance and a known template is loaded into the pane. Any other node
    // gets the pane set up for a new aggregator attached below it.
    if (node->instance() && t != nullptr) {
        chooseTemplate(t->ID);
        const auto& instance = *node->instance();
        // chooseTemplate made one row per template parameter. An instance with a different count
        // is refused, the template is reset to none, and currentId_ stays 0.
        if (parameters_->rowCount() != int(instance.Parameters.size())) {
            prompter().showMessage(this, QStringLiteral("Ergebnis-Aggregator öffnen"),
                                   QStringLiteral("Ergebnis-Aggregator-Parameter passen nicht zum "
                                                  "Template"),
                                   Prompter::Kind::Warning);
            chooseTemplate(0);
            view_->update();
            return;
        }
        filling_ = true;
        for (int row = 0; row < parameters_->rowCount(); ++row)
            parameters_->item(row, 1)->setText(instance.Parameters[std::size_t(row)]);
        // The source list's scroll position is kept across the refill.
        const int scroll = sourceView_->verticalScrollBar()->value();
        sources_->setOwner(node->id());
        for (int input : instance.ConnectedAggregators)
            sources_->addItem(input, false);
        sources_->UpdateInfos();
        sourceView_->verticalScrollBar()->setValue(scroll);
        sourceView_->setEnabled(true);
        nameEdit_->setText(node->getName());
        const auto loadFlag = [](QCheckBox* box, int flag) {
            // An Unknown flag disables its box; only Yes checks it.
            box->setEnabled(flag != TUiAggregator::Unknown);
            box->setChecked(flag == TUiAggregator::Yes);
        };
        loadFlag(analysisBox_, node->visAnalysis());
        loadFlag(certificateBox_, node->visCertificate());
        currentId_ = node->id();
        idLabel_->setText(QStringLiteral("ID: %1").arg(currentId_));
        filling_ = false;
    } else {
        sources_->setOwner(0);
        chooseTemplate(0);
        // A new aggregator is attached here: its name starts empty.
        filling_ = true;
        nameEdit_->clear();
        filling_ = false;
    }
    view_->update();
    host_->DoItemChangeCheck(kPart);
    updateButtons();
}

void TAggregatorEditor::chooseTemplate(int templateId) {
    {
        const QSignalBlocker blocker(templateBox_);
        // The index is set without signals, and templateChosen is then called directly, so the
        // table is rebuilt even when the index does not change. An id not in the box gives index
        // -1: no template and an empty table.
        templateBox_->setCurrentIndex(templateBox_->findData(templateId));
    }
    templateChosen();
}

void TAggregatorEditor::templateChosen() {
    // The caller's filling_ is restored, so this call cannot end a surrounding fill early. The
    // closing edited() therefore counts only outside a fill.
    const bool wasFilling = filling_;
    filling_ = true;
    parameters_->setRowCount(0);
    if (const auto* t = chosenTemplate()) {
        parameters_->setRowCount(int(t->ParameterTypes.size()));
        for (int row = 0; row < parameters_->rowCount(); ++row) {
            QString name = t->ParameterTypes[std::size_t(row)].Name;
            // Names are shown with every '=' turned into '_'. The name column is read-only, and
            // the value cells start empty.
            name.replace(QLatin1Char('='), QLatin1Char('_'));
            auto* nameItem = new QTableWidgetItem(name);
            nameItem->setFlags(nameItem->flags() & ~Qt::ItemIsEditable);
            parameters_->setItem(row, 0, nameItem);
            parameters_->setItem(row, 1, new QTableWidgetItem(QString()));
        }
    }
    filling_ = wasFilling;
    edited();
}

void TAggregatorEditor::edited() {
    if (filling_)
        return;
    host_->DoItemChangeCheck(kPart);
    updateButtons();
}

bool TAggregatorEditor::isChanged() const {
    // Compares the pane with the stored node. With no template chosen, it counts as changed only
    // while an aggregator is open. With a template but no opened instance (a new one) it is always
    // changed. Otherwise the template, flags, name, parameter texts and source ids are compared.
    const auto* chosen = chosenTemplate();
    const TUiAggregator* node =
        tree_ != nullptr && currentId_ != 0 ? tree_->findAggregatorById(currentId_) : nullptr;
    if (chosen == nullptr)
        return node != nullptr;
    if (node == nullptr || !node->instance() || node->getTemplate() != chosen)
        return true;
    // flagOf maps Unknown to false, so a disabled, unchecked box matches an Unknown flag.
    if (analysisBox_->isChecked() != flagOf(node->visAnalysis()) ||
        certificateBox_->isChecked() != flagOf(node->visCertificate())) {
        return true;
    }
    if (nameEdit_->text() != node->getName())
        return true;
    const auto& instance = *node->instance();
    if (parameters_->rowCount() != int(instance.Parameters.size()))
        return true;
    for (int row = 0; row < parameters_->rowCount(); ++row) {
        const QTableWidgetItem* cell = parameters_->item(row, 1);
        if ((cell != nullptr ? cell->text() : QString()) != instance.Parameters[std::size_t(row)])
            return true;
    }
    // Source ids are compared in order, so reordering alone counts as a change.
    return sources_->ids() != instance.ConnectedAggregators;
}

void TAggregatorEditor::updateButtons() {
    // Create needs a selected node and a template. Save needs an opened aggregator and dirty host
    // data. Remove applies only to nodes with an instance. Export needs type 2 or 3 and a
    // registered save-template window.
    TUiAggregator* selected = tree_ != nullptr ? tree_->getSelected() : nullptr;
    createButton_->setEnabled(selected != nullptr && chosenTemplate() != nullptr);
    saveButton_->setEnabled(currentId_ != 0 && host_->hasDirtyData(kPart));
    removeAction_->setEnabled(selected != nullptr && selected->instance().has_value());
    exportAction_->setEnabled(
        selected != nullptr && (selected->getType() == 2 || selected->getType() == 3) &&
        WindowRegistry::instance().as<ISaveResultsTemplate>(roles::SaveResultsTemplateForm) !=
            nullptr);
    removeSourceButton_->setEnabled(currentId_ != 0 && sourceView_->currentItem() != nullptr);
}

const ws::ResultAggregatorTemplateType* TAggregatorEditor::templateById(int id) const {
    for (const auto& t : templates_) {
        if (t.ID == id)
            return &t;
    }
    return nullptr;
}

const ws::ResultAggregatorTemplateType* TAggregatorEditor::chosenTemplate() const {
    // Index -1 means no template is chosen.
    return templateBox_->currentIndex() < 0 ? nullptr
                                            : templateById(templateBox_->currentData().toInt());
}

std::optional<double> TAggregatorEditor::parameterValue(int cupId, const QString& name) const {
    // Cup parameters are the cup windows' business; a cup node shows "?" here.
    if (cupId != 0)
        return std::nullopt;
    // Only non-cup globals from the last load are known here.
    const auto at = globals_.find(name);
    return at != globals_.end() ? std::optional<double>(at->second) : std::nullopt;
}

// ---- actions -------------------------------------------------------------------------------

std::unique_ptr<TAggregatorRequest> TAggregatorEditor::buildRequest(bool create) {
    // Returns null after a warning when no template is chosen or a parameter cell fails normalise.
    // Label and flags are set only when they should change: for create, a non-empty name and
    // enabled boxes; for modify, values that differ from the stored node.
    const auto* t = chosenTemplate();
    if (t == nullptr) {
        prompter().showMessage(this, kCreateCaption,
                               QStringLiteral("Bitte einen Aggregator-Typ auswählen"),
                               Prompter::Kind::Warning);
        return nullptr;
    }
    auto request = std::make_unique<TAggregatorRequest>();
    request->kind = create ? ark_Create : ark_Modify;
    request->eventId = getCompetitionId(false);
    request->instance.TemplateID = t->ID;
    const auto isGlobal = [this](const QString& name) { return globals_.count(name) > 0; };
    // Cells are normalised in row order, and the first bad cell aborts with its 1-based row
    // number. Example: "2,5" in a comma locale is stored as "2.5".
    for (int row = 0; row < parameters_->rowCount(); ++row) {
        const QTableWidgetItem* cell = parameters_->item(row, 1);
        const auto text =
            AggregatorParams::normalise(cell != nullptr ? cell->text() : QString(), isGlobal);
        if (!text) {
            prompter().showMessage(
                this, kCreateCaption,
                QStringLiteral("Parameter %1 hat ein ungültiges Format.").arg(row + 1),
                Prompter::Kind::Warning);
            return nullptr;
        }
        request->instance.Parameters.push_back(*text);
    }
    const TUiAggregator* stored =
        !create && tree_ != nullptr ? tree_->findAggregatorById(currentId_) : nullptr;
    const QString label = nameEdit_->text();
    if (nameEdit_->isEnabled() &&
        (create ? !label.isEmpty() : (stored == nullptr || label != stored->getName()))) {
        request->label = label;
    }
    // A disabled box (Unknown flag) is never sent. In modify, an unchanged box is skipped.
    // Example: stored No with the box checked sends true.
    const auto flag = [&](QCheckBox* box, int storedFlag) -> std::optional<bool> {
        if (!box->isEnabled())
            return std::nullopt;
        if (!create && box->isChecked() == flagOf(storedFlag))
            return std::nullopt;
        return box->isChecked();
    };
    request->visAnalysis =
        flag(analysisBox_, stored != nullptr ? stored->visAnalysis() : TUiAggregator::Unknown);
    request->visCertificate = flag(
        certificateBox_, stored != nullptr ? stored->visCertificate() : TUiAggregator::Unknown);
    return request;
}

void TAggregatorEditor::createAtSelection() {
    TUiAggregator* selected = tree_ != nullptr ? tree_->getSelected() : nullptr;
    if (selected == nullptr) {
        prompter().showMessage(this, kCreateCaption,
                               QStringLiteral("Bitte übergeordneten Knoten auswählen"),
                               Prompter::Kind::Warning);
        return;
    }
    // The new aggregator's only input is the selected node. The create button stays disabled until
    // the reload after the answer recomputes it.
    auto request = buildRequest(true);
    if (!request)
        return;
    request->instance.ConnectedAggregators = {selected->id()};
    createButton_->setEnabled(false);
    send(std::move(request));
}

void TAggregatorEditor::saveChanges() {
    if (currentId_ == 0) {
        prompter().showMessage(this, kModifyCaption, QStringLiteral("Kein Aggregator geladen"),
                               Prompter::Kind::Warning);
        return;
    }
    // A modify request is refused when it would leave the aggregator without a source.
    if (sources_->getListCount() == 0) {
        prompter().showMessage(this, kModifyCaption,
                               QStringLiteral("Mindestens eine Quelle muss erhalten bleiben"),
                               Prompter::Kind::Warning);
        return;
    }
    auto request = buildRequest(false);
    if (!request)
        return;
    request->aggregatorId = currentId_;
    // Sources are sent in list order, the same order isChanged compares.
    request->instance.ConnectedAggregators = sources_->ids();
    saveButton_->setEnabled(false);
    send(std::move(request));
}

void TAggregatorEditor::removeSelected() {
    TUiAggregator* selected = tree_ != nullptr ? tree_->getSelected() : nullptr;
    if (selected == nullptr || !selected->instance())
        return;
    // Every node that goes with the selection is marked before the question, so the user sees them
    // all. setTypeColors resets the colours whatever the answer.
    const std::vector<TUiAggregator*> collected = tree_->removalSet(selected);
    for (TUiAggregator* node : collected)
        node->markForDelete();
    view_->update();
    const QString text = collected.size() == 1
                             ? QStringLiteral("Markiertes Element Löschen?")
                             : QStringLiteral(
                                   "Mit dieser Operation, werden alle rot markierten Elemente "
                                   "mitgelöscht. Fortfahren?");
    const bool yes = prompter().askYesNo(this, QStringLiteral("Löschvorgang bestätigen"), text);
    tree_->setTypeColors();
    view_->update();
    if (!yes)
        return;
    auto request = std::make_unique<TAggregatorRequest>();
    request->kind = ark_Remove;
    // Ids go in the order removalSet returns them; execute then removes them from the end.
    for (const TUiAggregator* node : collected)
        request->removeIds.push_back(node->id());
    send(std::move(request));
}

void TAggregatorEditor::exportEvaluation() {
    TUiAggregator* selected = tree_ != nullptr ? tree_->getSelected() : nullptr;
    auto* exporter =
        WindowRegistry::instance().as<ISaveResultsTemplate>(roles::SaveResultsTemplateForm);
    if (selected == nullptr || exporter == nullptr)
        return;
    const TAggregatorTree::EvaluationExport chosen = tree_->evaluationExport(selected);
    // When the export marks no nodes, the user is not asked at all.
    if (chosen.marked.empty())
        return;
    for (TUiAggregator* node : chosen.marked)
        node->markForDelete();
    view_->update();
    const bool yes = prompter().askYesNo(
        this, QStringLiteral("Gesamtwertungsvorlage erstellen"),
        QStringLiteral(
            "Die markierten Elemente werden als Gesamtwertungsvorlage verwendet. Fortfahren?"));
    tree_->setTypeColors();
    view_->update();
    if (!yes)
        return;
    std::vector<int> ids;
    // Ids are handed over in the order evaluationExport marked them.
    for (const TUiAggregator* node : chosen.marked)
        ids.push_back(node->id());
    exporter->exportEvaluation(ids);
}

void TAggregatorEditor::removeSelectedSource() {
    QTreeWidgetItem* item = sourceView_->currentItem();
    if (item == nullptr || currentId_ == 0)
        return;
    // Only the list changes; nothing is sent until save. edited() lets the host see the change.
    sources_->RemoveItem(sourceView_->indexOfTopLevelItem(item));
    edited();
}

void TAggregatorEditor::afterChange(const TAggregatorResponse& answer) {
    // Dirty state is reset before the reload so reopening starts clean. A created aggregator is
    // opened after the load; after a removal nothing is opened.
    host_->resetDirtyData(kPart);
    // The warning dialog appears only when the reply names mixed disciplines.
    if (answer.mixedAgeClasses && !answer.mixedAgeClasses->MixedDisciplines.empty())
        handleMixedAgeClassWarnings(*answer.mixedAgeClasses, this);
    switch (answer.request.kind) {
        case ark_Create:
            openAfterLoad_ = answer.createdId;
            break;
        case ark_Remove:
            currentId_ = 0;
            break;
        default:
            break;
    }
    reload();
    informOthers();
}

void TAggregatorEditor::informOthers() {
    WindowRegistry& windows = WindowRegistry::instance();
    // Discipline forms other than the host reload only when visible. The analysis and cup model
    // windows reload if visible, and a visible result check window is closed.
    for (WindowRole role : {roles::DisciplinForm, roles::DisciplinForm2}) {
        TPLJForm* form = windows.form(role);
        if (form != nullptr && form != host_ && form->isVisible())
            form->reloadFormData(false);
    }
    windows.reloadIfVisible(roles::AnalyseForm, true);
    windows.reloadIfVisible(roles::CupResultModelForm, true);
    if (TPLJForm* check = windows.form(roles::ResultCheckForm); check && check->isVisible())
        check->close();
}

void TAggregatorEditor::showAnalysis() {
    auto* analysis = WindowRegistry::instance().as<IAnalyseForm>(roles::AnalyseForm);
    if (analysis == nullptr)
        return;
    // The analysis shows the opened aggregator, or the discipline's own results when none is open.
    const int provider = currentId_ != 0 ? currentId_ : discipline_.disciplineId;
    analysis->ShowAndLoad(discipline_.disciplineId, provider);
}

void TAggregatorEditor::sourceActivated(int index) {
    // A source in the tree is selected there. A source from the current event opens in the first
    // registered discipline form. Any other source, including one with event id 0, gets a message.
    const TSourceListItem* item = sources_->getItem(index);
    if (item == nullptr)
        return;
    if (tree_ != nullptr) {
        if (TUiAggregator* node = tree_->findAggregatorById(item->id)) {
            tree_->setSelected(node);
            view_->update();
            updateButtons();
            return;
        }
    }
    if (item->eventId == getCompetitionId(false) && item->eventId != 0) {
        for (WindowRole role : {roles::DisciplinForm, roles::DisciplinForm2}) {
            if (auto* other = WindowRegistry::instance().as<IDisciplinForm>(role)) {
                other->ShowDisciplinForm(host_, item->disciplineId, item->id);
                return;
            }
        }
        // A source of the current event with no discipline form registered does nothing.
        return;
    }
    prompter().showMessage(this, QStringLiteral("Quelle anzeigen"),
                           QStringLiteral("Quelle gehört zu einer anderen Veranstaltung. Wechseln "
                                          "Sie zum Betrachten bitte zuerst in die entsprechende "
                                          "Veranstaltung."));
}

void TAggregatorEditor::fillParameterMenu() {
    insertMenu_->clear();
    const TUiAggregator* node =
        tree_ != nullptr && currentId_ != 0 ? tree_->findAggregatorById(currentId_) : nullptr;
    // The submenu is enabled when global parameters exist and either nothing is opened (a new
    // aggregator) or the opened node has an instance.
    insertMenu_->setEnabled(!globals_.empty() && (currentId_ == 0 || (node && node->instance())));
    for (const auto& [name, value] : globals_) {
        Q_UNUSED(value);
        QAction* entry = insertMenu_->addAction(name);
        // The name is captured by copy. It replaces the current row's value cell, and the
        // resulting itemChanged counts as an edit.
        connect(entry, &QAction::triggered, this, [this, name = name] {
            const int row = parameters_->currentRow();
            if (row >= 0 && parameters_->item(row, 1) != nullptr)
                parameters_->item(row, 1)->setText(name);
        });
    }
}

}  // namespace plj::client
