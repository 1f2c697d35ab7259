/*
 * Displays one compilation as a table filled by a background command thread. ShowData resets the
 * window, then either builds sample rows locally or sends a load whose answer returns to finished
 * and then showTable. Every load carries a generation number and a shared cancel flag; cancelLoad
 * raises both, so answers of older loads are dropped. Sorting keeps primary columns, a fallback
 * column and a direction; a chosen order is saved through a second thread, after which the
 * compilation windows reload. setLoading gates the export actions, and CSV and HTML output read
 * the model's table.
 */
#include "client/certificates/TDataViewForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeView>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/certificates/DataViewCommands.h"
#include "client/certificates/DataViewModel.h"
#include "client/certificates/ResultListHtml.h"
#include "client/certificates/TDataViewResponse.h"
#include "client/cups/TCupAthleteList.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/platform/DataFolder.h"
#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/shell/CsvExport.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IBibAmbiguousWarning.h"
#include "client/shell/IResultChecks.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the window with the registry during static initialisation, so other windows reach it
// by its role.
const bool registered = WindowRegistry::registerFactory(
    {roles::DataViewForm, 100, [] { return std::make_unique<TDataViewForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kLoadCaption = QStringLiteral("Ergebnisse laden");
const QString kExportCaption = QStringLiteral("Ergebnisse exportieren");

// Colours the label through its style sheet with a CSS colour name, e.g. "yellow" while the sort
// order is being saved and "lightgreen" once it is saved.
void setStatusColour(QLabel* label, const char* colour) {
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
}

}  // namespace

// The action pointers start null; buildMenus sets the CSV and HTML actions before setLoading at
// the end of the constructor enables or disables them.
TDataViewForm::TDataViewForm(QWidget* parent)
    : TPLJForm(parent),
      MenuBar1(new QMenuBar(this)),
      CsvAction(nullptr),
      CsvRunAction(nullptr),
      HtmlAction(nullptr),
      SetupAction(nullptr),
      PrintAction(nullptr),
      DiscardAction(nullptr),
      ListView1(new QTreeView(this)),
      LoadingLabel(new QLabel(QStringLiteral("Lade..."), this)),
      SortButton(new QPushButton(QStringLiteral("Spaltenreihenfolge wählen"), this)),
      HintLabel(new QLabel(QStringLiteral("Klicken Sie auf die Spaltenüberschriften in der "
                                          "gewünschten Sortierreihenfolge und anschließend auf "
                                          "den Button sortieren."),
                           this)),
      StatusLabel(new QLabel(this)),
      LinkGroup(new QGroupBox(QStringLiteral("Urkunde verknüpft"), this)),
      LinkLabel(new QLabel(LinkGroup)),
      MissingLabel(new QLabel(QStringLiteral("Eine Urkundenvorlage ist verknüpft, aber der Pfad "
                                             "kann nicht gefunden werden.\nGgf. wurde Sie auf "
                                             "einem anderen Computer eingerichtet."),
                              this)),
      FilterGroup(nullptr),
      FilterCheck(nullptr),
      FilterSpin(nullptr),
      model_(new DataViewModel(this)),
      CommunicationThread1(new TCommunicationThread(this)),
      SortThread(new TCommunicationThread(this)) {
    setObjectName(roles::DataViewForm.name());
    setWindowTitle(QStringLiteral("Daten anzeigen"));
    // Not modal: the bib and team member warnings it opens after a load must take input
    // while it is shown (the team member window closes it to show a team).
    buildMenus();

    ListView1->setObjectName(QStringLiteral("ListView1"));
    // A flat list look: no root decoration, equal row heights, and selection of whole rows,
    // several at a time.
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setModel(model_);
    ListView1->header()->setSectionsClickable(true);
    // The header shows no sort indicator, because sorting follows primary_ in headerClicked rather
    // than the view's own sort state.
    ListView1->header()->setSortIndicatorShown(false);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { headerClicked(column); });
    LoadingLabel->setObjectName(QStringLiteral("LoadingLabel"));
    SortButton->setObjectName(QStringLiteral("SortButton"));
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    HintLabel->hide();
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->hide();
    connect(SortButton, &QPushButton::clicked, this, [this] { toggleColumnChoice(); });

    LinkGroup->setObjectName(QStringLiteral("LinkGroup"));
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    MissingLabel->setObjectName(QStringLiteral("MissingLabel"));
    MissingLabel->setWordWrap(true);
    auto* linkLayout = new QVBoxLayout(LinkGroup);
    linkLayout->addWidget(LinkLabel);
    // Activating any link in the label prints the certificates, whatever the link's target.
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { printCertificates(); });

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Benutzerdefiniertes Sortieren"), this));
    sortRow->addWidget(SortButton);
    sortRow->addWidget(HintLabel, 1);
    sortRow->addWidget(StatusLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar1);
    layout->addLayout(sortRow);
    layout->addWidget(buildFilterGroup());
    layout->addWidget(LoadingLabel);
    layout->addWidget(ListView1, 1);
    layout->addWidget(LinkGroup);
    layout->addWidget(MissingLabel);
    resize(900, 560);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Both threads run requests through DataViewCommands::execute, but sort-order answers go to
    // sortFinished and so never meet the generation check in finished.
    CommunicationThread1->setCommandCallback(&DataViewCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    SortThread->setObjectName(QStringLiteral("SortThread"));
    SortThread->setCommandCallback(&DataViewCommands::execute);
    SortThread->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList& parameters, quint32) {
        sortFinished(std::move(response), error, exceptionId, parameters);
    });
    // With loading off, the export actions are enabled only if the model already has columns.
    setLoading(false);
}

TDataViewForm::~TDataViewForm() {
    // Stops a load still running so its answer cannot reach a destroyed window.
    cancelLoad();
}

// The actions are kept in members because setLoading enables them; the help item shows the hint
// with the key CERTWND at once.
void TDataViewForm::buildMenus() {
    QMenu* exportMenu = MenuBar1->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export1"));
    CsvAction = exportMenu->addAction(QStringLiteral("Als csv"));
    CsvAction->setObjectName(QStringLiteral("Alscsv1"));
    connect(CsvAction, &QAction::triggered, this, [this] { exportCsv(false); });
    CsvRunAction = exportMenu->addAction(QStringLiteral("Als csv und ausführen"));
    CsvRunAction->setObjectName(QStringLiteral("Alscsvundausfhren1"));
    connect(CsvRunAction, &QAction::triggered, this, [this] { exportCsv(true); });
    HtmlAction = exportMenu->addAction(QStringLiteral("HTML Publikation"));
    HtmlAction->setObjectName(QStringLiteral("HTMLPublikation1"));
    connect(HtmlAction, &QAction::triggered, this, [this] { publishHtml(); });
    buildCertActions();
    QAction* help = MenuBar1->addAction(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    connect(help, &QAction::triggered, this, [] { ShowHint(QStringLiteral("CERTWND"), true); });
}

// ---- showing -------------------------------------------------------------------------------

void TDataViewForm::ShowData(const QString& name, int collectionId, int cupId, bool isCup,
                             bool testData, const std::vector<int>& orderIndices,
                             const std::vector<TAggInfo>& providers) {
    // A load still running is stopped between providers and its answer dropped; the window
    // does not wait for it.
    cancelLoad();
    name_ = name;
    collectionId_ = collectionId;
    cupId_ = cupId;
    isCup_ = isCup;
    testData_ = testData;
    orderIndices_ = orderIndices;
    providers_ = providers;
    // A new compilation leaves column-choice mode and hides the hint and save status left from the
    // previous one.
    columnChoice_ = false;
    SortButton->setText(QStringLiteral("Spaltenreihenfolge wählen"));
    HintLabel->hide();
    StatusLabel->hide();
    // The certificate path is empty until an answer brings it.
    setCertPath(QString());
    setWindowTitle(name + (isCup ? QStringLiteral(" - Cup-Daten anzeigen")
                                 : QStringLiteral(" - Daten anzeigen")));
    // The filter by number of teams is offered only in the cup layout.
    FilterGroup->setVisible(isCup);
    cupTable_.reset();
    cupName_.clear();
    // The provider columns show before any rows arrive; a cup clears even these below, since its
    // layout comes with the cup table.
    model_->replace(DataViewTable(providers_));
    setLoading(true);
    if (isCup) {
        // A cup's table comes from the cup result table, for sample data too.
        model_->clear();
        sendLoad();
    } else if (testData) {
        // Sample rows are built locally and sorted by the stored order; no load runs, so the
        // certificate path is requested on its own, as no load answer will carry it.
        DataViewTable table(providers_);
        table.addTestRows();
        model_->replace(std::move(table));
        applyOrderIndices();
        sortTable();
        setLoading(false);
        fitColumns();
        sendCertPath();
    } else {
        sendLoad();
        // The result check window is given the provider ids, so it can warn about their results
        // while the load runs.
        std::vector<int> ids;
        for (const TAggInfo& p : providers_)
            ids.push_back(p.providerId);
        if (auto* checks = WindowRegistry::instance().as<IResultChecks>(roles::ResultCheckForm))
            checks->checkWarnings(QList<int>(ids.begin(), ids.end()), false);
    }
    show();
    // The hint waits 800 ms and is not shown for sample data.
    if (!testData)
        ShowHintDelayed(QStringLiteral("CERTWND"), 800);
}

// Only a compilation already shown and read from the server reloads: non-cup sample data has
// nothing to fetch, while a cup reloads even for sample data because its table always comes from
// the cup result table.
void TDataViewForm::reloadData() {
    if (!name_.isEmpty() && (isCup_ || !testData_))
        sendLoad();
}

// Stops the load, empties the table and the cup data, and closes the window if it is open.
void TDataViewForm::unload() {
    cancelLoad();
    model_->clear();
    providers_.clear();
    cupTable_.reset();
    setCertPath(QString());
    setLoading(false);
    if (isVisible())
        close();
}

// A closed window stops its load too, so no answer refills a hidden table.
void TDataViewForm::closeEvent(QCloseEvent* event) {
    cancelLoad();
    TPLJForm::closeEvent(event);
}

// cancel_ is shared with the running request; setting it asks the command to stop, and the
// generation step makes finished drop any answer still sent. Example: a load sent as generation 4
// is followed by ShowData, which raises it to 5, so the answer tagged 4 is ignored.
void TDataViewForm::cancelLoad() {
    if (cancel_)
        cancel_->store(true);
    cancel_.reset();
    ++generation_;
}

void TDataViewForm::sendLoad() {
    // Cancelling first leaves at most one load whose answer matches the current generation.
    cancelLoad();
    auto request = std::make_unique<TDataViewRequest>();
    request->kind = dvk_Load;
    request->eventId = getCompetitionId(false);
    request->collectionId = collectionId_;
    // The cup id is sent only for a cup compilation; other loads send 0.
    request->cupId = isCup_ ? cupId_ : 0;
    request->providers = providers_;
    request->generation = generation_;
    // The window keeps its share of the request's flag so cancelLoad can reach the running
    // command.
    cancel_ = request->cancel;
    setLoading(true);
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

// Cancels nothing and carries the current generation, so this answer is dropped as well if another
// load starts before it returns.
void TDataViewForm::sendCertPath() {
    auto request = std::make_unique<TDataViewRequest>();
    request->kind = dvk_CertPath;
    request->collectionId = collectionId_;
    request->generation = generation_;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TDataViewForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters) {
    // A missing response or one of another type ends the loading state and is reported as a
    // communication error.
    auto* answer = dynamic_cast<TDataViewResponse*>(response.get());
    if (answer == nullptr) {
        setLoading(false);
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    // The answer of a load the window no longer shows.
    if (answer->request.generation != generation_)
        return;
    // A failed load leaves an empty table (provider headers only, or nothing for a cup) instead of
    // stale rows; a failed path request is only reported.
    if (!error.isEmpty()) {
        if (answer->request.kind == dvk_Load) {
            cupTable_.reset();
            model_->replace(isCup_ ? DataViewTable() : DataViewTable(providers_));
            setLoading(false);
        }
        AddException(exceptionId, parameters, error, kLoadCaption, this);
        return;
    }
    if (answer->request.kind == dvk_CertPath) {
        setCertPath(answer->certDocPath);
        return;
    }
    // An answer the command marked cancelled shows nothing.
    if (answer->cancelled)
        return;
    // The load is complete, so its cancel flag is no longer needed.
    cancel_.reset();
    showTable(*answer);
}

void TDataViewForm::showTable(TDataViewResponse& answer) {
    // Cup answers are laid out from the cup result table instead.
    if (answer.cupTable) {
        showCupTable(answer);
        return;
    }
    model_->replace(std::move(answer.table));
    place_ = answer.place;
    // Ambiguous bibs found during the load are shown in their own warning window.
    if (!answer.ambiguous.empty()) {
        if (auto* bibs =
                WindowRegistry::instance().as<IBibAmbiguousWarning>(roles::BibAmbiguousWarningForm))
            bibs->showWarning(answer.ambiguous);
    }
    // Team member warnings get the providers' ids and the event of the request, not of the current
    // window state.
    if (!answer.invalidParticipants.empty()) {
        if (auto* check =
                WindowRegistry::instance().as<ITeamMemberWarning>(roles::TeamMemberWarningForm)) {
            ws::IDTypes ids;
            for (const TAggInfo& p : providers_)
                ids.push_back(p.providerId);
            check->showParticipantWarning(answer.invalidParticipants, ids, answer.request.eventId);
        }
    }
    // The stored order is applied only after the new table is in place, because positions are
    // resolved against its columns.
    applyOrderIndices();
    sortTable();
    setCertPath(answer.certDocPath);
    setLoading(false);
    fitColumns();
}

// ---- sorting -------------------------------------------------------------------------------

std::vector<int> TDataViewForm::storedOrderColumns() const {
    // The stored order names compilation positions; a position sorts by its provider's
    // (first) column.
    std::vector<int> columns;
    // Positions without a column (columnOfProvider below 0) are skipped. Example: order {2, 0}
    // where position 2 has no column yields just the column of position 0.
    for (int index : orderIndices_) {
        const int column = model_->table().columnOfProvider(index);
        if (column >= 0)
            columns.push_back(column);
    }
    return columns;
}

// Without a usable stored order the certificate column becomes the only primary key; column 0
// breaks ties, and the direction goes back to ascending.
void TDataViewForm::applyOrderIndices() {
    const int certificate = model_->table().certificateColumn();
    primary_ = storedOrderColumns();
    if (primary_.empty())
        primary_.push_back(certificate);
    fallback_ = {0};
    descending_ = false;
}

void TDataViewForm::sortTable() {
    model_->sortRows(primary_, fallback_, descending_);
}

// In column-choice mode each click appends its column, repeats included, and sorting waits for the
// button. Otherwise a click on the first key flips the direction, and any other column moves to
// the front while the direction stays. Example: primary {3, 1}; a click on 1 gives {1, 3}, and a
// second click on 1 sorts descending.
void TDataViewForm::headerClicked(int column) {
    if (columnChoice_) {
        primary_.push_back(column);
        return;
    }
    if (!primary_.empty() && primary_.front() == column) {
        descending_ = !descending_;
    } else {
        std::erase(primary_, column);
        primary_.insert(primary_.begin(), column);
    }
    sortTable();
}

void TDataViewForm::toggleColumnChoice() {
    // The first press starts an empty choice; the second ends it, saves the order when there are
    // keys and a collection, and sorts.
    if (!columnChoice_) {
        columnChoice_ = true;
        primary_.clear();
        // A chosen order is stored without a direction and comes back ascending.
        descending_ = false;
        SortButton->setText(QStringLiteral("Sortieren"));
        HintLabel->show();
        StatusLabel->hide();
        return;
    }
    columnChoice_ = false;
    SortButton->setText(QStringLiteral("Spaltenreihenfolge wählen"));
    HintLabel->hide();
    if (!primary_.empty() && collectionId_ != 0) {
        auto request = std::make_unique<TDataViewRequest>();
        request->kind = dvk_SortOrder;
        request->collectionId = collectionId_;
        // Each chosen column is stored as its provider's id, or 0 for a column without a provider,
        // such as the certificate column.
        for (int column : primary_) {
            const TAggInfo* provider = model_->table().providerOf(column);
            request->sortOrder.push_back(provider != nullptr ? provider->providerId : 0);
        }
        StatusLabel->setText(QStringLiteral("Speichere Sortierreihenfolge..."));
        setStatusColour(StatusLabel, "yellow");
        StatusLabel->show();
        // Saved on the second thread, so a load in progress is neither cancelled nor made stale.
        SortThread->AddRequest(std::move(request), tm_None);
    }
    // The view sorts by the chosen keys whether or not anything was sent to be saved.
    sortTable();
}

void TDataViewForm::sortFinished(std::unique_ptr<TCommResponse> response, const QString& error,
                                 int exceptionId, const QStringList& parameters) {
    // Without a response or on an error the save status is hidden and the failure reported; the
    // local sort stays as chosen.
    if (response == nullptr || !error.isEmpty()) {
        StatusLabel->hide();
        AddException(exceptionId, parameters, error,
                     response == nullptr ? QStringLiteral("Kommunikationsfehler")
                                         : QStringLiteral("Sortierreihenfolge speichern"),
                     this);
        return;
    }
    StatusLabel->setText(QStringLiteral("Sortierreihenfolge gespeichert."));
    setStatusColour(StatusLabel, "lightgreen");
    StatusLabel->show();
    // The compilation windows reload after saving, so they show the stored order.
    WindowRegistry::instance().reloadIfVisible(roles::CertForm);
    WindowRegistry::instance().reloadIfVisible(roles::CupCertForm);
}

// ---- output --------------------------------------------------------------------------------

void TDataViewForm::setLoading(bool on) {
    loading_ = on;
    LoadingLabel->setVisible(on);
    ListView1->setEnabled(!on);
    // Export needs a finished load with columns; the HTML page is also withheld for sample data.
    const bool loaded = !on && model_->columnCount() > 0;
    CsvAction->setEnabled(loaded);
    CsvRunAction->setEnabled(loaded);
    HtmlAction->setEnabled(loaded && !testData_);
    updateCertActions();
}

// Column widths come from the table, one per column, in column order.
void TDataViewForm::fitColumns() {
    const std::vector<int>& widths = model_->table().widths();
    for (std::size_t c = 0; c < widths.size(); ++c)
        ListView1->setColumnWidth(int(c), widths[c]);
}

bool TDataViewForm::exportCsv(bool execute) {
    // A disabled action means nothing is loaded, so calls from outside the menu do nothing and
    // return false; a cup exports in its own column layout.
    if (!CsvAction->isEnabled())
        return false;
    return exportCsvFile(name_, *ListView1, -1, true, true, execute,
                         isCup_ ? cupCsvLayout(false) : CsvColumns());
}

QString TDataViewForm::styleSheetPath() const {
    // An explicitly set path wins; otherwise "Templates/resultList.css" in the data folder, whose
    // Templates folder is created when it is missing.
    if (!styleSheetPath_.isEmpty())
        return styleSheetPath_;
    const QDir data(DataFolder::path());
    data.mkpath(QStringLiteral("Templates"));
    return data.filePath(QStringLiteral("Templates/resultList.css"));
}

bool TDataViewForm::publishHtml() {
    if (!HtmlAction->isEnabled())
        return false;
    const QString cssPath = styleSheetPath();
    QFile css(cssPath);
    // The style sheet must be readable before anything else happens; nothing is asked or written
    // without it.
    if (!css.open(QIODevice::ReadOnly)) {
        prompter().showMessage(
            this, kExportCaption,
            QStringLiteral("Fehler beim Laden der Styleinformation für die Ergebnisliste (%1)")
                .arg(QDir::toNativeSeparators(cssPath)),
            Prompter::Kind::Error);
        return false;
    }
    ResultListHtml::Page page;
    page.compilationName = name_;
    if (isCup_) {
        // A cup spans several events: its name, no single date or place.
        page.eventName = cupName_;
    } else {
        const std::optional<ws::CompetitionType> event =
            CurrentCompetition::instance().competition();
        // A compilation of an event needs the loaded event for its name and date; the place comes
        // from the last load answer.
        if (!event) {
            prompter().showMessage(this, QStringLiteral("Ergebnisse Exportieren"),
                                   QStringLiteral("Veranstaltung nicht geladen. Bitte Ergebnisse "
                                                  "neu laden..."),
                                   Prompter::Kind::Error);
            return false;
        }
        page.eventName = event->Name;
        page.eventDate = event->Date;
        page.place = place_;
    }
    // The style sheet text is compacted and embedded in the page.
    page.styleSheet = ResultListHtml::compactStyleSheet(QString::fromUtf8(css.readAll()));
    page.today = QDate::currentDate();
    const QByteArray bytes = ResultListHtml::page(page, model_->table());

    Prompter::FileRequest request;
    request.caption = QStringLiteral("Speichern unter");
    // The offered name is the page title made safe for a file name, with ".html" appended.
    request.fileName = makeSafeFileName(ResultListHtml::title(name_)) + QStringLiteral(".html");
    request.filter = QStringLiteral("HTML-Dateien (*.html *.htm);;Alle Dateien (*.*)");
    request.defaultSuffix = QStringLiteral("html");
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = prompter().saveFile(this, request);
    if (!chosen)
        return false;
    QSaveFile file(*chosen);
    // QSaveFile replaces the target only on commit, so an open, short-write or commit failure
    // leaves any existing file untouched, and cancelWriting discards the partial copy.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        prompter().showMessage(
            this, kExportCaption,
            QStringLiteral("Die Seite konnte nicht nach \"%1\" geschrieben werden.")
                .arg(QDir::toNativeSeparators(*chosen)),
            Prompter::Kind::Error);
        return false;
    }
    // Opens the folder holding the page, not the page itself.
    shellOpener().openFile(QFileInfo(*chosen).absolutePath());
    return true;
}

}  // namespace plj::client
