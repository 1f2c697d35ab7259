#include "client/participants/TAthleteForm.h"

#include "client/participants/AthleteCommands.h"
#include "client/participants/AthleteWarnings.h"
#include "client/participants/BatchRequestError.h"
#include "client/participants/IAthleteResultFinder.h"
#include "client/participants/IBibAssignment.h"
#include "client/participants/IParticipantListPrint.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/participants/ParticipantRoles.h"
#include "client/participants/TAthleteListItem.h"
#include "client/participants/TAthleteListView.h"
#include "client/participants/TAthleteResponse.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plj::client {

namespace {

namespace role = participant_roles;

const bool registered = WindowRegistry::registerFactory(
    {QString::fromLatin1(role::AthleteForm), 100, [] { return std::make_unique<TAthleteForm>(); },
     WindowRegistry::Stage::AtStart, true, QString()});

const QString kDetailPart;  // the detail group is the window's only part with changes

WindowRegistry& windows() {
    return WindowRegistry::instance();
}

QString roleName(const char* name) {
    return QString::fromLatin1(name);
}

template <class Interface>
Interface* windowAs(const char* name) {
    return windows().as<Interface>(roleName(name));
}

void logMissing(const char* name) {
    PLJ_LOGGER().log(ll_warning, QStringLiteral("Window not available: ") + roleName(name));
}

int chosenId(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

}  // namespace

TAthleteForm::TAthleteForm(QWidget* parent)
    : TPLJForm(parent),
      MenuBar1(new QMenuBar(this)),
      AgeClassFilterBox(new QComboBox(this)),
      AgeClassFixedLabel(new QLabel(QStringLiteral("durch %lcTeam% festgelegt"), this)),
      TeamFilterBox(new QComboBox(this)),
      DiscFilterBox(new QComboBox(this)),
      ListView1(new TAthleteListView(this)),
      StatusLabel(new QLabel(this)),
      GroupBox1(new QGroupBox(QStringLiteral("%lcAth%"), this)),
      GivenNameEdit(new QLineEdit(GroupBox1)),
      SurNameEdit(new QLineEdit(GroupBox1)),
      BibEdit(new QLineEdit(GroupBox1)),
      YearEdit(new QLineEdit(GroupBox1)),
      GenderBox(new QComboBox(GroupBox1)),
      TeamBox(new QComboBox(GroupBox1)),
      ClubBox(new QComboBox(GroupBox1)),
      BarcodeEdit(new QLineEdit(GroupBox1)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), GroupBox1)),
      BibInfoLabel(new QLabel(this)),
      CreateButton(new QPushButton(QStringLiteral("Als neu%lcAth_akk_adjsuff% %lcAth_akk% anlegen"),
                                   GroupBox1)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), GroupBox1)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roleName(role::AthleteForm));
    setWindowTitle(QStringLiteral("%lcAth_pl%"));

    AgeClassFilterBox->setObjectName(QStringLiteral("AgeClassFilterBox"));
    AgeClassFixedLabel->setObjectName(QStringLiteral("AgeClassFixedLabel"));
    AgeClassFixedLabel->hide();
    TeamFilterBox->setObjectName(QStringLiteral("TeamFilterBox"));
    DiscFilterBox->setObjectName(QStringLiteral("DiscFilterBox"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setHeaderLabels(AthleteListTexts::columnCaptions());
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GivenNameEdit->setObjectName(QStringLiteral("GivenNameEdit"));
    SurNameEdit->setObjectName(QStringLiteral("SurNameEdit"));
    BibEdit->setObjectName(QStringLiteral("BibEdit"));
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    YearEdit->setMaxLength(AthleteDetailRules::kYearMaxLength);
    GenderBox->setObjectName(QStringLiteral("GenderBox"));
    GenderBox->addItems(
        {QStringLiteral("Keine Angabe"), QStringLiteral("Männlich"), QStringLiteral("Weiblich")});
    TeamBox->setObjectName(QStringLiteral("TeamBox"));
    ClubBox->setObjectName(QStringLiteral("ClubBox"));
    BarcodeEdit->setObjectName(QStringLiteral("BarcodeEdit"));
    IdLabel->setObjectName(QStringLiteral("IdLabel"));
    BibInfoLabel->setObjectName(QStringLiteral("BibInfoLabel"));
    BibInfoLabel->setText(
        QStringLiteral("<a href=\"#\" style=\"color:blue\">Infos zur Startnummernvergabe</a>"));
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);

    // Filters above the list.
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this), 0, 0);
    filters->addWidget(AgeClassFilterBox, 1, 0);
    filters->addWidget(AgeClassFixedLabel, 1, 0);
    filters->addWidget(new QLabel(QStringLiteral("%lcTeam%:"), this), 0, 1);
    filters->addWidget(TeamFilterBox, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Nicht eingeteilt:"), this), 0, 2);
    filters->addWidget(DiscFilterBox, 1, 2);

    // The detail group.
    auto* detail = new QGridLayout(GroupBox1);
    auto label = [this](const QString& text) { return new QLabel(text, GroupBox1); };
    detail->addWidget(label(QStringLiteral("Vorname:")), 0, 0);
    detail->addWidget(GivenNameEdit, 0, 1);
    detail->addWidget(label(QStringLiteral("Nachname:")), 0, 2);
    detail->addWidget(SurNameEdit, 0, 3);
    detail->addWidget(label(QStringLiteral("Startnummer(n):")), 1, 0);
    detail->addWidget(BibEdit, 1, 1);
    detail->addWidget(label(QStringLiteral("Jahrgang:")), 1, 2);
    detail->addWidget(YearEdit, 1, 3);
    detail->addWidget(label(QStringLiteral("Geschlecht:")), 2, 0);
    detail->addWidget(GenderBox, 2, 1);
    detail->addWidget(label(QStringLiteral("%lcTeam%:")), 2, 2);
    detail->addWidget(TeamBox, 2, 3);
    detail->addWidget(label(QStringLiteral("%lcClub_us%:")), 3, 0);
    detail->addWidget(ClubBox, 3, 1);
    detail->addWidget(label(QStringLiteral("Blanko-Barcode:")), 3, 2);
    detail->addWidget(BarcodeEdit, 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(CreateButton);
    buttons->addWidget(SaveButton);
    detail->addLayout(buttons, 4, 0, 1, 4);

    auto* status = new QHBoxLayout;
    status->addWidget(StatusLabel, 1);
    status->addWidget(BibInfoLabel);
    status->addWidget(RemoveButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar1);
    layout->addLayout(filters);
    layout->addWidget(ListView1, 1);
    layout->addLayout(status);
    layout->addWidget(GroupBox1);
    resize(820, 600);
    const QSize group = GroupBox1->sizeHint();
    setMinimumSize(group.width() + 20, group.height() + 100);

    buildMenus();
    initListView(ListView1);

    for (QLineEdit* edit : {GivenNameEdit, SurNameEdit, BibEdit, YearEdit, BarcodeEdit}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { detailEdited(); });
        edit->installEventFilter(this);
    }
    connect(GenderBox, &QComboBox::currentIndexChanged, this, [this] { detailEdited(); });
    connect(TeamBox, &QComboBox::currentIndexChanged, this, [this] {
        teamChoice_ = chosenId(TeamBox);
        detailEdited();
    });
    connect(ClubBox, &QComboBox::currentIndexChanged, this, [this] {
        clubChoice_ = chosenId(ClubBox);
        detailEdited();
    });
    for (QComboBox* box : {GenderBox, TeamBox, ClubBox})
        box->installEventFilter(this);
    connect(AgeClassFilterBox, &QComboBox::currentIndexChanged, this,
            [this] { filterChosen(AgeClassFilterBox, ageClassFilter_); });
    connect(TeamFilterBox, &QComboBox::currentIndexChanged, this,
            [this] { filterChosen(TeamFilterBox, teamFilter_); });
    connect(DiscFilterBox, &QComboBox::currentIndexChanged, this,
            [this] { filterChosen(DiscFilterBox, disciplineFilter_); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    ListView1->installEventFilter(this);
    connect(CreateButton, &QPushButton::clicked, this, &TAthleteForm::createAthlete);
    connect(SaveButton, &QPushButton::clicked, this, &TAthleteForm::saveChanges);
    connect(RemoveButton, &QPushButton::clicked, this, &TAthleteForm::removeSelected);
    connect(BibInfoLabel, &QLabel::linkActivated, this, [this] {
        prompter().showMessage(
            this, QStringLiteral("Infos zur Startnummernvergabe"),
            replaceLanguageString(QStringLiteral(
                "Startnummern können automatisiert vergegeben werden, indem man Teilnehmende in "
                "der Liste oben auswählt.\r\n  (Strg+A für alle, mit Strg/Shift+Mausklick für "
                "einzelne bzw. Bereiche von Teilnehmenden)\r\nEin Rechtsklick auf die Markierung "
                "öffnet dann das Kontextmenu für die Startnummernvergabe aller markierten "
                "Teilnehmenden mit weiteren Einstellmöglichkeiten.")));
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&AthleteCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });

    SubscribeForKeyCommand(this, [this](int key) {
        if (key != Qt::Key_F)
            return false;
        search();
        return true;
    });
    // F11 is watched application-wide.
    qApp->installEventFilter(this);

    loadDetail(nullptr);
}

TAthleteForm::~TAthleteForm() {
    qApp->removeEventFilter(this);
}

void TAthleteForm::buildMenus() {
    QMenu* edit = MenuBar1->addMenu(QStringLiteral("Bearbeiten"));
    edit->setObjectName(QStringLiteral("Bearbeiten1"));
    addAction(edit, QStringLiteral("Suchen1"), QStringLiteral("Suchen (Strg+F)"),
              &TAthleteForm::search);
    addAction(edit, QStringLiteral("Entfernen1"), QStringLiteral("Entfernen"),
              &TAthleteForm::removeSelected);
    addAction(edit, QStringLiteral("BlankoBarcodes1"),
              QStringLiteral("Blanko-Barcodes erzeugen%lcMenuDots%"), nullptr)
        ->setProperty("role", roleName(role::BlankBarcodeForm));

    QMenu* exportMenu = MenuBar1->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export1"));
    connect(exportMenu->addAction(QStringLiteral("Als csv")), &QAction::triggered, this,
            [this] { exportCsv(false); });
    connect(exportMenu->addAction(QStringLiteral("Als csv und ausführen")), &QAction::triggered,
            this, [this] { exportCsv(true); });

    QMenu* print = MenuBar1->addMenu(QStringLiteral("Drucken"));
    print->setObjectName(QStringLiteral("Drucken1"));
    addAction(print, QStringLiteral("Uebersicht1"), QStringLiteral("%lcAth_pl%übersicht"),
              &TAthleteForm::printOverview);
    addAction(print, QStringLiteral("ProSeite1"),
              QStringLiteral("%lcTeam_nom_uart% %lcTeam% pro Seite"), &TAthleteForm::printPerTeam);

    QMenu* check = MenuBar1->addMenu(QStringLiteral("Prüfen"));
    check->setObjectName(QStringLiteral("Pruefen1"));
    connect(check->addAction(QStringLiteral("Alters- und Geschlechtermischung in %lcTeam_pl%")),
            &QAction::triggered, this, [this] { checkParticipantContraints(true); });

    QMenu* help = MenuBar1->addMenu(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    connect(help->addAction(QStringLiteral("Hilfe")), &QAction::triggered, this,
            [] { ShowHint(QStringLiteral("ATHWND"), true); });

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
    trackPopupMenu(PopupMenu1, 1);
}

QAction* TAthleteForm::addAction(QMenu* menu, const QString& name, const QString& text,
                                 void (TAthleteForm::*slot)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (slot != nullptr) {
        connect(action, &QAction::triggered, this, slot);
    } else {
        // Opens the window named by the entry's role.
        connect(action, &QAction::triggered, this, [action] {
            const QString target = action->property("role").toString();
            if (!windows().show(target))
                PLJ_LOGGER().log(ll_warning, QStringLiteral("Window not available: ") + target);
        });
    }
    return action;
}

QMenu* TAthleteForm::contextMenu() {
    const qsizetype selected = selectedRows().size();
    AssignResultsItem->setEnabled(selected == 1);
    AssignBibsItem->setEnabled(selected >= 1);
    RemoveBibsItem->setEnabled(selected >= 1);
    SwapNamesItem->setEnabled(selected >= 1);
    RemoveItem->setEnabled(selected >= 1);
    return PopupMenu1;
}

void TAthleteForm::showContextMenu(const QPoint& position) {
    contextMenu()->popup(ListView1->viewport()->mapToGlobal(position));
}

// ---- requests ------------------------------------------------------------------------------

QString TAthleteForm::kindCaption(int kind) {
    switch (kind) {
        case ark_Load:
            return QStringLiteral("%lcAth_joinedSubPrefix%liste laden");
        case ark_Create:
            return QStringLiteral("%lcAth% anlegen");
        case ark_Modify:
            return QStringLiteral("%lcAth_joinedSubPrefix%daten ändern");
        case ark_Remove:
            return QStringLiteral("%lcAth% löschen");
        case ark_SwapNames:
            return QStringLiteral("Namen tauschen");
        case ark_CheckConstraints:
            return QStringLiteral("Teilnehmende prüfen");
        case ark_RemoveBibs:
            return QStringLiteral("Startnummern entfernen");
        default:
            return QString();
    }
}

quint32 TAthleteForm::send(std::unique_ptr<TAthleteRequest> request) {
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

void TAthleteForm::reloadData() {
    if (TeamBox->count() == 0) {
        TeamBox->setEnabled(false);
        TeamFilterBox->setEnabled(false);
    }
    if (AgeClassFilterBox->count() <= 1)
        AgeClassFilterBox->setEnabled(false);
    if (ClubBox->count() == 0)
        ClubBox->setEnabled(false);
    AthleteRequestData data;
    data.kind = ark_Load;
    data.ageClassFilter = ageClassFilter_;
    data.teamFilter = teamFilter_;
    data.disciplineFilter = disciplineFilter_;
    latestLoadId_ = send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::formShown() {
    reloadFormData(true);
}

void TAthleteForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                            int exceptionId, const QStringList& parameters, quint32 requestId) {
    auto* answer = dynamic_cast<TAthleteResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        updateButtons();
        return;
    }
    // A newer load was sent meanwhile: its answer decides what the window shows.
    if (answer->request.kind == ark_Load && requestId != latestLoadId_)
        return;
    if (!error.isEmpty()) {
        handleFault(*answer, error, exceptionId, parameters);
        updateButtons();
        return;
    }
    handleSuccess(*answer);
}

void TAthleteForm::handleFault(TAthleteResponse& answer, const QString& error, int exceptionId,
                               const QStringList& parameters) {
    const int kind = answer.request.kind;
    for (const AthleteWarning& row : AthleteWarnings::forKind(kind)) {
        if (row.batch) {
            switch (handleRequestError(answer, row.question, kindCaption(kind),
                                       CommunicationThread1, row.exceptionId, exceptionId, this)) {
                case TBatchErrorResult::NotHandled:
                    continue;
                case TBatchErrorResult::Confirmed: {
                    AthleteRequestData forced = answer.request;
                    forced.forceFlags = row.flag;
                    auto request = std::make_unique<TAthleteRequest>(forced);
                    TBatchResponse::Continuation rest = answer.CleanForContinue();
                    request->setContext(std::move(rest.context));
                    request->setNextRequest(std::move(rest.next));
                    send(std::move(request));
                    return;
                }
                case TBatchErrorResult::Skipped:
                    return;
                case TBatchErrorResult::Stopped:
                    RefreshButton(false);
                    return;
            }
        }
        if (row.exceptionId != exceptionId)
            continue;
        if (prompter().askYesNo(this, replaceLanguageString(AthleteWarnings::questionCaption()),
                                replaceLanguageString(row.question))) {
            AthleteRequestData forced = answer.request;
            forced.forceFlags |= row.flag;
            send(std::make_unique<TAthleteRequest>(forced));
        }
        return;
    }
    AddException(exceptionId, parameters, error, replaceLanguageString(kindCaption(kind)), this);
    if (kind != ark_Load)
        reloadFormData(true);
}

void TAthleteForm::handleSuccess(TAthleteResponse& answer) {
    switch (answer.request.kind) {
        case ark_Load:
            showLoaded(answer);
            return;
        case ark_Create:
            // Quick entry: the next new athlete gets the following bib, and only once this
            // create went through.
            nextBibText_ = AthleteDetailRules::nextBibText(answer.request.bibs);
            newEntryBarcode_ = 0;
            clearAllDirtyData();
            refreshAfterChange();
            return;
        case ark_Modify:
            clearAllDirtyData();
            refreshAfterChange();
            return;
        case ark_SwapNames:
        case ark_RemoveBibs:
            refreshAfterChange();
            return;
        case ark_Remove: {
            if (auto* finder = windowAs<IAthleteResultFinder>(role::AthleteResultFinderForm))
                finder->AthleteRemoved(answer.removedAthleteId);
            TBatchResponse::Continuation rest = answer.CleanForContinue();
            if (rest.next) {
                const TTransactionMode mode = rest.next->transactionMode;
                CommunicationThread1->AddRequest(std::move(rest.next), mode);
            } else {
                RefreshButton(false);
            }
            return;
        }
        case ark_CheckConstraints:
            if (auto* check = windowAs<ITeamMemberWarning>(role::TeamMemberWarningForm)) {
                check->showParticipantWarning(answer.invalidParticipants, {}, answer.competitionId);
            } else {
                logMissing(role::TeamMemberWarningForm);
            }
            if (answer.request.reportSuccess && answer.invalidParticipants.empty()) {
                prompter().showMessage(
                    this, replaceLanguageString(kindCaption(ark_CheckConstraints)),
                    replaceLanguageString(QStringLiteral(
                        "Alle %lcTeam_pl% der Veranstaltung entsprechen den Vorgaben "
                        "%lcAgeClass_gen_dart% jeweiligen %lcAgeClass_gen%.")));
            }
            return;
        default:
            return;
    }
}

void TAthleteForm::refreshAfterChange() {
    reloadFormData(false);
    WindowRegistry& registry = windows();
    registry.reloadIfVisible(roleName(role::DisciplinListForm));
    const QString results = roleName(role::ResultDialog);
    if (registry.isShown(roleName(role::AquireBibOrderForm)) && registry.form(results) != nullptr)
        registry.form(results)->reloadFormData(true);
    else
        registry.reloadIfVisible(results);
    for (const char* name :
         {role::AnalyseForm, role::SquadForm, role::TeamForm, role::CupAthleteAssignForm,
          role::TeamMemberWarningForm, role::ResultCheckForm}) {
        registry.reloadIfVisible(roleName(name));
    }
}

void TAthleteForm::showLoaded(const TAthleteResponse& answer) {
    loading_ = true;
    const int scroll = ListView1->verticalScrollBar()->value();

    const AthleteChoices choices = AthleteListTexts::choices(answer.teams, answer.clubs,
                                                             answer.ageClasses, answer.disciplines);
    fillChoice(TeamBox, choices.detailTeams, teamChoice_);
    fillChoice(TeamFilterBox, choices.filterTeams, teamFilter_);
    fillChoice(ClubBox, choices.clubs, clubChoice_);
    fillChoice(AgeClassFilterBox, choices.ageClassFilter, ageClassFilter_);
    fillChoice(DiscFilterBox, choices.disciplineFilter, disciplineFilter_);
    applyTeamFilterLayout();

    filterTexts_ = AthleteListTexts::filterTexts(
        answer.athletes, ageClassFilter_, AgeClassFilterBox->currentText(), teamFilter_,
        TeamFilterBox->currentText(), disciplineFilter_, DiscFilterBox->currentText());

    {
        const QSignalBlocker block(ListView1);
        ListView1->clear();
        for (const plj::ws::AthleteType& athlete : answer.athletes)
            new TAthleteListItem(ListView1, athlete);
        SortListView(ListView1, getSortCol(ListView1), false);
    }
    loading_ = false;

    TAthleteListItem* current = currentAthleteId_ == 0 ? nullptr : rowOf(currentAthleteId_);
    if (current == nullptr)
        currentAthleteId_ = 0;
    loadDetail(current != nullptr ? &current->athlete() : nullptr);
    selectRow(current);

    StatusLabel->setText(replaceLanguageString(QStringLiteral("%lcAth_pl% in dieser Ansicht: ")) +
                         QString::number(ListView1->topLevelItemCount()));
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
    if (auto* finder = windowAs<IAthleteResultFinder>(role::AthleteResultFinderForm))
        finder->reload();
}

// ---- choice boxes and filters ---------------------------------------------------------------

void TAthleteForm::fillChoice(QComboBox* box, const ChoiceItems& items, int& stored) {
    const QSignalBlocker block(box);
    box->clear();
    for (const ChoiceItem& item : items)
        box->addItem(replaceLanguageString(item.text), item.id);
    stored = AthleteListTexts::offeredOrNone(items, stored);
    box->setCurrentIndex(std::max(0, box->findData(stored)));
    box->setToolTip(box->currentText());
    box->setEnabled(true);
}

void TAthleteForm::selectById(QComboBox* box, int id) {
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}

bool TAthleteForm::dirtyQuestionDeclined() {
    DoItemChangeCheck(kDetailPart);
    if (!hasOverallDirtyData())
        return false;
    if (showDirtyDataMessage(QString(), reloadMessage))
        return true;
    clearAllDirtyData();
    return false;
}

void TAthleteForm::filterChosen(QComboBox* box, int& stored) {
    const int id = chosenId(box);
    if (id == stored)
        return;
    if (dirtyQuestionDeclined()) {
        const QSignalBlocker block(box);
        selectById(box, stored);
        return;
    }
    stored = id;
    box->setToolTip(box->currentText());
    if (box == TeamFilterBox) {
        if (teamFilter_ != 0)
            ageClassFilter_ = 0;
        else
            ageClassFilter_ = chosenId(AgeClassFilterBox);
        applyTeamFilterLayout();
    }
    reloadFormData(false);
}

void TAthleteForm::applyTeamFilterLayout() {
    // A team decides the age class: the age-class filter gives way to a label.
    const bool byTeam = teamFilter_ != 0;
    AgeClassFilterBox->setVisible(!byTeam);
    AgeClassFixedLabel->setVisible(byTeam);
}

// ---- the list -------------------------------------------------------------------------------

TAthleteListItem* TAthleteForm::rowOf(int athleteId) const {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        auto* row = dynamic_cast<TAthleteListItem*>(ListView1->topLevelItem(i));
        if (row != nullptr && row->athleteId() == athleteId)
            return row;
    }
    return nullptr;
}

QList<TAthleteListItem*> TAthleteForm::selectedRows() const {
    QList<TAthleteListItem*> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        auto* row = dynamic_cast<TAthleteListItem*>(ListView1->topLevelItem(i));
        if (row != nullptr && row->isSelected())
            rows.append(row);
    }
    return rows;
}

void TAthleteForm::selectRow(TAthleteListItem* row) {
    selecting_ = true;
    ListView1->clearSelection();
    if (row != nullptr) {
        ListView1->setCurrentItem(row);
        row->setSelected(true);
        ListView1->scrollToItem(row);
    }
    selecting_ = false;
}

void TAthleteForm::rowChosen() {
    if (selecting_ || loading_)
        return;
    TAthleteListItem* row = nullptr;
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem* current = ListView1->currentItem();
        if (current == nullptr || !current->isSelected())
            return;  // a row left a multiple selection: the current athlete stays
        row = dynamic_cast<TAthleteListItem*>(current);
    }
    const int id = row != nullptr ? row->athleteId() : 0;
    if (id == currentAthleteId_)
        return;
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        selectRow(currentAthleteId_ == 0 ? nullptr : rowOf(currentAthleteId_));
        return;
    }
    clearAllDirtyData();
    currentAthleteId_ = id;
    loadDetail(row != nullptr ? &row->athlete() : nullptr);
}

QList<int> TAthleteForm::getSelectedIds() const {
    return ListView1->selectedIds();
}

std::unique_ptr<plj::ws::AthleteType> TAthleteForm::getCachedAthleteByID(int athleteId) const {
    if (TAthleteListItem* row = rowOf(athleteId))
        return std::make_unique<plj::ws::AthleteType>(row->athlete());
    return nullptr;
}

std::unique_ptr<plj::ws::AthleteType> TAthleteForm::getCachedAthlete(int barcode) const {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        auto* row = dynamic_cast<TAthleteListItem*>(ListView1->topLevelItem(i));
        if (row != nullptr && row->athlete().Barcode == barcode)
            return std::make_unique<plj::ws::AthleteType>(row->athlete());
    }
    return nullptr;
}

// ---- the detail group -----------------------------------------------------------------------

AthleteDetail TAthleteForm::detailInputs() const {
    AthleteDetail detail;
    detail.givenName = GivenNameEdit->text();
    detail.surName = SurNameEdit->text();
    detail.barcode = BarcodeEdit->text();
    detail.bibs = BibEdit->text();
    detail.year = YearEdit->text();
    detail.genderIndex = GenderBox->currentIndex();
    detail.teamId = chosenId(TeamBox);
    detail.clubId = chosenId(ClubBox);
    return detail;
}

plj::ws::AthleteType TAthleteForm::currentRecord() const {
    if (currentAthleteId_ != 0) {
        if (TAthleteListItem* row = rowOf(currentAthleteId_))
            return row->athlete();
    }
    plj::ws::AthleteType empty;
    empty.Gender = plj::ws::GenderType::NotSpecified;
    empty.CustomBarcode = newEntryBarcode_;
    return empty;
}

void TAthleteForm::loadDetail(const plj::ws::AthleteType* stored) {
    const plj::ws::AthleteType record = stored != nullptr ? *stored : currentRecord();
    const AthleteDetail detail = AthleteDetailRules::ofAthlete(record);
    {
        const QSignalBlocker b1(GivenNameEdit), b2(SurNameEdit), b3(BarcodeEdit), b4(YearEdit),
            b5(GenderBox), b6(BibEdit), b7(TeamBox), b8(ClubBox);
        GivenNameEdit->setText(detail.givenName);
        SurNameEdit->setText(detail.surName);
        BarcodeEdit->setText(detail.barcode);
        YearEdit->setText(detail.year);
        GenderBox->setCurrentIndex(detail.genderIndex);
        if (stored != nullptr) {
            newEntryBarcode_ = 0;
            IdLabel->setText(QStringLiteral("ID: ") + QString::number(std::abs(stored->AthleteID)));
            BibEdit->setText(detail.bibs);
            TeamBox->setCurrentIndex(std::max(0, TeamBox->findData(detail.teamId)));
            ClubBox->setCurrentIndex(std::max(0, ClubBox->findData(detail.clubId)));
            teamChoice_ = chosenId(TeamBox);
            clubChoice_ = chosenId(ClubBox);
        } else {
            // The new entry keeps the team and club choices for quick entry.
            IdLabel->setText(QStringLiteral("ID: -"));
            BibEdit->setText(nextBibText_);
        }
    }
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

void TAthleteForm::detailEdited() {
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

bool TAthleteForm::checkItemChanged(const QString&) {
    return AthleteDetailRules::changed(detailInputs(), currentRecord(), currentAthleteId_ != 0);
}

void TAthleteForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TAthleteForm::updateButtons() {
    const bool named =
        !GivenNameEdit->text().trimmed().isEmpty() || !SurNameEdit->text().trimmed().isEmpty();
    CreateButton->setEnabled(named);
    SaveButton->setEnabled(named && currentAthleteId_ != 0 && hasDirtyData(kDetailPart));
}

std::optional<AthleteRequestData> TAthleteForm::validatedRequest() {
    const AthleteDetailRead read = AthleteDetailRules::read(detailInputs(), true);
    if (read.error) {
        AddException(0, {}, replaceLanguageString(read.error->message),
                     replaceLanguageString(read.error->caption), this);
        return std::nullopt;
    }
    return read.data;
}

void TAthleteForm::saveChanges() {
    if (currentAthleteId_ == 0)
        return;
    std::optional<AthleteRequestData> data = validatedRequest();
    if (!data)
        return;
    GivenNameEdit->setText(data->givenName);
    SurNameEdit->setText(data->surName);
    data->kind = ark_Modify;
    data->athleteId = currentAthleteId_;
    SaveButton->setEnabled(false);
    send(std::make_unique<TAthleteRequest>(*data));
    GivenNameEdit->setFocus();
}

void TAthleteForm::createAthlete() {
    std::optional<AthleteRequestData> data = validatedRequest();
    if (!data)
        return;
    data->kind = ark_Create;
    GivenNameEdit->setText(data->givenName);
    SurNameEdit->setText(data->surName);
    IdLabel->setText(QStringLiteral("ID: -"));
    currentAthleteId_ = 0;
    CreateButton->setEnabled(false);
    send(std::make_unique<TAthleteRequest>(*data));
    GivenNameEdit->setFocus();
}

// ---- operations on the selection ------------------------------------------------------------

void TAthleteForm::removeSelected() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1
            ? QStringLiteral("Soll %lcAth_dart_lower% markierte %lcAth% wirklich gelöscht werden?")
            : QStringLiteral("Sollen die markierten %lcAth_pl% wirklich gelöscht werden?");
    if (!prompter().askYesNo(this, QStringLiteral("Einträge löschen"),
                             replaceLanguageString(question)))
        return;
    // One chain, first selected row first; its requests share what the user answers.
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TAthleteRequest> chain;
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        AthleteRequestData data;
        data.kind = ark_Remove;
        data.athleteId = ids[i];
        auto request = std::make_unique<TAthleteRequest>(data);
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    send(std::move(chain));
}

void TAthleteForm::swapNames() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Namen tauschen"),
                             replaceLanguageString(QStringLiteral(
                                 "Wollen Sie die Vor- und Nachnamen aller markierten %lcAth_pl% "
                                 "tauschen?"))))
        return;
    AthleteRequestData data;
    data.kind = ark_SwapNames;
    data.ids = ids;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::removeBibs() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Startnummern entfernen"),
                             replaceLanguageString(QStringLiteral(
                                 "Wollen Sie die Startnummern aller markierten %lcAth_pl% "
                                 "entfernen?"))))
        return;
    AthleteRequestData data;
    data.kind = ark_RemoveBibs;
    data.ids = ids;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::assignBibs() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (auto* bibs = windowAs<IBibAssignment>(role::AssignBibForm))
        bibs->ShowBibAssignDialog(1, ids);
    else
        logMissing(role::AssignBibForm);
}

void TAthleteForm::assignResults() {
    const QList<TAthleteListItem*> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const plj::ws::AthleteType& athlete = rows.front()->athlete();
    const int ageClass =
        athlete.Team && athlete.Team->AgeClass ? athlete.Team->AgeClass->AgeClassID : 0;
    if (auto* finder = windowAs<IAthleteResultFinder>(role::AthleteResultFinderForm))
        finder->LoadAthlete(athlete, ageClass);
    else
        logMissing(role::AthleteResultFinderForm);
}

void TAthleteForm::checkParticipantContraints(bool reportSuccess) {
    AthleteRequestData data;
    data.kind = ark_CheckConstraints;
    data.reportSuccess = reportSuccess;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::search() {
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), checkMessage))
            return;
        clearAllDirtyData();
        selectRow(nullptr);
        currentAthleteId_ = 0;
        loadDetail(nullptr);
    }
    openSearchDialog({ListView1}, {AthleteListTexts::colGivenName, AthleteListTexts::colSurName,
                                   AthleteListTexts::colClub});
}

void TAthleteForm::exportCsv(bool executeAfterwards) {
    exportCsvFile(QStringLiteral("Teilnehmende"), *ListView1, -1, true, false, executeAfterwards);
}

void TAthleteForm::printOverview() {
    auto* print = windowAs<IParticipantListPrint>(role::ParticipantListPrint);
    if (print == nullptr) {
        logMissing(role::ParticipantListPrint);
        return;
    }
    std::vector<plj::ws::AthleteType> athletes;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (auto* row = dynamic_cast<TAthleteListItem*>(ListView1->topLevelItem(i)))
            athletes.push_back(row->athlete());
    }
    print->printAthleteOverview(athletes, filterTexts_.nonEmpty());
}

void TAthleteForm::printPerTeam() {
    auto* print = windowAs<IParticipantListPrint>(role::ParticipantListPrint);
    if (print == nullptr) {
        logMissing(role::ParticipantListPrint);
        return;
    }
    std::vector<plj::ws::AthleteType> athletes;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (auto* row = dynamic_cast<TAthleteListItem*>(ListView1->topLevelItem(i)))
            athletes.push_back(row->athlete());
    }
    print->printAthletesPerTeam(athletes);
}

// ---- operations other windows call ----------------------------------------------------------

void TAthleteForm::showAthlete(int athleteId, int teamId) {
    if (dirtyQuestionDeclined())
        return;
    currentAthleteId_ = athleteId;
    ageClassFilter_ = 0;
    disciplineFilter_ = 0;
    teamFilter_ = teamId;
    applyTeamFilterLayout();
    // Hidden and shown again, so that the list reloads.
    hide();
    show();
}

void TAthleteForm::showTeamMembers(int teamId) {
    if (teamId != 0 && !dirtyQuestionDeclined()) {
        disciplineFilter_ = 0;
        const int index = TeamFilterBox->findData(teamId);
        if (index >= 0 && teamId != teamFilter_) {
            TeamFilterBox->setCurrentIndex(index);  // reloads
            DiscFilterBox->setCurrentIndex(0);
        } else {
            teamFilter_ = teamId;
            ageClassFilter_ = 0;
            applyTeamFilterLayout();
            hide();
        }
    }
    show();
}

void TAthleteForm::showDisc(int disciplineId, int ageClassId) {
    if (disciplineId == 0 || dirtyQuestionDeclined())
        return;
    hide();
    // An age class is listed as such: a team filter would hide part of it.
    if (ageClassId != 0 && teamFilter_ != 0) {
        teamFilter_ = 0;
        const QSignalBlocker block(TeamFilterBox);
        TeamFilterBox->setCurrentIndex(0);
        applyTeamFilterLayout();
    }
    // Each selection runs the box's change handler; a box not filled yet takes the id as
    // the stored choice, which the load then checks.
    if (AgeClassFilterBox->findData(ageClassId) >= 0)
        selectById(AgeClassFilterBox, ageClassId);
    else
        ageClassFilter_ = ageClassId;
    if (DiscFilterBox->findData(disciplineId) >= 0)
        selectById(DiscFilterBox, disciplineId);
    else
        disciplineFilter_ = disciplineId;
    show();
}

void TAthleteForm::selectAthlete(int athleteId) {
    TAthleteListItem* row = rowOf(athleteId);
    if (row == nullptr) {
        AddException(0, {},
                     replaceLanguageString(
                         QStringLiteral("%lcAth% nicht gefunden. Evtl. mit F5 Fenster neu laden")),
                     replaceLanguageString(QStringLiteral("%lcAth% anzeigen")), this);
        return;
    }
    ListView1->clearSelection();
    ListView1->setCurrentItem(row);  // selects the row and loads it (rowChosen)
    row->setSelected(true);
    ListView1->scrollToItem(row);
    ListView1->setFocus();
    show();
}

void TAthleteForm::createNewAthleteWithBarcode(int blankBarcodeId) {
    clearAllDirtyData();
    selectRow(nullptr);
    currentAthleteId_ = 0;
    newEntryBarcode_ = blankBarcodeId;
    loadDetail(nullptr);
    show();
    GivenNameEdit->setFocus();
}

void TAthleteForm::discParticipantsUpdated(int disciplineId) {
    if (isVisible() && disciplineId == disciplineFilter_)
        reloadFormData(true);
}

void TAthleteForm::unload() {
    teamChoice_ = 0;
    clubChoice_ = 0;
    ageClassFilter_ = 0;
    teamFilter_ = 0;
    disciplineFilter_ = 0;
    currentAthleteId_ = 0;
    nextBibText_.clear();
    newEntryBarcode_ = 0;
    applyTeamFilterLayout();
    {
        const QSignalBlocker block(ListView1);
        ListView1->clear();
    }
    clearAllDirtyData();
    loadDetail(nullptr);
    // A hidden window loads when it is shown.
    if (isVisible())
        reloadFormData(false);
}

// ---- keys -----------------------------------------------------------------------------------

bool TAthleteForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return TPLJForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F11) {
        WindowRegistry& registry = windows();
        TPLJForm* results = registry.form(roleName(role::ResultDialog));
        if (results != nullptr && results == QApplication::activeWindow()) {
            if (registry.isShown(roleName(role::AthleteResultFinderForm)))
                registry.show(roleName(role::AthleteResultFinderForm));
            return false;
        }
        if (selectedRows().size() != 1)
            return false;
        assignResults();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == ListView1 && key->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    if (!enter)
        return TPLJForm::eventFilter(watched, event);
    QWidget* next = nullptr;
    if (watched == GivenNameEdit)
        next = SurNameEdit;
    else if (watched == SurNameEdit)
        next = BibEdit;
    else if (watched == BibEdit)
        next = YearEdit;
    else if (watched == YearEdit)
        next = GenderBox;
    else if (watched == GenderBox)
        next = ClubBox;
    else if (watched == TeamBox)
        next = YearEdit;
    if (next != nullptr) {
        next->setFocus();
        return true;
    }
    if (watched == ClubBox) {
        if (SaveButton->isEnabled())
            SaveButton->click();
        else if (CreateButton->isEnabled())
            CreateButton->click();
        return true;
    }
    return TPLJForm::eventFilter(watched, event);
}

}  // namespace plj::client
