/*
 * Shows the single disciplines of the current event for one athlete, narrowed by an age-class
 * filter, and opens result entry at the row the user picks. An athlete comes in through
 * LoadAthlete: from the athlete window, from reload or from a scanned barcode. Every load asks the
 * communication thread for the event's age classes and disciplines, and finished then refills the
 * filter and the list and shows the window through showAthlete. Scanned texts reach the finder
 * from the program-wide barcode callback chain through a mutex-guarded global pointer and are
 * posted to DeferredBarcode, which hands them on to decodeBarcode. pending_ counts requests in
 * flight for isBusy.
 */
#include "client/checks/TAthleteResultFinderForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMutex>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

#include "client/backend/TCommunicationThread.h"
#include "client/checks/CheckListModel.h"
#include "client/checks/FinderCommands.h"
#include "client/participants/IAthleteForm.h"
#include "client/platform/Prompter.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/DeferredBarcode.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/Language.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Runs registerFactory during static initialisation so the registry can create the finder at
// start.
const bool registered =
    WindowRegistry::registerFactory({roles::AthleteResultFinderForm, 100,
                                     [] { return std::make_unique<TAthleteResultFinderForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

// kLoadCaption goes through replaceLanguageString before it is shown; kResolveCaption has no
// placeholder and is passed as it is.
const QString kCaption = QStringLiteral("%lcAth% in Disziplin finden...");
const QString kLoadCaption = QStringLiteral("%lcAth% laden");
const QString kResolveCaption = QStringLiteral("Barcode auflösen");
// These are compared with the exception id in finished. kNoBlankHolder on a blank-barcode lookup
// leads to creating a new athlete, and kAthleteMissing on an athlete-barcode lookup leads to the
// not-found message.
constexpr int kNoBlankHolder = 10;  // no athlete holds the blank barcode
constexpr int kAthleteMissing = 240;

// The scanner chain lives as long as the program and calls from the scanner's thread, so it
// reaches the finder only through this guarded pointer.
QMutex gFinderMutex;
// The constructor sets it, and a destructor clears it only while it still points at that instance,
// so destroying an older finder cannot unhook a newer one.
TAthleteResultFinderForm* gFinder = nullptr;

void registerAthleteBarcodes() {
    // call_once adds the callback a single time however many finders are constructed; while no
    // finder exists the callback returns false.
    static std::once_flag once;
    std::call_once(once, [] {
        barcodeCallbacks().AddBarcodeCallback([](const QString& text) {
            // The lock is held across acceptsBarcode, so the destructor cannot clear gFinder in
            // the middle of the call.
            QMutexLocker lock(&gFinderMutex);
            return gFinder != nullptr && gFinder->acceptsBarcode(text);
        });
    });
}

// Callers check the result for null before use.
IAthleteForm* athleteWindow() {
    return WindowRegistry::instance().as<IAthleteForm>(roles::AthleteForm);
}

}  // namespace

TAthleteResultFinderForm::TAthleteResultFinderForm(QWidget* parent)
    : TPLJForm(parent),
      label_(new QLabel(this)),
      filter_(new QComboBox(this)),
      list_(new QTreeView(this)),
      model_(new CheckListModel(FinderDisciplines::captions(), this)),
      comm_(new TCommunicationThread(this)),
      barcode_(new DeferredBarcode([this](const QString& text) { decodeBarcode(text); }, this)) {
    setObjectName(roles::AthleteResultFinderForm.name());
    setWindowTitle(kCaption);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    label_->setObjectName(QStringLiteral("AthleteLabel"));
    filter_->setObjectName(QStringLiteral("AgeClassFilter"));
    // Item data 0 marks "Kein Filter"; ageClassFilter returns this data, and ageClassOf also
    // yields 0 for an athlete without an age class.
    filter_->addItem(QStringLiteral("Kein Filter"), 0);
    list_->setObjectName(QStringLiteral("DisciplineList"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter open the current row on Return or Enter.
    list_->installEventFilter(this);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this));
    filterRow->addWidget(filter_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(filterRow);
    layout->addWidget(list_, 1);
    resize(360, 420);

    // Every index change rebuilds the list; setAgeClasses blocks this signal while it refills the
    // box.
    connect(filter_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(list_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });

    comm_->setObjectName(QStringLiteral("CommunicationThread1"));
    // runFinderCommand carries out each TFinderRequest, and each answer comes back through
    // finished; the trailing quint32 is ignored.
    comm_->setCommandCallback(runFinderCommand);
    comm_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters, quint32) {
        finished(std::move(response), error, exceptionId, parameters);
    });
    SubscribeForKeyCommand(this, [this](int key) { return handleKeyCommand(key); });
    {
        // Publish the instance before the callback is registered, so the first scan can already
        // find it.
        QMutexLocker lock(&gFinderMutex);
        gFinder = this;
    }
    registerAthleteBarcodes();
}

TAthleteResultFinderForm::~TAthleteResultFinderForm() {
    QMutexLocker lock(&gFinderMutex);
    if (gFinder == this)
        gFinder = nullptr;
}

int TAthleteResultFinderForm::ageClassOf(const ws::AthleteType& athlete) {
    return athlete.Team && athlete.Team->AgeClass ? athlete.Team->AgeClass->AgeClassID : 0;
}

int TAthleteResultFinderForm::ageClassFilter() const {
    return filter_->currentData().toInt();
}

// Only the athlete and the wanted age class are stored here; the filter and the list change when
// the Choices answer arrives. The label reads given name, surname and team, e.g. "Ida Roth (4a)";
// without a name it is just " (4a)".
void TAthleteResultFinderForm::LoadAthlete(const ws::AthleteType& athlete, int ageClassId) {
    athlete_ = athlete;
    athleteId_ = athlete.AthleteID;
    wantedAgeClass_ = ageClassId;
    QString text = athlete.Name ? athlete.Name->givenName + QLatin1Char(' ') + athlete.Name->surName
                                : QString();
    if (athlete.Team)
        text += QStringLiteral(" (%1)").arg(athlete.Team->Name);
    label_->setText(text);
    // The event's age classes and disciplines may have changed since the last athlete.
    request(int(TFinderRequest::Kind::Choices), 0);
}

void TAthleteResultFinderForm::showAthlete() {
    // The wanted class is selected only when it is nonzero and present in the refilled box. E.g.
    // wanted class 7 in an event with classes 3 and 5 leaves the filter at index 0, "Kein Filter".
    const int at = filter_->findData(wantedAgeClass_);
    filter_->setCurrentIndex(wantedAgeClass_ != 0 && at >= 0 ? at : 0);
    // Called explicitly because setCurrentIndex emits no change signal when the index stays the
    // same.
    applyFilter();
    // Only an athlete window that is already visible is told to select this athlete.
    if (QWidget* athletes = WindowRegistry::instance().form(roles::AthleteForm);
        athletes != nullptr && athletes->isVisible()) {
        if (IAthleteForm* form = athleteWindow())
            form->selectAthlete(athleteId_);
    }
    show();
    list_->setFocus();
    // Preselects the first row when nothing is current, so Enter opens it at once.
    if (model_->rowCount() > 0 && !list_->currentIndex().isValid())
        list_->setCurrentIndex(model_->index(0, 0));
}

void TAthleteResultFinderForm::AthleteRemoved(int athleteId) {
    // An id of 0 never matches, since athleteId_ 0 means no athlete is loaded.
    if (athleteId != 0 && athleteId == athleteId_)
        hide();
}

// Fetches the athlete again from the athlete window's cache and keeps the current filter choice as
// the wanted class. It does nothing while the window is hidden or empty, or when the cache no
// longer has the athlete.
void TAthleteResultFinderForm::reload() {
    if (!isVisible() || athleteId_ == 0)
        return;
    if (IAthleteForm* form = athleteWindow()) {
        if (std::unique_ptr<ws::AthleteType> again = form->getCachedAthleteByID(athleteId_))
            LoadAthlete(*again, ageClassFilter());
    }
}

void TAthleteResultFinderForm::reloadData() {
    reload();
}

void TAthleteResultFinderForm::unload() {
    hide();
    athlete_.reset();
    athleteId_ = 0;
    label_->clear();
    // An empty answer leaves only "Kein Filter" in the box and an empty list.
    setAgeClasses({});
    setDisciplines({});
}

void TAthleteResultFinderForm::setAgeClasses(const ws::getAgeClassesResponse& ageClasses) {
    // The choice is read before clearing and restored by its data. findData gives -1 for a class
    // that is gone, and max turns that into 0, "Kein Filter".
    const int chosen = ageClassFilter();
    // Keeps clear and addItem from running applyFilter on a half-filled box; setDisciplines or
    // showAthlete apply the filter afterwards.
    const QSignalBlocker quiet(filter_);
    filter_->clear();
    filter_->addItem(QStringLiteral("Kein Filter"), 0);
    for (const ws::AgeClassType& a : ageClasses)
        filter_->addItem(a.Name, a.AgeClassID);
    filter_->setCurrentIndex(std::max(0, filter_->findData(chosen)));
}

void TAthleteResultFinderForm::setDisciplines(const ws::getDisciplinesResponse& disciplines) {
    disciplines_ = FinderDisciplines::singles(disciplines);
    applyFilter();
}

void TAthleteResultFinderForm::applyFilter() {
    // The list view shows model_ without a sort model, so a row number is also an index into
    // shown_; openRow relies on this.
    shown_ = FinderDisciplines::ofAgeClass(disciplines_, ageClassFilter());
    QList<QStringList> rows;
    for (const TDiscAgeInfo& d : shown_)
        rows.append(FinderDisciplines::cells(d));
    model_->setRows(std::move(rows));
    list_->resizeColumnToContents(0);
}

void TAthleteResultFinderForm::openRow(int row) {
    // Ignores rows outside shown_ and does nothing while no athlete is loaded.
    if (row < 0 || row >= shown_.size() || athleteId_ == 0)
        return;
    // Does nothing when the registry has no result dialog; otherwise the dialog opens at the row's
    // discipline for the loaded athlete.
    if (auto* entry = WindowRegistry::instance().as<IResultEntry>(roles::ResultDialog))
        entry->goToAthlete(shown_.at(row).disciplineId, athleteId_, false, true, std::nullopt, true,
                           0);
}

bool TAthleteResultFinderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter open the row. Returning true consumes the
        // key so the base filter never sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(list_->currentIndex().row());
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

// Only F is handled. It brings up the athlete window and starts its search, and returning true
// marks the key as used.
bool TAthleteResultFinderForm::handleKeyCommand(int key) {
    if (key != Qt::Key_F)
        return false;
    WindowRegistry::instance().show(roles::AthleteForm);
    if (IAthleteForm* form = athleteWindow())
        form->search();
    return true;
}

// Only the prefix is checked and the text posted; decoding and all widget work happen in
// decodeBarcode. Returning true claims the text.
bool TAthleteResultFinderForm::acceptsBarcode(const QString& text) {
    if (!text.startsWith(kAthleteBarcodePrefix) && !text.startsWith(kBlankBarcodePrefix))
        return false;
    barcode_->post(text);
    return true;
}

void TAthleteResultFinderForm::decodeBarcode(const QString& text) {
    lastBarcode_ = text;
    if (text.startsWith(kAthleteBarcodePrefix)) {
        const ScannedBarcode<int> b = readAthleteBarcode(text);
        // A malformed barcode shows the reader's rejection and sends nothing.
        if (!b) {
            prompter().showMessage(this, b.rejection.caption,
                                   replaceLanguageString(b.rejection.message),
                                   Prompter::Kind::Error);
            return;
        }
        if (IAthleteForm* form = athleteWindow()) {
            // When the athlete window's cache yields an athlete for the scanned value, it loads
            // without a server round trip; otherwise the value goes out as a ByAthleteBarcode
            // lookup.
            if (std::unique_ptr<ws::AthleteType> known = form->getCachedAthlete(*b.value)) {
                LoadAthlete(*known, ageClassOf(*known));
                return;
            }
        }
        request(int(TFinderRequest::Kind::ByAthleteBarcode), *b.value);
        return;
    }
    const ScannedBarcode<int> b = readBlankBarcode(text);
    if (!b) {
        prompter().showMessage(this, b.rejection.caption,
                               replaceLanguageString(b.rejection.message), Prompter::Kind::Error);
        return;
    }
    // The finder hides before a blank lookup. If the blank has a holder, that athlete's answer
    // loads and shows the finder again; an unheld blank leads to the athlete window instead.
    hide();
    request(int(TFinderRequest::Kind::ByBlankBarcode), *b.value);
}

// The kind travels as an int and is cast back, and the competition id is taken at send time.
// pending_ rises only when AddRequest returns nonzero.
void TAthleteResultFinderForm::request(int kind, int barcode) {
    auto r = std::make_unique<TFinderRequest>();
    r->kind = TFinderRequest::Kind(kind);
    r->competitionId = CurrentCompetition::instance().id();
    r->barcode = barcode;
    if (comm_->AddRequest(std::move(r), tm_None) != 0)
        ++pending_;
}

void TAthleteResultFinderForm::finished(std::unique_ptr<TCommResponse> response,
                                        const QString& error, int exceptionId,
                                        const QStringList& parameters) {
    // Clamped at 0, so an answer whose request was never counted cannot push isBusy below zero.
    pending_ = std::max(0, pending_ - 1);
    auto* answer = dynamic_cast<TFinderResponse*>(response.get());
    // Without a TFinderResponse the error, or a fallback text when the error is empty, is reported
    // under a communication caption.
    if (answer == nullptr) {
        AddException(exceptionId, parameters,
                     error.isEmpty() ? QStringLiteral("Keine Antwort vom Server.") : error,
                     QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const QString notFound = replaceLanguageString(
        QStringLiteral("%lcAth% wurde in dieser Veranstaltung nicht gefunden."));
    switch (answer->kind) {
        case TFinderRequest::Kind::Choices:
            // A failed Choices request leaves the box and the list as they were and does not show
            // the window.
            if (!error.isEmpty()) {
                AddException(exceptionId, parameters, error, replaceLanguageString(kLoadCaption),
                             this);
                return;
            }
            setAgeClasses(answer->ageClasses);
            setDisciplines(answer->disciplines);
            showAthlete();
            return;
        case TFinderRequest::Kind::ByAthleteBarcode:
            // An athlete barcode of another event names nobody here.
            if ((!error.isEmpty() && exceptionId == kAthleteMissing) ||
                (error.isEmpty() &&
                 (!answer->athlete ||
                  answer->athleteCompetitionId != CurrentCompetition::instance().id()))) {
                prompter().showMessage(this, replaceLanguageString(kLoadCaption), notFound,
                                       Prompter::Kind::Error);
                return;
            }
            if (!error.isEmpty()) {
                AddException(exceptionId, parameters, error, replaceLanguageString(kLoadCaption),
                             this);
                return;
            }
            LoadAthlete(*answer->athlete, ageClassOf(*answer->athlete));
            return;
        case TFinderRequest::Kind::ByBlankBarcode:
            // The blank belongs to nobody, so the athlete window opens to create a new athlete
            // carrying answer->barcode.
            if (!error.isEmpty() && exceptionId == kNoBlankHolder) {
                WindowRegistry::instance().show(roles::AthleteForm);
                if (IAthleteForm* form = athleteWindow())
                    form->createNewAthleteWithBarcode(answer->barcode);
                return;
            }
            // Other errors, or an answer without an athlete, are reported under the resolve
            // caption.
            if (!error.isEmpty() || !answer->athlete) {
                AddException(exceptionId, parameters, error, kResolveCaption, this);
                return;
            }
            LoadAthlete(*answer->athlete, ageClassOf(*answer->athlete));
            return;
    }
}

}  // namespace plj::client
