/*
 * A dialog in which the user picks a server and then an event on it. At start it can also pick
 * both from the stored choice without ever being shown. Control runs from setCompetition or
 * showDialog through PopulateServers (fills the combo from ServerList) and SelectDefaultServer
 * (start parameters or settings, then a ping). It continues to ComboBox1Select, which runs the
 * version check and fills ListBox1, and ends in LoadCompetition, which makes the event current and
 * reloads. entries_ runs parallel to ListBox1's rows, with nullopt for message rows. While the
 * dialog is shown, a timer runs discovery rounds that add found servers to the combo. showDialog
 * waits in a nested event loop that hideEvent quits.
 */
#include "client/connect/TChooseCompetitionForm.h"

#include "client/backend/AccessKeyCall.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/LocalServerControl.h"
#include "client/connect/ReachabilityTest.h"
#include "client/connect/ServerDiscovery.h"
#include "client/connect/ServerList.h"
#include "client/connect/ServerVersion.h"
#include "client/connect/ServerVersionInfo.h"
#include "client/platform/Prompter.h"
#include "client/platform/Settings.h"
#include "client/shell/BrowserPages.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/SettingsKeys.h"
#include "client/shell/ShellServices.h"
#include "client/shell/StartParams.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/TLogger.h"
#include "client/shell/TPositionStoreAdapter.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/webui/MainWebUIController.h"
#include "client/webui/WebUIController.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/ProgrammInfoWebService.h"
#include "protocol/SoapError.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plj::client {

namespace {

// The registry call runs when this constant is initialised at program start. The lambda builds a
// new form each time the registry asks for one.
const bool registered = WindowRegistry::registerFactory(
    {roles::ChooseCompetitionForm, 1, [] { return std::make_unique<TChooseCompetitionForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Step 10 of the start: choose server and event without showing the dialog first.
const bool chooseAtStart = StartupHooks::add(StartupHooks::Point::ChooseCompetition, [] {
    // Gives false when no form is registered under this role as IChooseCompetition. Otherwise
    // setCompetition(false) may still show the dialog when the stored choice cannot be loaded.
    auto* choose = WindowRegistry::instance().as<IChooseCompetition>(roles::ChooseCompetitionForm);
    return choose != nullptr && choose->setCompetition(false);
});

// formShown runs the first round directly while the interval is still 700 ms. The first tick
// switches the interval to 5000 ms. Because the welcome hint needs an interval above 1000 ms, it
// can first appear on that tick, about 0.7 s after showing.
constexpr int kFirstDiscoveryMs = 700;
constexpr int kDiscoveryIntervalMs = 5000;
constexpr int kWelcomeMinIntervalMs = 1000;

QString& localAddressSetting() {
    static QString address = QStringLiteral("localhost");
    return address;
}

// The pause after the local server has been started, before its events are loaded.
int& serverStartWaitMs() {
    static int ms = 14000;
    return ms;
}

QString errorText(const std::exception& error) {
    if (const auto* soap = dynamic_cast<const plj::ws::SoapError*>(&error)) {
        return soap->message();
    }
    return QString::fromLocal8Bit(error.what());
}

TCompetitionUrlHolder& holder() {
    return TCompetitionUrlHolder::instance();
}

QString key(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

TChooseCompetitionForm::TChooseCompetitionForm(QWidget* parent)
    : TPLJForm(parent),
      ComboBox1(new QComboBox(this)),
      ListBox1(new QListWidget(this)),
      Button1(new QPushButton(QStringLiteral("Ok"), this)),
      Button2(new QPushButton(QStringLiteral("Neue Veranstaltung"), this)),
      Button3(new QPushButton(QStringLiteral("Veranstaltung importieren"), this)),
      Button4(new QPushButton(QStringLiteral("Start"), this)),
      Button5(new QPushButton(QStringLiteral("Stop"), this)),
      Button7(new QPushButton(QStringLiteral("Info"), this)),
      DeleteAction(new QAction(QStringLiteral("Veranstaltung löschen"), this)),
      Timer1(new QTimer(this)),
      discovery_(new ServerDiscovery(this)) {
    setObjectName(roles::ChooseCompetitionForm.name());
    setWindowTitle(QStringLiteral("Veranstaltung auswählen"));
    checkDirtyDataOnClose = false;

    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo is editable so an address can be typed. NoInsert keeps typed text out of the list,
    // which only UpdateComboBox rebuilds.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5->setObjectName(QStringLiteral("Button5"));
    Button7->setObjectName(QStringLiteral("Button7"));
    DeleteAction->setObjectName(QStringLiteral("Veranstaltungloeschen1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // New events come from the browser's setup wizard or from an import in this edition.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    // Ok stays disabled until a row holding a real event is selected.
    Button1->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Server:"), this));
    layout->addWidget(ComboBox1);
    layout->addWidget(new QLabel(QStringLiteral("Veranstaltungen:"), this));
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button7);
    layout->addLayout(buttons);
    auto* localServer = new QGroupBox(QStringLiteral("Server auf diesem PC"), this);
    localServer->setObjectName(QStringLiteral("GroupBox1"));
    auto* serverButtons = new QHBoxLayout(localServer);
    serverButtons->addWidget(Button4);
    serverButtons->addWidget(Button5);
    serverButtons->addStretch();
    layout->addWidget(localServer);
    resize(460, 420);

    // activated is emitted only for the user's own choice, so programmatic index changes do not
    // reload the list.
    connect(ComboBox1, &QComboBox::activated, this, [this] {
        markUsed();
        ComboBox1Select(false);
    });
    // Enter on a typed address; a text that names an entry already arrives as "activated".
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // findText matches exactly by default, so a typed text equal to an entry is skipped here
        // and not loaded twice.
        if (ComboBox1->findText(ComboBox1->currentText()) < 0) {
            markUsed();
            ComboBox1Select(false);
        }
    });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { updateOkButton(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] {
        markUsed();
        updateOkButton();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        markUsed();
        LoadCompetition(true);
    });
    // A right-click first selects the row under the cursor. Delete is offered only for event rows,
    // not for message rows, and exec blocks until the menu closes.
    connect(ListBox1, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        markUsed();
        if (QListWidgetItem* item = ListBox1->itemAt(at)) {
            ListBox1->setCurrentItem(item);
        }
        DeleteAction->setEnabled(ListBox1->currentRow() >= 0 &&
                                 entryAt(ListBox1->currentRow()).has_value());
        QMenu menu(this);
        menu.addAction(DeleteAction);
        menu.exec(ListBox1->viewport()->mapToGlobal(at));
    });
    connect(DeleteAction, &QAction::triggered, this, [this] { deleteSelectedCompetition(); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        markUsed();
        LoadCompetition(true);
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        markUsed();
        WindowRegistry::instance().show(roles::CompImportSwitchForm);
    });
    connect(Button4, &QPushButton::clicked, this, [this] { startServerClicked(); });
    connect(Button5, &QPushButton::clicked, this, [this] { stopServerClicked(); });
    connect(Button7, &QPushButton::clicked, this, [this] {
        markUsed();
        WindowRegistry::instance().show(roles::InfoForm);
    });
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->setInterval(kDiscoveryIntervalMs);
        discoveryRound();
    });
    connect(discovery_, &ServerDiscovery::serverFound, this,
            &TChooseCompetitionForm::addFoundServer);

    // The browser session reads the open event here and opens another one through this
    // dialog; the windows' page requests go to it (made on first use).
    setWebUICompetitionAccess([] { return getCompetitionId(false); },
                              [this](int competitionId) { selectNewComp(competitionId, true); });
    setShowInBrowserHandler([](QObject* source, const QString& path, bool submitCompetitionId) {
        checkMainWebUIController().showInBrowser(source, path, submitCompetitionId);
    });
}

// The handlers capture this, so they are removed before the form is gone and the browser session
// can no longer call into it.
TChooseCompetitionForm::~TChooseCompetitionForm() {
    Timer1->stop();
    setShowInBrowserHandler({});
    setWebUICompetitionAccess({}, {});
    freeMainWebUIController();
}

void TChooseCompetitionForm::setLocalServerAddress(const QString& address) {
    localAddressSetting() = address;
}

QString TChooseCompetitionForm::localServerAddress() {
    return localAddressSetting();
}

void TChooseCompetitionForm::setServerStartWaitMs(int ms) {
    serverStartWaitMs() = ms;
}

void TChooseCompetitionForm::reloadData() {
    ComboBox1Select(false);
}

// Gives nullopt for rows out of range and for message rows alike.
std::optional<plj::ws::CompetitionType> TChooseCompetitionForm::entryAt(int row) const {
    if (row < 0 || std::size_t(row) >= entries_.size()) {
        return std::nullopt;
    }
    return entries_[std::size_t(row)];
}

void TChooseCompetitionForm::SetCompetitionId(std::optional<plj::ws::CompetitionType> competition) {
    plj::client::SetCompetitionId(std::move(competition));
}

// With forceShowDialog false, the stored server is set first. If SelectDefaultServer leaves an
// event row selected, the event is loaded and true is returned before the notification below.
bool TChooseCompetitionForm::setCompetition(bool forceShowDialog) {
    bool result = false;
    if (forceShowDialog) {
        result = showDialog();
    } else {
        holder().setServerUrl(ReadIniStr(key(settings::kConnections), key(settings::kCurrentServer),
                                         QStringLiteral("http://localhost:8080")));
        PopulateServers();
        SelectDefaultServer();
        if (ListBox1->currentRow() >= 0 && entryAt(ListBox1->currentRow()).has_value() &&
            ListBox1->currentItem()->isSelected()) {
            LoadCompetition(true);
            return true;
        }
        result = showDialog();
    }
    // Subscribers are told when an event was chosen, and also when none is open after the dialog.
    if (result || CurrentCompetition::instance().id() == 0) {
        CurrentCompetition::instance().NotifySubscriber();
    }
    return result;
}

bool TChooseCompetitionForm::showDialog() {
    PopulateServers();
    Button1->setEnabled(false);
    SelectDefaultServer();
    // The open event is set aside and cleared while the dialog runs. FlastID keeps its ID for the
    // delete handling.
    tempCompetition = CurrentCompetition::instance().competition();
    FlastID = tempCompetition ? tempCompetition->ID : 0;
    CurrentCompetition::instance().set(std::nullopt);

    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // If show() did not make the form visible, no hideEvent would come to quit the loop, so it is
    // not entered.
    if (isVisible()) {
        loop.exec();
    }
    modalLoop_ = nullptr;

    // A choice made in the dialog wins. Otherwise the set-aside event is restored.
    if (CurrentCompetition::instance().id() != 0) {
        tempCompetition.reset();
        return true;
    }
    CurrentCompetition::instance().set(tempCompetition);
    tempCompetition.reset();
    return false;
}

void TChooseCompetitionForm::PopulateServers() {
    const QString wait = QStringLiteral("Lade Veranstaltungsdaten.");
    Showwaitdialog(wait);
    FSavedServers = ServerList::readSavedServers();
    UpdateComboBox();
    // Entry 0 is always the server on this PC.
    ComboBox1->setCurrentIndex(0);
    CloseWaitdialog(wait);
}

// The text shown before the rebuild is selected again if it is still an entry, otherwise entry 0
// is selected.
void TChooseCompetitionForm::UpdateComboBox() {
    const QString remembered = ComboBox1->currentText();
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(ServerList::comboEntries(FFoundServers, FSavedServers));
    selectComboEntry(remembered);
}

bool TChooseCompetitionForm::firstEntrySelected() const {
    // Both conditions are needed, so an edited text at index 0 does not count as this PC.
    return ComboBox1->currentIndex() == 0 && ComboBox1->currentText() == ServerList::kLocalEntry;
}

void TChooseCompetitionForm::selectComboEntry(const QString& text) {
    const int index = ComboBox1->findText(text);
    ComboBox1->setCurrentIndex(index < 0 ? 0 : index);
}

void TChooseCompetitionForm::SelectDefaultServer() {
    const QString startServer = startParams().paramServerURL;
    QString address;
    if (!startServer.isEmpty()) {
        // The start URL that equals the default local address selects the "this PC" entry instead
        // of a literal text.
        if (startServer == QLatin1String("http://localhost:8080")) {
            ComboBox1->setCurrentIndex(0);
        } else {
            const int index = ComboBox1->findText(startServer);
            if (index >= 0) {
                ComboBox1->setCurrentIndex(index);
            } else {
                // An address not in the list is shown as edit text with no index, so
                // ComboBox1Select uses that text.
                ComboBox1->setCurrentIndex(-1);
                ComboBox1->setEditText(startServer);
            }
        }
    } else {
        // A stored server that is not an entry falls back to entry 0 through selectComboEntry.
        selectComboEntry(ReadIniStr(key(settings::kConnections), key(settings::kCurrentServer),
                                    ServerList::kLocalEntry));
    }
    // The port tested is the one the services will be called on: an address without a port
    // means 8080 there, not 80.
    address = ServerList::normalised(firstEntrySelected() ? localServerAddress()
                                                          : ComboBox1->currentText());

    // An unreachable server loads no events, and the list shows only the message.
    if (!ReachabilityTest::fastPingTest(address)) {
        ListBox1->clearSelection();
        ShowListBoxError(QStringLiteral("Keine Verbindung zum Server."));
        return;
    }
    ComboBox1Select(false);
    bool ok = false;
    // A numeric start parameter wins. Otherwise the stored event is used, and 0 selects nothing.
    int competitionId = startParams().paramCompetitionId.toInt(&ok);
    if (startParams().paramCompetitionId.isEmpty() || !ok) {
        competitionId =
            ReadIniInteger(key(settings::kCompetition), key(settings::kCurrentCompetition), 0);
    }
    ListBox1->clearSelection();
    if (competitionId != 0) {
        SelectCompetitionListItem(competitionId);
    }
    checkMainWebUIController();
}

void TChooseCompetitionForm::clearList() {
    ListBox1->clear();
    entries_.clear();
    updateOkButton();
}

// The message row gets nullopt in entries_, so entryAt rejects it. The italic font stays until a
// successful load resets it.
void TChooseCompetitionForm::ShowListBoxError(const QString& text) {
    clearList();
    QFont font = ListBox1->font();
    font.setItalic(true);
    ListBox1->setFont(font);
    ListBox1->addItem(text);
    entries_.push_back(std::nullopt);
    Button1->setEnabled(false);
}

void TChooseCompetitionForm::ComboBox1Select(bool fromStop) {
    // A heading cannot be used as a server, so the current server URL is selected again. For the
    // local address, such as "localhost", which is not an entry, this falls back to entry 0.
    if (ServerList::isHeading(ComboBox1->currentText())) {
        selectComboEntry(holder().getServerUrl());
        return;
    }
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    // Called after the local server was stopped: the list and the open event are cleared without
    // contacting any server.
    if (fromStop) {
        clearList();
        SetCompetitionId(std::nullopt);
        return;
    }
    // The "this PC" entry stands for localServerAddress(). Any other text is passed on as shown.
    holder().setServerUrl(firstEntrySelected() ? localServerAddress() : ComboBox1->currentText());
    clearList();

    // On refusal, checkServerCompatibility has already put the message into the list.
    if (!checkServerCompatibility()) {
        SetCompetitionId(std::nullopt);
        return;
    }

    const QString connecting = QStringLiteral("Verbinde mit Server.");
    Showwaitdialog(connecting);
    CloseWaitdialog(connecting);

    const QString loading = QStringLiteral("Lade Veranstaltungsdaten von Server.");
    Showwaitdialog(loading);
    try {
        // A failure here means no request was made. Each successful acquire is matched by the
        // ReleaseChannel below, whatever the call's outcome.
        TCommunicationThread::AquireChannel();
    } catch (const std::exception&) {
        CloseWaitdialog(loading);
        ShowListBoxError(QStringLiteral("Serverliste konnte nicht geladen werden."));
        return;
    }
    plj::ws::getCompetitionsResponse competitions;
    bool loaded = false;
    try {
        // Every exception, not only an unreachable server, leads to "Keine Verbindung zum
        // Server.".
        competitions = callWithAccessKey([](plj::ws::HttpTransport& transport) {
            return plj::ws::GetDataRetrievalPortType(false, holder().getFullUrl(DRS), &transport)
                ->getCompetitions();
        });
        loaded = true;
    } catch (const std::exception&) {
        loaded = false;
    }
    TCommunicationThread::ReleaseChannel();
    CloseWaitdialog(loading);
    if (!loaded) {
        ShowListBoxError(QStringLiteral("Keine Verbindung zum Server."));
        return;
    }

    // A server is saved only after it has answered with its event list.
    markUsed();
    SaveCurrentServer();
    Button3->setEnabled(true);

    // An empty list leaves only a message row, and Ok stays disabled.
    if (competitions.empty()) {
        ShowListBoxError(QStringLiteral("Keine Veranstaltungen auf Server gefunden."));
    } else {
        QFont font = ListBox1->font();
        font.setItalic(false);
        ListBox1->setFont(font);
        for (const plj::ws::CompetitionType& competition : competitions) {
            ListBox1->addItem(competition.Name);
            entries_.push_back(competition);
        }
    }
    ReloadExceptionMessages();
    // The version is cached per URL, so reselecting the same server does not request it again.
    ServerVersionInfo::readFor(holder().getServerUrl());
    ListBox1->setFocus();
}

bool TChooseCompetitionForm::checkServerCompatibility() {
    const QString wait = QStringLiteral("Prüfe Serverkompatibilität...");
    const QString failed = QStringLiteral("Kompatibilitätsprüfung fehlgeschlagen.");
    Showwaitdialog(wait);
    try {
        TCommunicationThread::AquireChannel();
    } catch (const std::exception&) {
        CloseWaitdialog(wait);
        ShowListBoxError(failed);
        return false;
    }

    CompatibilityVerdict verdict;
    // askFailed tells a failed compatibility question apart from a failure to reach the server or
    // read its version. It is reset whenever the lambda starts.
    bool askFailed = false;
    bool checked = false;
    try {
        callWithAccessKey([&](plj::ws::HttpTransport& transport) {
            askFailed = false;
            const auto pis = std::make_shared<plj::ws::ProgrammInfoWebService>(
                holder().getFullUrl(PIS), &transport);
            const std::optional<plj::ws::GenericPljVersion> server =
                pis->getBackendVersion().version;
            if (!server) {
                // A server without a version ends up as "Keine Verbindung zum Server.", because
                // askFailed stays false.
                throw plj::ws::SoapError(QStringLiteral("Keine Serverversion"));
            }
            // The question is put only for versions above the newest known one. Its exception sets
            // askFailed and is rethrown, so checked stays false and the list shows the failed
            // check.
            verdict = judgeServerVersion(*server, [&] {
                try {
                    return pis->getCompatibilityInformation(clientVersion());
                } catch (...) {
                    askFailed = true;
                    throw;
                }
            });
        });
        checked = true;
    } catch (const std::exception&) {
        checked = false;
    }
    TCommunicationThread::ReleaseChannel();
    CloseWaitdialog(wait);

    if (!checked) {
        ShowListBoxError(askFailed ? failed : QStringLiteral("Keine Verbindung zum Server."));
        return false;
    }
    // listMessage is set only for refusals. A warning can come with an accepted server as well.
    if (!verdict.listMessage.isEmpty()) {
        ShowListBoxError(verdict.listMessage);
    }
    if (!verdict.warning.isEmpty()) {
        AddException(0, {}, verdict.warning, QStringLiteral("Serverkompatibilität prüfen"), this);
    }
    return verdict.compatible;
}

void TChooseCompetitionForm::SaveCurrentServer() {
    const QString address = holder().getServerUrl();
    // The local address is passed normalised so it compares like the current URL. The combo is
    // changed only when the address was newly added to saved.
    if (ServerList::saveCurrentServer(address, ServerList::normalised(localServerAddress()),
                                      FSavedServers)) {
        // The combo shows the address as saved (normalised), so that it stays selected.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(address);
        UpdateComboBox();
    }
}

// The first row with a matching ID is selected and Ok is enabled directly. With no match, the
// selection is left as it is.
void TChooseCompetitionForm::SelectCompetitionListItem(int competitionId) {
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (entries_[row] && entries_[row]->ID == competitionId) {
            ListBox1->setCurrentRow(int(row));
            ListBox1->item(int(row))->setSelected(true);
            Button1->setEnabled(true);
            return;
        }
    }
}

void TChooseCompetitionForm::updateOkButton() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // Only the first selected item is considered.
    Button1->setEnabled(!selected.isEmpty() &&
                        entryAt(ListBox1->row(selected.first())).has_value());
}

void TChooseCompetitionForm::LoadCompetition(bool closewindow) {
    // Tying the load to Ok means a double-click on a message row, or with nothing valid selected,
    // does nothing.
    if (!Button1->isEnabled()) {
        return;
    }
    PLJ_LOGGER().log(ll_info, QStringLiteral("Openening Competition"));
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    const std::optional<plj::ws::CompetitionType> competition =
        selected.isEmpty() ? std::nullopt : entryAt(ListBox1->row(selected.first()));
    if (!competition) {
        Button1->setEnabled(false);
        return;
    }
    // The event must be current before close(). closeEvent then sees an open event and just
    // closes, instead of asking whether to quit, and showDialog's loop ends with a non-zero ID.
    SetCompetitionId(*competition);
    if (closewindow) {
        close();
    }
    PLJ_LOGGER().log(ll_info, QStringLiteral("Loading ExceptionMessages"));
    ReloadExceptionMessages();
    // The evaluation templates come with every load of a discipline window's evaluation
    // editor (ReloadAll below).
    PLJ_LOGGER().log(ll_info, QStringLiteral("Refreshing..."));
    ReloadAll();
}

void TChooseCompetitionForm::selectNewComp(int competitionId, bool setComp) {
    ComboBox1Select(false);
    if (competitionId != 0) {
        SelectCompetitionListItem(competitionId);
    }
    if (setComp) {
        // The dialog closes only when it is shown. A call from the browser while it is hidden
        // loads the event in place.
        LoadCompetition(isVisible());
    }
}

bool TChooseCompetitionForm::isLocalServer() const {
    const QString local = ServerList::normalised(localServerAddress());
    const qsizetype scheme = local.indexOf(QLatin1String("://"));
    return holder().getServerUrl().contains(scheme < 0 ? local : local.mid(scheme + 3));
}

void TChooseCompetitionForm::stopLocalServerAndClearDefault() {
    LocalServerControl::StopLocalServer();
}

void TChooseCompetitionForm::deleteSelectedCompetition() {
    markUsed();
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    const std::optional<plj::ws::CompetitionType> competition =
        selected.isEmpty() ? std::nullopt : entryAt(ListBox1->row(selected.first()));
    if (!competition) {
        return;
    }
    const QString caption = QStringLiteral("Veranstaltung löschen");
    if (!prompter().askYesNo(
            this, caption,
            QStringLiteral("Soll die Veranstaltung \"") + competition->Name +
                QStringLiteral("\" und ihr gesamter Inhalt (Meldungen, Ergebnisse, etc.) wirklich "
                               "gelöscht werden?") +
                QStringLiteral("\r\n") +
                QStringLiteral("Falls diese Veranstaltung mit einem Cup verknüpft ist, wird diese "
                               "auch aus dem Cup entfernt."))) {
        return;
    }
    // The set-aside event's other windows are closed before it is removed.
    if (competition->ID == FlastID) {
        if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
            store->closeAllNonMainWindows();
        }
    }
    const QString wait = QStringLiteral("Lösche Veranstaltung...");
    Showwaitdialog(wait);
    try {
        TCommunicationThread::ChannelGuard channel;
        callWithAccessKey([&](plj::ws::HttpTransport& transport) {
            plj::ws::GetCompetitionManagementPortType(false, holder().getFullUrl(CMS), &transport)
                ->removeCompetition(competition->ID);
        });
    } catch (const std::exception& error) {
        // A failed removal is reported, and the steps below still run.
        AddException(0, {},
                     QStringLiteral("Veranstaltung konnte nicht gelöscht werden. (") +
                         errorText(error) + QStringLiteral(")"),
                     caption, this);
    }
    // Dropped here so showDialog does not restore the deleted event.
    if (tempCompetition && tempCompetition->ID == competition->ID) {
        tempCompetition.reset();
    }
    // The event set aside while the dialog is open stays the open one (title, stored choice)
    // unless it is the one deleted.
    if (competition->ID == FlastID || CurrentCompetition::instance().id() == competition->ID) {
        SetCompetitionId(std::nullopt);
    }
    RefreshButton(false);
    // A refresh within its guard time leaves the list alone; it must not offer the deleted
    // event for opening.
    for (const std::optional<plj::ws::CompetitionType>& entry : entries_) {
        if (entry && entry->ID == competition->ID) {
            ComboBox1Select(false);
            break;
        }
    }
    CloseWaitdialog(wait);
}

void TChooseCompetitionForm::startServerClicked() {
    markUsed();
    Button4->setEnabled(false);
    const QString wait = QStringLiteral("Lokalen Server starten");
    Showwaitdialog(wait);
    // If the start fails, only the wait dialog and the button are reset.
    if (LocalServerControl::StartLocalServer()) {
        // The server needs a while before it answers.
        QEventLoop pause;
        QTimer::singleShot(serverStartWaitMs(), &pause, &QEventLoop::quit);
        // User input is held back during the pause, while timers and other events still run.
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        // Afterwards the "this PC" entry is chosen and its events are loaded.
        ComboBox1->setCurrentIndex(0);
        ComboBox1Select(false);
    }
    CloseWaitdialog(wait);
    Button4->setEnabled(true);
}

void TChooseCompetitionForm::stopServerClicked() {
    markUsed();
    stopLocalServerAndClearDefault();
    // Only when this PC is the selected server: the combo loses its index and the list is cleared
    // without a request.
    if (firstEntrySelected()) {
        ComboBox1->setCurrentIndex(-1);
        ComboBox1Select(true);
    }
}

void TChooseCompetitionForm::discoveryRound() {
    discovery_->runRound();
    if (isVisible() && Timer1->interval() > kWelcomeMinIntervalMs && !alreadyUsed_ &&
        !welcomeShown_) {
        welcomeShown_ = true;
        ShowHint(QStringLiteral("WELCOME"));
    }
}

void TChooseCompetitionForm::addFoundServer(const QString& address) {
    // Duplicates are ignored, and servers keep the order in which they were found.
    if (FFoundServers.contains(address)) {
        return;
    }
    FFoundServers.append(address);
    UpdateComboBox();
}

void TChooseCompetitionForm::formShown() {
    // A failure to listen is only logged, and the timer still runs rounds.
    if (!discovery_->startListening()) {
        PLJ_LOGGER().log(ll_warning, QStringLiteral("Could not start UDP Listener. Maybe other "
                                                    "instance already listening?"));
    }
    Timer1->setInterval(kFirstDiscoveryMs);
    Timer1->start();
    discovery_->setAccepting(true);
    discoveryRound();
}

void TChooseCompetitionForm::stopDiscovery() {
    Timer1->stop();
    discovery_->setAccepting(false);
    discovery_->stopListening();
}

void TChooseCompetitionForm::hideEvent(QHideEvent* event) {
    TPLJForm::hideEvent(event);
    stopDiscovery();
    // Ends showDialog's nested loop. Discovery stops on every hide.
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
    emit dialogHidden();
}

void TChooseCompetitionForm::keyPressEvent(QKeyEvent* event) {
    markUsed();
    TPLJForm::keyPressEvent(event);
}

void TChooseCompetitionForm::closeEvent(QCloseEvent* event) {
    TPLJForm::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    // With an event open or set aside, the dialog just closes and the application goes on.
    if (CurrentCompetition::instance().id() != 0 || tempCompetition) {
        stopDiscovery();
        return;
    }
    const QString caption = QStringLiteral("Wettkampfprogramm beenden");
    if (isLocalServer()) {
        const Prompter::Answer answer = prompter().askYesNoCancel(
            this, caption,
            QStringLiteral("Keine Veranstaltung, aber lokaler Server ausgewählt. Soll neben der "
                           "Applikation auch versucht werden den lokalen Server zu beenden?"));
        // Cancel keeps the dialog open. No still ends the application but leaves the local server
        // running.
        if (answer == Prompter::Answer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == Prompter::Answer::Yes) {
            stopLocalServerAndClearDefault();
        }
    } else if (!prompter().askYesNo(
                   this, caption,
                   QStringLiteral(
                       "Keine Veranstaltung ausgewählt. Soll die Applikation beendet werden?"))) {
        event->ignore();
        return;
    }
    stopDiscovery();
    const QString ending = QStringLiteral("Applikation wird beendet...");
    Showwaitdialog(ending);
    // The communication thread is asked to shut down before the application exits.
    TCommunicationThread::ReqShutDown();
    CloseWaitdialog(ending);
    terminateApplication();
}

void TChooseCompetitionForm::terminateApplication() {
    // Ends the main loop when it runs; at start the start sequence ends as no event was chosen.
    QCoreApplication::exit(0);
}

}  // namespace plj::client
