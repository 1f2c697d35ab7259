/*
 * The client's main window holds the menus that open the other windows through the window
 * registry, a timing-data panel and a browser-connection symbol. It also filters keys for the
 * whole application, exports the event and ends the program. The window registers itself for the
 * start stage and, once all forms exist, follows event changes to keep the title current. Every
 * key press passes eventFilter, which gives each press once to handleApplicationKey. Export runs
 * on its own communication thread and exportFinished writes the file. closeEvent stores positions,
 * asks about the local server and ends the application.
 */
#include "client/mainwindow/TMainForm.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/mainwindow/TTimingPanel.h"
#include "client/platform/Clock.h"
#include "client/platform/Prompter.h"
#include "client/shell/AppInfo.h"
#include "client/shell/BrowserPages.h"
#include "client/shell/CsvExport.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IChooseCompetition.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/TLogger.h"
#include "client/shell/TPositionStoreAdapter.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace plj::client {

namespace {

// Registered during static initialisation, so the registry can create the main form in the AtStart
// stage that ClientStartup runs first.
const bool registered = WindowRegistry::registerFactory(
    {roles::MainForm, 0, [] { return std::make_unique<TMainForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

WindowRegistry& registry() {
    return WindowRegistry::instance();
}

// The discipline windows that exist (the first and the second instance).
QList<TPLJForm*> disciplineForms() {
    QList<TPLJForm*> result;
    for (TPLJForm* form : registry().forms()) {
        // Matched by name prefix, so every instance named after the discipline role is included,
        // not only the one the registry returns for the role.
        if (form->objectName().startsWith(roles::DisciplinForm.name())) {
            result.append(form);
        }
    }
    return result;
}

bool anyDisciplineFormShown() {
    for (TPLJForm* form : disciplineForms()) {
        if (form->isVisible()) {
            return true;
        }
    }
    return false;
}

TMainForm* mainForm() {
    return TMainForm::instance();
}

// Once all windows exist the main window follows the open event (after the event details,
// which subscribe when they are made).
const bool subscribed = StartupHooks::add(StartupHooks::Point::FormsCreated, [] {
    if (TMainForm* form = mainForm()) {
        CurrentCompetition::instance().addNofitication(form,
                                                       [form] { form->onCompetitionChange(); });
    }
    // Returning true lets the startup go on; without a main form nothing is subscribed.
    return true;
});

IChooseCompetition* chooser() {
    return registry().as<IChooseCompetition>(roles::ChooseCompetitionForm);
}

// The export's request and response: the file chosen, and the event's XML text.
struct TExportRequest : TCommRequest {
    QString fileName;
};

struct TExportResponse : TCommResponse {
    QString fileName;
    QString xml;
};

// The connection symbol: a small drawn globe.
QPixmap connectionSymbol() {
    // A 24×24 picture: a 20-pixel circle, a horizontal line through its middle at y 12, and a
    // narrow 8-pixel-wide ellipse inside it.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 110, 60), 2));
    painter.setBrush(QColor(150, 220, 170));
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    painter.drawLine(QPointF(2, 12), QPointF(22, 12));
    painter.drawEllipse(QRectF(8, 2, 8, 20));
    return pixmap;
}

}  // namespace

// The title starts with the starting suffix, which ClientStartup replaces once the instance server
// is running.
TMainForm::TMainForm(QWidget* parent)
    : TPLJForm(parent),
      menuBar_(new QMenuBar(this)),
      WebClientConnectionImage(new QLabel(this)),
      Panel1(new TTimingPanel(this)),
      ExportCommunicationThread(new TCommunicationThread(this)) {
    setObjectName(roles::MainForm.name());
    setWindowTitle(QString::fromLatin1(appinfo::kApplicationTitle) +
                   QString::fromLatin1(appinfo::kStartingSuffix));
    checkDirtyDataOnClose = false;

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    auto* background = new QLabel(
        QStringLiteral("Programm zur Modellierung und Auswertung von Sportveranstaltungen"), this);
    background->setObjectName(QStringLiteral("Image1"));
    background->setAlignment(Qt::AlignCenter);
    background->setStyleSheet(QStringLiteral("color: #6a7f95; font-size: 15px;"));
    layout->addWidget(background, 1);

    auto* bottom = new QHBoxLayout;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(new QLabel(QStringLiteral("Zeitmessungsdaten"), Panel1));
    // Clicking the panel opens the timing import window.
    static_cast<TTimingPanel*>(Panel1)->onClick = [this] { openWindow(roles::TimingImportForm); };
    // Hidden until SetNewTimingData shows it.
    Panel1->hide();
    bottom->addWidget(Panel1);
    bottom->addStretch();
    WebClientConnectionImage->setObjectName(QStringLiteral("WebClientConnectionImage"));
    WebClientConnectionImage->setPixmap(connectionSymbol());
    WebClientConnectionImage->setToolTip(QStringLiteral("Browser verbunden"));
    // Shown only while WebClientStatusChange reports a connection.
    WebClientConnectionImage->hide();
    bottom->addWidget(WebClientConnectionImage);
    layout->addLayout(bottom);

    buildMenu();

    ExportCommunicationThread->setObjectName(QStringLiteral("ExportCommunicationThread"));
    // Runs on the export thread: it echoes the chosen file name and fetches the open event's XML,
    // and writing the file is left to exportFinished.
    ExportCommunicationThread->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            auto* answer = new TExportResponse;
            response.reset(answer);
            answer->fileName = static_cast<const TExportRequest*>(request)->fileName;
            // Without a thread only the file name comes back and xml stays empty, which
            // exportFinished would write as an empty export.
            if (curThread == nullptr) {
                return;
            }
            const auto cms = plj::ws::GetCompetitionManagementPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(CMS), httprio);
            answer->xml = cms->exportCompetition(getCompetitionId(true), false).XmlStream;
        });
    ExportCommunicationThread->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { exportFinished(std::move(response), error, exceptionId, parameters); });

    // A fixed-size window without a maximise button.
    setFixedSize(640, 160);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Filtering at application level passes every key event of every window through eventFilter;
    // the destructor removes the filter again.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
}

void TMainForm::reloadData() {}

// Null when the registry has no main form or holds one of another type.
TMainForm* TMainForm::instance() {
    return qobject_cast<TMainForm*>(registry().form(roles::MainForm));
}

// Handed to the instance server by ClientStartup; it only shows the window.
void TMainForm::activateFromOutside() {
    show();
}

QAction* TMainForm::addEntry(QMenu* menu, const QString& name, const QString& caption,
                             const std::function<void()>& action) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    // Without an action the entry is left unconnected, and triggering it does nothing.
    if (action) {
        connect(entry, &QAction::triggered, this, action);
    }
    return entry;
}

// Role and hint are captured by value, so each entry opens its own window with its own hint.
QAction* TMainForm::addWindowEntry(QMenu* menu, const QString& name, const QString& caption,
                                   WindowRole role, const QString& hint) {
    return addEntry(menu, name, caption, [this, role, hint] { openWindow(role, hint); });
}

QAction* TMainForm::addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// Actions are searched before menus, and a menu is returned as its menuAction, so a whole submenu
// can be hidden or disabled by name; the first match wins and nullptr means no match.
QAction* TMainForm::menuEntry(const QString& name) const {
    for (QAction* action : menuBar_->findChildren<QAction*>()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    for (QMenu* menu : menuBar_->findChildren<QMenu*>()) {
        if (menu->objectName() == name) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

// Names with no entry are skipped without notice.
void TMainForm::setHidden(const QStringList& names, bool hidden) {
    for (const QString& name : names) {
        if (QAction* entry = menuEntry(name)) {
            entry->setVisible(!hidden);
        }
    }
}

// Every entry gets an object name so menuEntry, setHidden and setExportEnabled can find it; names
// should stay unique across all menus because menuEntry returns the first match.
void TMainForm::buildMenu() {
    QMenu* competition = menuBar_->addMenu(QStringLiteral("Veranstaltung"));
    competition->setObjectName(QStringLiteral("Veranstaltung1"));
    addWindowEntry(competition, QStringLiteral("Disziplinen1"),
                   QStringLiteral("Disziplinen%lcMenuDots%"), roles::DisciplinForm,
                   QStringLiteral("DISCIPLINEWND"));
    addWindowEntry(competition, QStringLiteral("Wettkampfanlagen1"),
                   QStringLiteral("Wettkampfanlagen%lcMenuDots%"), roles::DisciplinePlaceForm,
                   QStringLiteral("DISCPLACEWND"));
    addWindowEntry(competition, QStringLiteral("Altersklassen1"),
                   QStringLiteral("%lcAgeClass_pl%%lcMenuDots%"), roles::AgeClassForm);
    addWindowEntry(competition, QStringLiteral("Veranstaltungsdetails1"),
                   QStringLiteral("Veranstaltungsdetails%lcMenuDots%"), roles::CompetitionForm);
    addEntry(competition, QStringLiteral("Veranstaltungexportieren1"),
             QStringLiteral("Veranstaltung exportieren%lcMenuDots%"),
             [this] { exportCompetition(); });
    addEntry(competition, QStringLiteral("AlsVorlageexportieren1"),
             QStringLiteral("Als Vorlage exportieren%lcMenuDots%"), {});
    addSeparator(competition, QStringLiteral("N2"));
    addEntry(competition, QStringLiteral("Veranstaltungwechseln1"),
             QStringLiteral("Veranstaltung wechseln%lcMenuDots%"), [this] { changeCompetition(); });
    addSeparator(competition, QStringLiteral("N1"));
    addEntry(competition, QStringLiteral("ClientBeenden1"), QStringLiteral("Client Beenden"),
             [this] { close(); });
    addEntry(competition, QStringLiteral("LokalenServerundProgrammbeenden1"),
             QStringLiteral("Lokalen Server und Programm beenden"),
             [this] { stopServerAndQuit(); });
    // Applied again each time the menu opens, so these entries are hidden whatever changed their
    // visibility in between.
    connect(competition, &QMenu::aboutToShow, this, [this] {
        setHidden({QStringLiteral("Altersklassen1"), QStringLiteral("AlsVorlageexportieren1"),
                   QStringLiteral("N2")},
                  true);
    });

    QMenu* participants = menuBar_->addMenu(QStringLiteral("&%lcMainMenuParticipants%"));
    participants->setObjectName(QStringLiteral("Teilnehmer1"));
    addWindowEntry(participants, QStringLiteral("Teilnehmer2"),
                   QStringLiteral("&%lcAth_pl%%lcMenuDots% (Strg + T)"), roles::AthleteForm);
    addWindowEntry(participants, QStringLiteral("Mannschaften1"),
                   QStringLiteral("&%lcTeam_pl%%lcMenuDots%"), roles::TeamForm);
    addWindowEntry(participants, QStringLiteral("Schulen1"),
                   QStringLiteral("%lcClub_pl%%lcMenuDots%"), roles::ClubForm);
    addWindowEntry(participants, QStringLiteral("Riegen1"), QStringLiteral("Riegen%lcMenuDots%"),
                   roles::SquadForm);
    addSeparator(participants, QStringLiteral("N7"));
    addEntry(participants, QStringLiteral("ImportierenausPortal1"),
             QStringLiteral("Importieren aus Portal (Browser)"),
             [this] { showInBrowser(this, QStringLiteral("participants/import"), true); });
    // Each opening hides the squad entry here and shows the portal import and its separator.
    connect(participants, &QMenu::aboutToShow, this, [this] {
        setHidden({QStringLiteral("Riegen1")}, true);
        setHidden({QStringLiteral("ImportierenausPortal1"), QStringLiteral("N7")}, false);
    });

    QMenu* lists = menuBar_->addMenu(QStringLiteral("&%lcMainMenuCompLists%"));
    lists->setObjectName(QStringLiteral("Wettkmpfe1"));
    addWindowEntry(lists, QStringLiteral("RiegeneinteilunglcMenuDots1"),
                   QStringLiteral("Riegeneinteilung%lcMenuDots%"), roles::SquadForm,
                   QStringLiteral("SQUADWND"));
    addWindowEntry(lists, QStringLiteral("ZeitplanlcMenuDots1"),
                   QStringLiteral("Zeitplan%lcMenuDots%"), roles::ScheduleForm,
                   QStringLiteral("SCHEDULEWND"));
    addWindowEntry(lists, QStringLiteral("WettkampflistenlcMenuDotsStrgW1"),
                   QStringLiteral("Wettkampflisten%lcMenuDots% (Strg + W)"),
                   roles::DisciplinListForm, QStringLiteral("DISCLISTWND"));
    addWindowEntry(lists, QStringLiteral("Einteilung1"),
                   QStringLiteral("Leistungserfassung%lcMenuDots%"), roles::ResultDialog,
                   QStringLiteral("RESULTWND"));
    // On each opening the result-entry item is hidden here and the squad assignment shown; the
    // same ResultDialog role stays reachable from the results menu.
    connect(lists, &QMenu::aboutToShow, this, [this] {
        setHidden({QStringLiteral("Einteilung1")}, true);
        setHidden({QStringLiteral("RiegeneinteilunglcMenuDots1")}, false);
    });

    QMenu* results = menuBar_->addMenu(QStringLiteral("Ergebnisse und Urkunden"));
    results->setObjectName(QStringLiteral("Einstellungen1"));
    addWindowEntry(results, QStringLiteral("LeistungserfassunglcMenuDotsStrgL1"),
                   QStringLiteral("Leistungserfassung%lcMenuDots% (Strg + L)"), roles::ResultDialog,
                   QStringLiteral("RESULTWND"));
    addSeparator(results, QStringLiteral("N6"));
    addEntry(results, QStringLiteral("Urkundendrucken1"),
             QStringLiteral("Urkunden drucken%lcMenuDots%"),
             [this] { showInBrowser(this, QStringLiteral("certificates"), true); });
    addEntry(results, QStringLiteral("Ergebnisseexportieren1"),
             QStringLiteral("Ergebnisse hochladen%lcMenuDots%"),
             [this] { showInBrowser(this, QStringLiteral("resultsupload"), true); });
    addSeparator(results, QStringLiteral("N9"));
    addWindowEntry(results, QStringLiteral("UrkundenErgebnisse1"),
                   QStringLiteral("%lcMenuCertResults%%lcMenuDots% (Strg + U)"), roles::CertForm,
                   QStringLiteral("CERTWND"));
    addWindowEntry(results, QStringLiteral("Auswertung1"), QStringLiteral("Auswertung%lcMenuDots%"),
                   roles::AnalyseForm);
    addWindowEntry(results, QStringLiteral("Ergebnisaenderungen1"),
                   QStringLiteral("Ergebnisänderungen%lcMenuDots%"), roles::ResultChangesForm);
    // Forces these entries and both separators visible on each opening.
    connect(results, &QMenu::aboutToShow, this, [this] {
        setHidden({QStringLiteral("LeistungserfassunglcMenuDotsStrgL1"),
                   QStringLiteral("Urkundendrucken1"), QStringLiteral("Ergebnisseexportieren1"),
                   QStringLiteral("N6"), QStringLiteral("N9")},
                  false);
    });

    // Cup series are shown; the interfaces exist in this edition but stay hidden.
    QMenu* cups = menuBar_->addMenu(QStringLiteral("Cup-Wertung"));
    cups->setObjectName(QStringLiteral("CupWertung1"));
    addWindowEntry(cups, QStringLiteral("Cups1"), QStringLiteral("Cups%lcMenuDots%"),
                   roles::CupsForm);
    addWindowEntry(cups, QStringLiteral("CupAltersklassen1"),
                   QStringLiteral("%lcAgeClass_pl% zuordnen%lcMenuDots%"),
                   roles::CupAgeClassAssignForm);
    addWindowEntry(cups, QStringLiteral("CupMannschaften1"),
                   QStringLiteral("Cup-%lcTeam_pl% zuordnen%lcMenuDots%"),
                   roles::CupTeamAssignForm);
    addWindowEntry(cups, QStringLiteral("CupTeilnehmer1"),
                   QStringLiteral("Cup-%lcAth_pl% zuordnen%lcMenuDots%"),
                   roles::CupAthleteAssignForm);
    addWindowEntry(cups, QStringLiteral("CupErgebnismodellierung1"),
                   QStringLiteral("Cup-Ergebnismodellierung%lcMenuDots%"),
                   roles::CupResultModelForm);

    QMenu* interfaces = menuBar_->addMenu(QStringLiteral("Schnittstellen"));
    interfaces->setObjectName(QStringLiteral("Plu1"));
    addWindowEntry(interfaces, QStringLiteral("Portal1"), QStringLiteral("Portal%lcMenuDots%"),
                   roles::PortalisForm);
    addWindowEntry(interfaces, QStringLiteral("Zeitmessung1"),
                   QStringLiteral("Zeitmessung%lcMenuDots%"), roles::TimingSettingsForm);
    addWindowEntry(interfaces, QStringLiteral("CsvImport1"),
                   QStringLiteral("csv-Meldeimport%lcMenuDots%"), roles::CsvImportForm);
    // Hiding the menu's action takes the whole menu off the bar; its entries still exist and
    // menuEntry still finds them by name.
    interfaces->menuAction()->setVisible(false);

    QMenu* extras = menuBar_->addMenu(QStringLiteral("Extras"));
    extras->setObjectName(QStringLiteral("Extras1"));
    addWindowEntry(extras, QStringLiteral("BarcodeEinstellungen1"),
                   QStringLiteral("Barcode-Einstellungen%lcMenuDots%"), roles::BarcodeSettingsForm);
    // A submenu inside Extras; the Info entry after it is added to Extras again, below the
    // submenu.
    QMenu* help = extras->addMenu(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    addWindowEntry(help, QStringLiteral("GenerellesVorgehen1"),
                   QStringLiteral("Generelles Vorgehen%lcMenuDots%"), roles::HelpStepsForm);
    addEntry(help, QStringLiteral("AlleHinweisewiederaktivieren1"),
             QStringLiteral("Alle Hinweise wieder aktivieren"), [this] { resetHints(); });
    addWindowEntry(extras, QStringLiteral("Info1"), QStringLiteral("Info"), roles::InfoForm);
}

// Always reports the key as handled, even when openWindow only logs that the window is not
// available.
bool TMainForm::openShortcutWindow(WindowRole role) {
    openWindow(role);
    return true;
}

void TMainForm::openWindow(WindowRole role, const QString& hint) {
    // The discipline windows choose among themselves which of the two opens.
    auto* disciplines =
        role == roles::DisciplinForm ? registry().as<IDisciplinForm>(role) : nullptr;
    // For disciplines the interface picks which instance opens; every other role uses the
    // registry's show, and its failure returns before the hint.
    if (disciplines != nullptr) {
        disciplines->ShowDisciplinForm(nullptr, 0, 0);
    } else if (!registry().show(role)) {
        PLJ_LOGGER().log(ll_warning, QStringLiteral("Window not available: ") + role.name());
        return;
    }
    // The hint follows the opened window after kHintDelayMs.
    if (!hint.isEmpty()) {
        ShowHintDelayed(hint, kHintDelayMs);
    }
}

void TMainForm::changeCompetition() {
    // A true result from checkAllDirtyData stops the change before the chooser is asked.
    if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
        if (store->checkAllDirtyData()) {
            return;
        }
    }
    if (IChooseCompetition* choose = chooser()) {
        choose->setCompetition(true);
    }
}

void TMainForm::stopServerAndQuit() {
    if (!prompter().askYesNo(this, QStringLiteral("Server herunterfahren"),
                             QStringLiteral("Durch das Beenden des Servers werden auch alle über "
                                            "das Netzwerk verbundenen Teilnehmer getrennt.") +
                                 QStringLiteral("\r\n") +
                                 QStringLiteral("Server und Programm beenden?"))) {
        return;
    }
    // The chooser stops the local server; serverStopped_ then keeps closeEvent from asking about
    // the server again.
    if (IChooseCompetition* choose = chooser()) {
        choose->stopLocalServerAndClearDefault();
    }
    serverStopped_ = true;
    close();
}

void TMainForm::resetHints() {
    if (!prompter().askYesNo(this, QStringLiteral("Hinweise zurücksetzen"),
                             QStringLiteral("Wollen Sie alle Hinweise über Programmfunktionen, die "
                                            "auf diesem Computer bisher deaktiviert wurden "
                                            "wiederherstellen?"))) {
        return;
    }
    ResetHintSystem();
    ShowHint(QStringLiteral("HINTSACTIVATED"));
}

void TMainForm::onCompetitionChange() {
    const QString title = QString::fromLatin1(appinfo::kApplicationTitle);
    const QString name = getCompetitionName();
    // Id 0 means no event is open and both titles are the plain title. Otherwise the two differ in
    // order: for an event named "Sportfest" the window reads "Sportfest - " plus the title, the
    // application title is the title plus " - Sportfest".
    if (CurrentCompetition::instance().id() == 0) {
        setWindowTitle(title);
        appinfo::setApplicationTitle(title);
    } else {
        setWindowTitle(name + QStringLiteral(" - ") + title);
        appinfo::setApplicationTitle(title + QStringLiteral(" - ") + name);
    }
}

void TMainForm::RefreshButton(bool skipTemplates) {
    const qint64 now = clock().nowMs();
    // Each accepted call at time t sets the limit to t + kRefreshGuardMs; any call before that
    // limit returns at once, so a held-down F5 refreshes only once per interval.
    if (now < nextRefreshAllowed_) {
        return;
    }
    nextRefreshAllowed_ = now + kRefreshGuardMs;
    WindowRegistry& windows = registry();

    windows.reloadIfVisible(roles::TeamMemberWarningForm);
    const WindowRole choose = roles::ChooseCompetitionForm;
    const bool chooseShown = windows.isShown(choose);
    // While the chooser is shown only the team-member warnings, the chooser's list and the event
    // details are refreshed; everything else is skipped.
    if (chooseShown) {
        if (IChooseCompetition* chooseForm = chooser()) {
            chooseForm->selectNewComp(0, false);
        }
    }
    windows.reloadIfVisible(roles::CompetitionForm);
    if (chooseShown) {
        return;
    }

    // Reloads the window when shown, or also hidden when evenHidden (a shown window that
    // lists from it depends on its data).
    const auto reload = [&windows](WindowRole role, bool evenHidden) {
        TPLJForm* form = windows.form(role);
        if (form != nullptr && (evenHidden || form->isVisible())) {
            form->reloadFormData(true);
        }
    };
    // A shown result finder needs age classes, athletes and discipline data, so those reload even
    // when their windows are hidden.
    const bool finderShown = windows.isShown(roles::AthleteResultFinderForm);
    const bool disciplineShown = anyDisciplineFormShown();
    // Global parameters reload only while no discipline window is visible.
    if (!disciplineShown) {
        windows.reloadIfVisible(roles::GlobalParameterForm);
    }
    windows.reloadIfVisible(roles::ClubForm);
    reload(roles::AgeClassForm, finderShown);
    windows.reloadIfVisible(roles::TeamForm);
    reload(roles::AthleteForm, finderShown);
    // All discipline instances reload, hidden ones too, as soon as any of them or the finder is
    // shown.
    if (disciplineShown || finderShown) {
        for (TPLJForm* form : disciplineForms()) {
            form->reloadFormData(true);
        }
    }
    // The evaluation templates come with every load of a discipline window's evaluation
    // editor, so the reload above has fetched them already; skipTemplates asks for nothing
    // more.
    Q_UNUSED(skipTemplates);
    windows.reloadIfVisible(roles::DisciplinListForm);
    // Results reload even when hidden if the bib-order or the tally-sheet window is shown.
    reload(roles::ResultDialog,
           windows.isShown(roles::AquireBibOrderForm) || windows.isShown(roles::TallySheetForm));
    windows.reloadIfVisible(roles::AnalyseForm);
    windows.reloadIfVisible(roles::CertForm);
    // The squad-creation window reloads only when the squad window did not (reloadIfVisible
    // returned false).
    if (!windows.reloadIfVisible(roles::SquadForm)) {
        windows.reloadIfVisible(roles::SquadCreateForm);
    }
    for (const WindowRole& later :
         {roles::TimingImportForm, roles::CupsForm, roles::CupAgeClassAssignForm,
          roles::CupTeamAssignForm, roles::CupAthleteAssignForm, roles::CupResultModelForm,
          roles::CupCertForm, roles::CustomCupColForm, roles::LoadDiscTemplateForm,
          roles::BarcodeSettingsForm, roles::DisciplinePlaceForm, roles::ScheduleForm,
          roles::ResultCheckForm, roles::SpecialResultMappingForm}) {
        windows.reloadIfVisible(later);
    }
}

void TMainForm::ReloadAll() {
    // Unloads each listed window and every discipline instance whether shown or not, in the order
    // given.
    WindowRegistry& windows = registry();
    for (const WindowRole& name :
         {roles::GlobalParameterForm, roles::AgeClassForm, roles::TeamForm,
          roles::DisciplinePlaceForm, roles::ScheduleForm, roles::AthleteForm}) {
        windows.unload(name);
    }
    for (TPLJForm* form : disciplineForms()) {
        form->unload();
    }
    for (const WindowRole& name :
         {roles::DisciplinListForm, roles::ResultDialog, roles::AnalyseForm, roles::CertForm,
          roles::SquadForm, roles::CupsForm, roles::ClubForm, roles::AquireBibOrderForm,
          roles::AthleteResultFinderForm, roles::SpecialResultMappingForm}) {
        windows.unload(name);
    }
}

void TMainForm::SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler) {
    // Appended in order; for an owner with two subscriptions only the first is ever consulted by
    // SendKeyCommand.
    subscriptions_.append({ownerForm, std::move(handler)});
}

bool TMainForm::SendKeyCommand(int key) {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr) {
        return false;
    }
    // Only the first subscription whose owner is the active window runs, and its answer is the
    // result; no match means the key is not handled.
    for (const KeySubscription& subscription : subscriptions_) {
        if (subscription.owner == active && subscription.handler) {
            return subscription.handler(key);
        }
    }
    return false;
}

void TMainForm::SetNewTimingData() {
    // Marks the panel with a highlight colour and shows it; ResetSetTimingData later sets the
    // background back to white but leaves the panel shown.
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, QColor(144, 192, 255));
    Panel1->setPalette(palette);
    Panel1->show();
    registry().reloadIfVisible(roles::TimingImportForm, false);
}

void TMainForm::ResetSetTimingData() {
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(palette);
}

void TMainForm::WebClientStatusChange(bool connected) {
    WebClientConnectionImage->setVisible(connected);
}

QString TMainForm::exportFileName(const QString& competitionName) {
    return makeSafeFileName(competitionName) + QStringLiteral(".pjc");
}

void TMainForm::setExportEnabled(bool enabled) {
    // Both export entries are switched together, so no second export can start while one is under
    // way.
    for (const QString& name :
         {QStringLiteral("Veranstaltungexportieren1"), QStringLiteral("AlsVorlageexportieren1")}) {
        if (QAction* entry = menuEntry(name)) {
            entry->setEnabled(enabled);
        }
    }
}

// Asks for the target file first, with an overwrite check, then queues the export and keeps the
// entries disabled until exportFinished runs.
void TMainForm::exportCompetition() {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Veranstaltung exportieren");
    request.fileName = exportFileName(getCompetitionName());
    request.filter = QStringLiteral("Pellora Zevave Veranstaltung (*.pjc)");
    request.defaultSuffix = QStringLiteral("pjc");
    request.confirmOverwrite = true;
    const std::optional<QString> file = prompter().saveFile(this, request);
    // A cancelled file dialog leaves everything as it was.
    if (!file) {
        return;
    }
    setExportEnabled(false);
    Showwaitdialog(QStringLiteral("Exportiere Veranstaltung"));
    auto exportRequest = std::make_unique<TExportRequest>();
    exportRequest->fileName = *file;
    // A zero return means no request was queued, so the wait dialog is closed and the entries
    // enabled again here instead of in exportFinished.
    if (ExportCommunicationThread->AddRequest(std::move(exportRequest), tm_None) == 0) {
        CloseWaitdialog(QStringLiteral("Exportiere Veranstaltung"));
        setExportEnabled(true);
    }
}

void TMainForm::exportFinished(std::unique_ptr<TCommResponse> response, const QString& error,
                               int exceptionId, const QStringList& parameters) {
    const QString caption = QStringLiteral("Veranstaltung exportieren");
    // The wait dialog closes and the entries come back first, whatever the outcome.
    CloseWaitdialog(QStringLiteral("Exportiere Veranstaltung"));
    setExportEnabled(true);
    const auto* answer = dynamic_cast<const TExportResponse*>(response.get());
    // A response of another type without an error text is reported as a communication error.
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters,
                     error.isEmpty() ? QStringLiteral("Kommunikationsfehler") : error, caption,
                     this);
        return;
    }
    // Written aside and renamed into place: a failure never leaves a cut-off file behind.
    QSaveFile file(answer->fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        AddException(0, {},
                     QStringLiteral("Exportdatei konnte nicht geöffnet werden (") +
                         file.errorString() + QStringLiteral(")"),
                     caption, this);
        return;
    }
    // The UTF-8 byte order mark goes ahead of the XML text.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += answer->xml.toUtf8();
    // A short write and a failed commit are treated alike: the reason is read before cancelWriting
    // discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        AddException(0, {},
                     QStringLiteral("Exportdatei konnte nicht geschrieben werden (") + reason +
                         QStringLiteral(")"),
                     caption, this);
        return;
    }
    prompter().showMessage(this, caption, QStringLiteral("Veranstaltung exportiert."));
}

// Walks from the focus widget up through its parents as far as its window; the first marker or
// editing view found keeps Esc for the control.
bool TMainForm::escapeHandledByControl(QWidget* focus) const {
    for (QWidget* widget = focus; widget != nullptr; widget = widget->parentWidget()) {
        // A window whose panel takes Esc itself (the schedule window's edit panel) marks it.
        if (widget->property("handlesEscape").toBool()) {
            return true;
        }
        // An item view that edits in place: a list view with editable captions, a grid, a
        // key/value editor, or the editor of a cell that is being edited.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            // The focus lies inside the view's viewport without being the view itself, i.e. an
            // open cell editor.
            const bool editorOfView = focus != widget && view->viewport()->isAncestorOf(focus);
            if (view->editTriggers() != QAbstractItemView::NoEditTriggers || editorOfView) {
                return true;
            }
        }
        // Stops at the window, so settings of the parent window do not count.
        if (widget->isWindow()) {
            break;
        }
    }
    return false;
}

// True means the key was used here and the filter swallows it; false lets it go on to its widget.
bool TMainForm::handleApplicationKey(QKeyEvent* event) {
    const int key = event->key();
    WindowRegistry& windows = registry();
    // While the setup wizard is shown no key is handled here.
    if (windows.isShown(roles::CompSetupWizardForm)) {
        return false;
    }
    if (key == Qt::Key_F5) {
        RefreshButton(false);
        return true;
    }
    if (key == Qt::Key_F7) {
        // F7 finds the result window's action by its exact caption, so renaming that action
        // unbinds the key.
        if (TPLJForm* results = windows.form(roles::ResultDialog);
            results && results->isVisible()) {
            for (QAction* action : results->findChildren<QAction*>()) {
                if (action->text() == QStringLiteral("Zonenstrichliste (F7)")) {
                    action->trigger();
                    return true;
                }
            }
        }
        return false;
    }
    // Esc closes the active window unless a pop-up had it, the main window itself is active, or a
    // focused control uses Esc; std::exchange also clears the pop-up flag, so it covers one Esc
    // only.
    if (key == Qt::Key_Escape) {
        QWidget* active = QApplication::activeWindow();
        // An open menu, list or calendar pop-up closes itself on Esc, and only that.
        if (std::exchange(escapeForPopup_, false) || active == nullptr || active == this ||
            QApplication::activePopupWidget() != nullptr) {
            return false;
        }
        if (escapeHandledByControl(QApplication::focusWidget())) {
            return false;
        }
        active->close();
        return true;
    }
    // Everything below needs Ctrl; other plain keys go on to their widget.
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        return false;
    }
    switch (key) {
        case Qt::Key_T:
            return openShortcutWindow(roles::AthleteForm);
        case Qt::Key_M:
            // Ctrl+M brings the main window back up.
            show();
            return true;
        case Qt::Key_W:
            return openShortcutWindow(roles::DisciplinListForm);
        case Qt::Key_L:
            return openShortcutWindow(roles::ResultDialog);
        case Qt::Key_U:
            return openShortcutWindow(roles::CertForm);
        case Qt::Key_B:
            return openShortcutWindow(roles::BarcodeInputForm);
        // A modifier pressed on its own is not a command and is not sent to subscribers.
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        default:
            // Any other Ctrl key goes to the active window's subscriber.
            return SendKeyCommand(key);
    }
}

// Because the filter sits on the application, one key press comes back here for each parent it
// propagates to. The last event and widget are kept so handleApplicationKey sees each press once.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A pop-up (a combo list) may close itself already when Esc is announced, before the key
    // press comes: that press still belongs to the pop-up.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        QApplication::activePopupWidget() != nullptr) {
        // Read and cleared by the next Esc in handleApplicationKey.
        escapeForPopup_ = true;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The same key event on its way up to a parent of the widget that had it.
        if (event == lastPassedEvent_ && lastPassedTo_ != nullptr && widget != lastPassedTo_ &&
            widget->isAncestorOf(lastPassedTo_)) {
            // Following the press upward: the parent becomes the reference, so the next step up is
            // recognised too.
            lastPassedTo_ = widget;
            return false;
        }
        if (handleApplicationKey(static_cast<QKeyEvent*>(event))) {
            // Handled: both are forgotten, so a later event at the same address is not taken for a
            // propagation.
            lastPassedEvent_ = nullptr;
            lastPassedTo_ = nullptr;
            return true;
        }
        // Not handled: remembered, so the same press on its way to the parents is let through
        // untouched.
        lastPassedEvent_ = event;
        lastPassedTo_ = widget;
    }
    return TPLJForm::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The base class decides first; only an accepted close goes on.
    TPLJForm::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    // Positions are stored before any question, so they are kept even when the user then cancels.
    if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
        store->storeAllWindows();
    }
    // After stopServerAndQuit the server question and the closing question are both skipped.
    if (!serverStopped_) {
        const QString caption = QStringLiteral("Wettkampfprogramm beenden");
        IChooseCompetition* choose = chooser();
        if (choose != nullptr && choose->isLocalServer()) {
            const Prompter::Answer answer = prompter().askYesNoCancel(
                this, caption,
                QStringLiteral("Es scheint, dass der Veranstaltungsserver auf diesem PC läuft. "
                               "Soll versucht werden diesen ebenfalls zu beenden? Dabei werden "
                               "ggf. verbundene Teilnehmer getrennt."));
            // Cancel keeps the client open; No ends the client and leaves the local server
            // running.
            if (answer == Prompter::Answer::Cancel) {
                event->ignore();
                return;
            }
            if (answer == Prompter::Answer::Yes) {
                choose->stopLocalServerAndClearDefault();
            }
        } else if (!prompter().askYesNo(this, caption,
                                        QStringLiteral("Möchten Sie den Client beenden?"))) {
            // With no local server only ending the client is asked.
            event->ignore();
            return;
        }
    }
    const QString ending = QStringLiteral("Applikation wird beendet...");
    Showwaitdialog(ending);
    // Other windows close and the communication threads are asked to shut down while the wait
    // dialog shows.
    if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
        store->closeAllNonMainWindows();
    }
    TCommunicationThread::ReqShutDown();
    CloseWaitdialog(ending);
    endApplication();
}

void TMainForm::endApplication() {
    // The exit is queued on the event loop instead of called here, so closeEvent returns before
    // the loop ends.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace plj::client
