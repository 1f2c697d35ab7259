/*
 * Lists the runs that the timing exchange has split into run files for the current event, and
 * imports one on double click. reloadData reads the runs through TimingExchange from the folder
 * that the settings form reports, and keeps runs_ in the same order as the tree rows. importRun
 * sends one request at a time on the communication thread while the settings form's polling is
 * held. finished is called back when the thread is done. It releases the polling, marks the run
 * file as imported after a successful store, and opens result entry on the run's discipline and
 * heat.
 */
#include "client/timing/TTimingImportForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/ITimingConnector.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/timing/TTimingImportRequest.h"
#include "client/timing/TTimingImportResponse.h"
#include "client/timing/TimingExchange.h"
#include "client/timing/TimingImportCommands.h"

namespace plj::client {

namespace {

// Registers the form's factory under its role when the program starts, so WindowRegistry can
// create it.
const bool registered = WindowRegistry::registerFactory(
    {roles::TimingImportForm, 100, [] { return std::make_unique<TTimingImportForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Zeitmessungsdaten importieren");

// Finds the settings form through its role and uses it as the timing connector, which supplies the
// exchange folder, the polling hold and the last problem. Every caller checks for null and then
// treats it as no timing connection.
ITimingConnector* connector() {
    return WindowRegistry::instance().as<ITimingConnector>(roles::TimingSettingsForm);
}

}  // namespace

TTimingImportForm::TTimingImportForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new QTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::TimingImportForm.name());
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mit Doppelklick importieren"), this));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Lauf"), QStringLiteral("Zeit")});
    layout->addWidget(ListView1, 1);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    StatusLabel->hide();
    layout->addWidget(StatusLabel);
    resize(560, 380);

    // The row index matches the runs_ index because reloadData appends one item per run, in order.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { importRun(ListView1->indexOfTopLevelItem(item)); });
    // TimingImportCommands::execute carries out the request. The finished callback drops the extra
    // arguments and passes on only the response and the error text.
    CommunicationThread1->setCommandCallback(&TimingImportCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int, const QStringList&,
                                               quint32) { finished(std::move(response), error); });
}

TTimingImportForm::~TTimingImportForm() = default;

void TTimingImportForm::formShown() {
    ResetSetTimingData();
    reloadData();
}

void TTimingImportForm::reloadData() {
    ITimingConnector* timing = connector();
    // Without a connector the folder is empty, so getRuns returns no runs and the list is left
    // cleared.
    const QString folder = timing ? timing->exchangeFolder() : QString();
    runs_ = TimingExchange(folder, getCompetitionId(false)).getRuns();
    ListView1->clear();
    for (const TTimingImportHeat& run : runs_) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(
            0, run.imported ? QStringLiteral("Importiert") : QStringLiteral("Nicht verarbeitet"));
        item->setText(1, run.title);
        item->setText(2, run.runTime.toString(QStringLiteral("hh:mm dd.MM.yyyy")));
        // Only the first issue goes into the tooltip, and the run stays listed even when it is
        // unreadable.
        if (!run.issues.isEmpty())
            item->setToolTip(1, run.issues.front().message());
    }
    // Why the last look at the exchange file failed, with the unreadable lines.
    const QString problem = timing ? timing->lastProblem() : QString();
    StatusLabel->setText(problem);
    StatusLabel->setVisible(!problem.isEmpty());
}

bool TTimingImportForm::importRun(int row) {
    // Refuses a row out of range and any new import while one is pending, so a quick second double
    // click cannot send a second request.
    if (row < 0 || row >= runs_.size() || pending_ > 0)
        return false;
    auto request = std::make_unique<TTimingImportRequest>();
    request->eventId = getCompetitionId(false);
    request->run = runs_[row];
    // The run files are not rewritten while the import reads them.
    if (ITimingConnector* timing = connector())
        timing->holdPolling();
    StatusLabel->setText(QStringLiteral("Importiere Daten von Zeitmessung"));
    StatusLabel->show();
    // The count is raised before AddRequest. A return of 0 is taken as nothing queued, so the
    // count and the polling hold are undone and false is returned.
    ++pending_;
    if (CommunicationThread1->AddRequest(std::move(request), tm_readwrite) == 0) {
        --pending_;
        if (ITimingConnector* timing = connector())
            timing->releasePolling();
        return false;
    }
    return true;
}

void TTimingImportForm::finished(std::unique_ptr<TCommResponse> response, const QString& error) {
    // Every path below releases the polling held by importRun and reloads the list, so each row's
    // status then reflects its run file.
    --pending_;
    const auto* answer = dynamic_cast<const TTimingImportResponse*>(response.get());
    ITimingConnector* timing = connector();
    // A failed request, or a response of another type, shows the error text and leaves the run
    // file unmarked, so it can be imported again.
    if (!error.isEmpty() || answer == nullptr) {
        if (timing)
            timing->releasePolling();
        reloadData();
        prompter().showMessage(this, kCaption, error, Prompter::Kind::Error);
        return;
    }
    if (answer->alreadyImported) {
        if (timing)
            timing->releasePolling();
        reloadData();
        prompter().showMessage(this, kCaption,
                               QStringLiteral("Dieser Lauf wurde bereits importiert; es wurde "
                                              "nichts geändert."));
        return;
    }
    // Marked only after the transaction was committed: a failed import stays "Nicht
    // verarbeitet" and can be tried again.
    QString markError;
    const bool marked = TimingExchange::markImported(answer->path, &markError);
    // The polling is released only after marking, so the mark is written while the polling is
    // still held.
    if (timing)
        timing->releasePolling();
    reloadData();
    // A failed mark is only a warning: the results are already stored, and result entry still
    // opens.
    if (!marked)
        prompter().showMessage(this, kCaption, markError, Prompter::Kind::Warning);
    WindowRegistry& windows = WindowRegistry::instance();
    // Opens result entry on the imported discipline and heat when a window with that role exists,
    // then reloads the result check form if it is visible.
    if (auto* entry = windows.as<IResultEntry>(roles::ResultDialog))
        entry->showAndLoadDisciplin(answer->disciplineId, answer->heatNo, 0, std::nullopt);
    windows.reloadIfVisible(roles::ResultCheckForm, false);
}

}  // namespace plj::client
