/*
 * Shows the outcome of the result plausibility check for a set of providers in two sortable lists:
 * athletes without a valid single result, and warnings about missing results or gaps in finish
 * orders. checkWarnings stores the provider ids and sends one TResultCheckRequest through the
 * communication thread, and reloadData repeats it with the stored ids. finished fills both models
 * from the answer's prebuilt rows, localising every cell, and shows the window; when nothing is
 * found or the check fails, it closes the window instead. athletes_ and warnings_ keep model
 * order, so a double-clicked row is mapped through the sort model before it indexes them.
 */
#include "client/checks/TResultCheckForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/checks/CheckListModel.h"
#include "client/checks/ResultCheckCommands.h"
#include "client/participants/IAthleteForm.h"
#include "client/platform/Prompter.h"
#include "client/results/ResultCompare.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewSortModel.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Runs registerFactory during static initialisation so the registry can create the form at start.
const bool registered = WindowRegistry::registerFactory(
    {roles::ResultCheckForm, 100, [] { return std::make_unique<TResultCheckForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Plausibilitätsprüfung der Ergebnisse - Übersicht");
const QString kFaultCaption = QStringLiteral("Leistungen prüfen");
const QString kWaitText = QStringLiteral("Prüfe Ergebnisse");

// Resolves the %lc placeholders in each text; it is used for the column captions and for every row
// cell.
QStringList localised(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        out.append(replaceLanguageString(t));
    return out;
}

// A list over the sort model, ordered by the clicked column with the result-aware comparison.
QTreeView* makeList(QWidget* parent, const QString& name, CheckListModel* model) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    // The sort model is parented to the view and lives as long as it does. sourceRow casts the
    // view's model back to this ListViewSortModel.
    auto* sorter = new ListViewSortModel(view);
    sorter->setSourceModel(model);
    view->setModel(sorter);
    view->setRootIsDecorated(false);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The comparator compares the two cells' display texts and passes whether getSortDir reports a
    // nonzero direction for the view.
    initListView(view, [view](const QModelIndex& a, const QModelIndex& b) {
        return CompareListItems(a.data().toString(), b.data().toString(), getSortDir(view) != 0);
    });
    return view;
}

// Starts hidden; finished shows it exactly when its list came back empty.
QLabel* okPanel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { background-color: #2e8b3a; color: white; padding: 8px; }"));
    label->hide();
    return label;
}

}  // namespace

TResultCheckForm::TResultCheckForm(QWidget* parent)
    : TPLJForm(parent),
      athleteGroup_(new QGroupBox(QStringLiteral("%lcAth_pl% ohne gültiges Einzelergebnis"), this)),
      athleteView_(nullptr),
      athletesOk_(nullptr),
      warningGroup_(new QGroupBox(QStringLiteral("Fehlende und fehlerhafte Leistungen"), this)),
      warningView_(nullptr),
      warningsOk_(nullptr),
      close_(new QPushButton(QStringLiteral("Schließen"), this)),
      athleteModel_(new CheckListModel(localised(ResultCheckRows::athleteCaptions()), this)),
      warningModel_(new CheckListModel(localised(ResultCheckRows::warningCaptions()), this)),
      comm_(new TCommunicationThread(this)) {
    setObjectName(roles::ResultCheckForm.name());
    setWindowTitle(kCaption);
    athleteGroup_->setObjectName(QStringLiteral("AthleteGroup"));
    warningGroup_->setObjectName(QStringLiteral("WarningGroup"));
    // The lists are built only after their group boxes exist, because makeList parents each list
    // to its group.
    athleteView_ = makeList(athleteGroup_, QStringLiteral("AthleteList"), athleteModel_);
    warningView_ = makeList(warningGroup_, QStringLiteral("WarningList"), warningModel_);
    athletesOk_ = okPanel(this, QStringLiteral("AthletesOkPanel"),
                          QStringLiteral("OK: Keine %lcAth_pl% ohne Einzelergebnis gefunden"));
    warningsOk_ = okPanel(this, QStringLiteral("WarningsOkPanel"),
                          QStringLiteral("OK: Keine fehlerhaften Leistungen gefunden"));
    close_->setObjectName(QStringLiteral("CloseButton"));

    auto* athleteBox = new QVBoxLayout(athleteGroup_);
    athleteBox->addWidget(athleteView_);
    auto* warningBox = new QVBoxLayout(warningGroup_);
    warningBox->addWidget(warningView_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("(Doppelklick öffnet die Erfassung)"), this), 1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(athletesOk_);
    layout->addWidget(athleteGroup_, 1);
    layout->addWidget(warningsOk_);
    layout->addWidget(warningGroup_, 2);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    connect(athleteView_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { openAthleteRow(index.row()); });
    connect(warningView_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { openWarningRow(index.row()); });

    comm_->setObjectName(QStringLiteral("CommunicationThread1"));
    comm_->setCommandCallback(runResultCheckCommand);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        finished(std::move(response), error, exceptionId, parameters);
    });
}

TResultCheckForm::~TResultCheckForm() = default;

// The athlete list is cleared at once, while the warning list keeps its rows until the answer
// arrives. The wait dialog opens only when success is to be reported and none is open yet;
// finished closes it.
void TResultCheckForm::checkWarnings(const QList<int>& providerIds, bool reportSuccess) {
    providerIds_.assign(providerIds.begin(), providerIds.end());
    reportSuccess_ = reportSuccess;
    athletes_.clear();
    athleteModel_->setRows({});
    if (reportSuccess && !waitShown_) {
        Showwaitdialog(kWaitText);
        waitShown_ = true;
    }
    load();
}

void TResultCheckForm::reloadData() {
    // Does nothing before the first checkWarnings, since there are no ids to check yet.
    if (!providerIds_.empty())
        load();
}

void TResultCheckForm::load() {
    auto request = std::make_unique<TResultCheckRequest>();
    request->providerIds = providerIds_;
    // pending_ rises only for a request the thread accepted, and finished lowers it again.
    if (comm_->AddRequest(std::move(request), tm_readonly) != 0)
        ++pending_;
}

void TResultCheckForm::clearLists() {
    athletes_.clear();
    warnings_.clear();
    athleteModel_->setRows({});
    warningModel_->setRows({});
}

void TResultCheckForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters) {
    pending_ = std::max(0, pending_ - 1);
    // The flag is read and reset for every answer, so only the check that asked for it reports
    // success; a later reloadData stays silent.
    const bool reportSuccess = reportSuccess_;
    reportSuccess_ = false;
    // The wait dialog closes before any message or error can appear.
    if (waitShown_) {
        CloseWaitdialog(kWaitText);
        waitShown_ = false;
    }
    auto* answer = dynamic_cast<TResultCheckResponse*>(response.get());
    // Any error, even one that came with an answer, is reported and closes the window.
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters,
                     error.isEmpty() ? QStringLiteral("Keine Antwort vom Server.") : error,
                     kFaultCaption, this);
        close();
        return;
    }
    // When nothing is found, the window shows the optional success message, closes and empties
    // both lists, so it never shows stale rows the next time it opens.
    if (answer->athletes.isEmpty() && answer->warnings.isEmpty()) {
        if (reportSuccess) {
            prompter().showMessage(
                this, kFaultCaption,
                QStringLiteral("Prüfung erfolgreich: Für die gewählte Ergebnisliste wurden keine "
                               "Plausibilitätsprobleme festgestellt."));
        }
        close();
        clearLists();
        return;
    }
    // The rows are moved out of the answer, which is discarded when the method returns.
    athletes_ = std::move(answer->athletes);
    warnings_ = std::move(answer->warnings);
    QList<QStringList> athleteCells;
    for (const CheckAthleteRow& row : athletes_)
        athleteCells.append(localised(row.cells));
    QList<QStringList> warningCells;
    for (const CheckWarningRow& row : warnings_)
        warningCells.append(localised(row.cells));
    athleteModel_->setRows(std::move(athleteCells));
    warningModel_->setRows(std::move(warningCells));

    // A list with rows is enabled and its OK panel hidden; an empty list is greyed out with its
    // panel shown. E.g. 2 athletes and 0 warnings leave the athlete list active and show the
    // warnings panel.
    athleteGroup_->setEnabled(!athletes_.isEmpty());
    athletesOk_->setVisible(athletes_.isEmpty());
    warningGroup_->setEnabled(!warnings_.isEmpty());
    warningsOk_->setVisible(warnings_.isEmpty());
    for (QTreeView* view : {athleteView_, warningView_}) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            view->resizeColumnToContents(column);
    }
    show();
    close_->setFocus();
}

// Maps a row of the view through the sort model to the CheckListModel row, which is also the index
// into athletes_ or warnings_. Returns -1 for rows outside the view. E.g. after a descending sort,
// shown row 0 may be model row 4.
int TResultCheckForm::sourceRow(const QTreeView* view, int row) {
    const auto* sorter = static_cast<const ListViewSortModel*>(view->model());
    if (row < 0 || row >= sorter->rowCount())
        return -1;
    return sorter->mapToSource(sorter->index(row, 0)).row();
}

void TResultCheckForm::openAthleteRow(int row) {
    const int at = sourceRow(athleteView_, row);
    if (at < 0 || at >= athletes_.size())
        return;
    const ws::AthleteType& athlete = athletes_.at(at).athlete;
    WindowRegistry& windows = WindowRegistry::instance();
    // Any open data view window is closed before the athlete window is asked to show the athlete.
    if (TPLJForm* dataView = windows.form(roles::DataViewForm))
        dataView->close();
    if (auto* form = windows.as<IAthleteForm>(roles::AthleteForm))
        form->showAthlete(athlete.AthleteID, athlete.Team ? athlete.Team->TeamID : 0);
}

void TResultCheckForm::openWarningRow(int row) {
    const int at = sourceRow(warningView_, row);
    if (at < 0 || at >= warnings_.size())
        return;
    const TWarningListItem item = warnings_.at(at).item;
    WindowRegistry& windows = WindowRegistry::instance();
    if (TPLJForm* dataView = windows.form(roles::DataViewForm))
        dataView->close();
    auto* entry = windows.as<IResultEntry>(roles::ResultDialog);
    if (entry == nullptr)
        return;
    // An athlete target takes precedence over a team target, and without either the discipline
    // opens at the item's heat. E.g. a finish-order row with teamId 12 and athleteId 0 opens that
    // team, and the ranking flag is passed along.
    if (item.athleteId != 0) {
        entry->goToAthlete(item.disciplineId, item.athleteId, item.ranking, true, std::nullopt,
                           false, item.attempt);
    } else if (item.teamId != 0) {
        entry->goToTeam(item.disciplineId, item.teamId, item.ranking, true, std::nullopt,
                        item.attempt);
    } else {
        entry->showAndLoadDisciplin(item.disciplineId, item.heatNo, 0, std::nullopt);
    }
}

}  // namespace plj::client
