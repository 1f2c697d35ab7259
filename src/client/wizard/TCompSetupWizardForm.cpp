/*
 * Runs the multi-page wizard that leads from choosing a competition type to creating the event,
 * owning every page object and showing their widgets in a stacked widget. The first four pages
 * (welcome, type, descriptive data, age classes) are fixed; after them rebuildSelectionPages
 * places a discipline and an evaluation page per ticked age class, an optional documentation page,
 * then the summary and created pages. All pages share one context holding settings, warnings and
 * callbacks back into the form. begin and finish bracket a run, and busy_ blocks navigation and
 * closing while a creation is in progress.
 */
#include "client/wizard/TCompSetupWizardForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "client/platform/Prompter.h"
#include "client/shell/IChooseCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/webui/MainWebUIController.h"
#include "client/webui/WebUIController.h"
#include "client/wizard/TAgeClassesPageInfo.h"
#include "client/wizard/TCompCreationManager.h"
#include "client/wizard/TCompMetaDataPageInfo.h"
#include "client/wizard/TCompTypePageInfo.h"
#include "client/wizard/TDisciplinePageInfo.h"
#include "client/wizard/TDocuCreatePageInfo.h"
#include "client/wizard/TResultEvalPageInfo.h"
#include "client/wizard/TWarningPanel.h"
#include "client/wizard/TWizardFinishInfo.h"
#include "protocol/SoapError.h"

namespace plj::client::wizard {

namespace {

// Registers the form's factory with the window registry during static initialization of this unit;
// the bool only holds the call's result.
const bool registered = WindowRegistry::registerFactory(
    {roles::CompSetupWizardForm, 40, [] { return std::make_unique<TCompSetupWizardForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kContinueCaption = QStringLiteral("Veranstaltungswizard fortsetzen");
const QString kImportCaption = QStringLiteral("Veranstaltungsimport");
const QString kImportDataCaption = QStringLiteral("Veranstaltungsdaten importieren");
const QString kImportWait = QStringLiteral("Importiere Daten...");
// The pages before the ones made for the ticked age classes.
constexpr size_t kFixedPages = 4;

// The two known error types are checked first so their own message is shown; any other exception
// falls back to what(), read as UTF-8.
QString messageOf(const std::exception& e) {
    if (const auto* t = dynamic_cast<const templates::ETemplateError*>(&e))
        return t->message();
    if (const auto* s = dynamic_cast<const ws::SoapError*>(&e))
        return s->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

// The model is held by a shared_ptr so the context can share it, and model_ is a reference into
// it; the initializer list needs modelHolder_ declared before model_ and context_.
TCompSetupWizardForm::TCompSetupWizardForm(QWidget* parent)
    : TPLJForm(parent),
      CaptionLabel(new QLabel(this)),
      PageControl(new QStackedWidget(this)),
      BackButton(new QPushButton(QStringLiteral("Zurück"), this)),
      NextButton(new QPushButton(QStringLiteral("Weiter"), this)),
      CancelButton(new QPushButton(QStringLiteral("Abbrechen"), this)),
      modelHolder_(std::make_shared<TCompSetupWizardModel>(templates::TTemplateFolders())),
      model_(*modelHolder_),
      context_(modelHolder_, warnings_),
      warningPanel_(new TWarningPanel(warnings_, this)),
      creation_(new TCompCreationManager(this)),
      import_(new TWizardSessionImport(this)) {
    setObjectName(roles::CompSetupWizardForm.name());
    setWindowTitle(QStringLiteral("Neue Veranstaltung anlegen"));
    setProperty("nextStepsText", TWizardFinishInfo::nextStepsText());
    // Closing is confirmed by askClose in closeEvent instead.
    checkDirtyDataOnClose = false;
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    QFont big = CaptionLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    CaptionLabel->setFont(big);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    BackButton->setObjectName(QStringLiteral("BackButton"));
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setDefault(true);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CaptionLabel);
    layout->addWidget(PageControl, 1);
    layout->addWidget(warningPanel_);
    layout->addLayout(buttons);
    resize(680, 560);

    // These callbacks let pages drive the form: advance does nothing on the last page, and
    // complete only finishes a run still in progress, so a late call after the end is ignored.
    context_.window = this;
    context_.rebuildSelectionPages = [this] { rebuildSelectionPages(); };
    context_.advance = [this] {
        if (size_t(current_) + 1 < pages_.size())
            showPage(current_ + 1, true);
    };
    context_.setBusy = [this](bool busy) { setBusy(busy); };
    context_.complete = [this] {
        if (running_)
            finish(true);
    };
    context_.rename = [this](const QString& name) { rename(name); };
    warningPanel_->setTypeName([this] {
        return model_.chosenType() != nullptr ? model_.chosenType()->getDisplayName() : QString();
    });
    onSessionExpired_ = [] {
        if (TWebUIController* controller = MainWebUIController())
            controller->doChangeNotification(false);
    };

    auto start = std::make_unique<TWizardPageInfo>(context_, QStringLiteral("Neue Veranstaltung"));
    auto* welcome = new QLabel(
        QStringLiteral("Dieser Wizard führt Sie Schritt für Schritt zu einer neuen Veranstaltung: "
                       "vom Veranstaltungstyp über die %lcAgeClass_pl% bis zu Disziplinen und "
                       "Auswertungen."));
    welcome->setWordWrap(true);
    start->setWidget(welcome);
    addPage(std::move(start), 0);
    // The casts hold because addPage returns the very page passed in; the indices 0 to 5 put
    // summary and created right after the four fixed pages.
    typePage_ =
        static_cast<TCompTypePageInfo*>(addPage(std::make_unique<TCompTypePageInfo>(context_), 1));
    metaPage_ = static_cast<TCompMetaDataPageInfo*>(
        addPage(std::make_unique<TCompMetaDataPageInfo>(context_), 2));
    agePage_ = static_cast<TAgeClassesPageInfo*>(
        addPage(std::make_unique<TAgeClassesPageInfo>(context_), 3));
    summaryPage_ = static_cast<TWizardFinishInfo*>(addPage(
        std::make_unique<TWizardFinishInfo>(context_, TWizardFinishInfo::Mode::Summary, creation_),
        4));
    createdPage_ = static_cast<TWizardFinishInfo*>(addPage(
        std::make_unique<TWizardFinishInfo>(context_, TWizardFinishInfo::Mode::Created, nullptr),
        5));

    // The creation answer arrives on the user-interface thread; the summary page shows the outcome
    // and the buttons are refreshed from the new state.
    creation_->setOnFinished([this](const TCompCreationOutcome& outcome) {
        summaryPage_->creationFinished(outcome);
        updateButtons();
    });
    import_->setOnFinished(
        [this](const TWizardSessionImport::Answer& answer) { importFinished(answer); });
    connect(NextButton, &QPushButton::clicked, this, [this] { goNext(); });
    connect(BackButton, &QPushButton::clicked, this, [this] { goBack(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });

    // Index 1 is the type page; navigation here never goes below it, so the welcome page at 0 is
    // only shown if set directly.
    PageControl->setCurrentIndex(1);
    updateButtons();
}

TCompSetupWizardForm::~TCompSetupWizardForm() {
    // The page widgets go first: their signals still reach the page objects while they die.
    while (!pages_.empty())
        removePage(pages_.size() - 1);
}

// Ignored during a run or creation; otherwise the wizard is cleared before new folders are set,
// dropping pages built for the old types.
void TCompSetupWizardForm::setTemplateFolders(templates::TTemplateFolders folders) {
    if (running_ || busy_)
        return;
    reset();
    model_.setFolders(std::move(folders));
}

// The page object stays owned by pages_, while the widget it gives up through adoptWidget goes
// into the stacked widget; at must not exceed pages_.size(). Each page's change notification
// refreshes the buttons.
TWizardPageInfo* TCompSetupWizardForm::addPage(std::unique_ptr<TWizardPageInfo> page, size_t at) {
    TWizardPageInfo* raw = page.get();
    raw->setOnChanged([this] { updateButtons(); });
    TLanguageForm::replaceComponentLables(raw->widget());
    PageControl->insertWidget(int(at), raw->adoptWidget());
    pages_.insert(pages_.begin() + qsizetype(at), std::move(page));
    return raw;
}

// The page leaves the list before it is destroyed; locals die in reverse order, so the widget is
// deleted before its page object, as the destructor needs.
void TCompSetupWizardForm::removePage(size_t index) {
    std::unique_ptr<TWizardPageInfo> page = std::move(pages_[index]);
    pages_.erase(pages_.begin() + qsizetype(index));
    page->forgetMessages();
    std::unique_ptr<QWidget> gone(page->widget());  // the page control does not own it any more
    PageControl->removeWidget(gone.get());
}

TWizardPageInfo* TCompSetupWizardForm::currentPage() const {
    // current_ is signed; a negative value cast to size_t becomes huge, so this check also rejects
    // it.
    return size_t(current_) < pages_.size() ? pages_[size_t(current_)].get() : nullptr;
}

// First page in page order whose age class has this name; null when there is none.
TDisciplinePageInfo* TCompSetupWizardForm::disciplinePage(const QString& ageClass) const {
    for (const auto& p : pages_) {
        auto* d = dynamic_cast<TDisciplinePageInfo*>(p.get());
        if (d != nullptr && d->ageClass().Name == ageClass)
            return d;
    }
    return nullptr;
}

TResultEvalPageInfo* TCompSetupWizardForm::resultEvalPage(const QString& ageClass) const {
    for (const auto& p : pages_) {
        auto* r = dynamic_cast<TResultEvalPageInfo*>(p.get());
        if (r != nullptr && r->ageClass().Name == ageClass)
            return r;
    }
    return nullptr;
}

TDocuCreatePageInfo* TCompSetupWizardForm::docuPage() const {
    for (const auto& p : pages_) {
        if (auto* d = dynamic_cast<TDocuCreatePageInfo*>(p.get()))
            return d;
    }
    return nullptr;
}

bool TCompSetupWizardForm::isImporting() const {
    return import_->isRunning();
}

// Does nothing while busy. The loop walks from the back down to index 4 and keeps only summary and
// created; e.g. with two age classes and documentation, 11 pages shrink to 6. Then all page
// entries, warnings, settings, documentation choices and the created id are cleared and the type
// page is shown again.
void TCompSetupWizardForm::reset() {
    if (busy_)
        return;
    // Pages made for age classes go before the types they refer to.
    for (size_t i = pages_.size(); i-- > kFixedPages;) {
        if (pages_[i].get() != summaryPage_ && pages_[i].get() != createdPage_)
            removePage(i);
    }
    typePage_->reset();
    metaPage_->reset();
    agePage_->reset();
    for (const auto& p : pages_)
        p->forgetMessages();
    warnings_.clear();
    context_.settings = templates::TCompCreationSettings();
    context_.documentation.clear();
    context_.documentationFile.clear();
    context_.createdId = 0;
    model_.reset();
    current_ = 1;
    PageControl->setCurrentIndex(1);
    CaptionLabel->setText(replaceLanguageString(typePage_->caption()));
    updateButtons();
}

// Marks the run as started and shows the window application-modal; done is called once, from
// finish.
void TCompSetupWizardForm::begin(Done done) {
    done_ = std::move(done);
    running_ = true;
    setWindowModality(Qt::ApplicationModal);
    show();
}

// Every page gets Finalize. The callback is moved out and done_ set to null before calling it,
// since a moved-from std::function has no guaranteed state; this way the same callback is never
// run twice, and one that starts a new run keeps its new done_.
void TCompSetupWizardForm::finish(bool hideWindow) {
    for (const auto& p : pages_)
        p->Finalize();
    running_ = false;
    const int created = context_.createdId;
    if (hideWindow)
        hide();
    if (Done done = std::move(done_)) {
        done_ = nullptr;
        done(created);
    }
}

// While a run or creation is in progress the window is only brought up again; done is then dropped
// and never called.
void TCompSetupWizardForm::startCompWizard(Done done) {
    if (running_ || busy_) {
        show();
        return;
    }
    reset();
    begin(std::move(done));
    showPage(1, true);
}

// Blocking variant: runs a local event loop until the done callback fires and returns the created
// id, 0 when none was created. ended covers a callback that fires before exec would start.
int TCompSetupWizardForm::startCompWizard() {
    if (running_ || busy_) {
        show();
        return 0;
    }
    int result = 0;
    bool ended = false;
    QEventLoop loop;
    startCompWizard([&](int id) {
        result = id;
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
    return result;
}

// Loads the types and checks the imported data first; any load exception or failing check is
// reported and nothing starts. On success the type page is filled and goNext runs as if Next were
// pressed, so the page's own validation applies.
bool TCompSetupWizardForm::startCompWizardImport(
    const std::vector<ws::SessionInformationsType>& items, Done done) {
    if (running_ || busy_)
        return false;
    reset();
    try {
        for (const QString& e : model_.loadCompetitionTypes())
            context_.report(QStringLiteral("Veranstaltungstypen laden"), e);
    } catch (const std::exception& e) {
        context_.report(kImportDataCaption, messageOf(e));
        return false;
    }
    const auto checked = model_.checkImport(TWizardImportData::fromSessionInformation(items));
    if (const auto* error = std::get_if<QString>(&checked)) {
        context_.report(kImportDataCaption, *error);
        return false;
    }
    const auto& values = std::get<TCompSetupWizardModel::Import>(checked);
    begin(std::move(done));
    showPage(1, true);
    typePage_->setValues(values.name, values.date, values.type);
    goNext();
    return true;
}

// A hand-over from the browser. A running wizard must first be confirmed closed; then the window
// is hidden and cleared, and a wait dialog stays up until importFinished, unless the import is not
// running right after start.
void TCompSetupWizardForm::importToWizard(const QString& sessionId, const QString& contextId) {
    if (busy_ || import_->isRunning()) {
        // A creation cannot be interrupted; the hand-over is dropped.
        PLJ_LOGGER().log(ll_warning, QStringLiteral("Wizard busy, browser hand-over dropped"));
        if (isVisible())
            show();
        return;
    }
    if (running_) {
        show();
        if (!askClose())
            return;
        finish(true);
    }
    hide();
    reset();
    Showwaitdialog(kImportWait);
    import_->start(sessionId, contextId);
    if (!import_->isRunning())
        CloseWaitdialog(kImportWait);
}

// For an unknown session the expiry hook runs and an explanation is shown before the server's
// error itself. On success the imported run starts, and its done callback opens the created event
// when the id is not 0.
void TCompSetupWizardForm::importFinished(const TWizardSessionImport::Answer& answer) {
    CloseWaitdialog(kImportWait);
    if (!answer.error.isEmpty()) {
        if (answer.exceptionId == TWizardSessionImport::kSessionUnknown) {
            if (onSessionExpired_)
                onSessionExpired_();
            context_.report(
                kImportCaption,
                QStringLiteral("Die Sitzung auf dem Server ist nicht mehr gültig. Bitte "
                               "führen sie den Importvorgang erneut durch."));
        }
        context_.report(kImportCaption, answer.error, answer.exceptionId, answer.parameters);
        return;
    }
    if (running_)
        return;  // the user opened the wizard meanwhile
    startCompWizardImport(answer.items, [this](int id) {
        if (id != 0)
            openCreatedCompetition(id);
    });
}

// Does nothing when no chooser window is registered.
void TCompSetupWizardForm::openCreatedCompetition(int competitionId) {
    auto* choose = WindowRegistry::instance().as<IChooseCompetition>(roles::ChooseCompetitionForm);
    if (choose != nullptr)
        choose->selectNewComp(competitionId, true);
}

// Out-of-range indices are ignored. onInitPage runs only when moving forward, so going back keeps
// a page's entries.
void TCompSetupWizardForm::showPage(int index, bool forward) {
    if (index < 0 || size_t(index) >= pages_.size())
        return;
    current_ = index;
    TWizardPageInfo* page = pages_[size_t(index)].get();
    PageControl->setCurrentWidget(page->widget());
    CaptionLabel->setText(replaceLanguageString(page->caption()));
    try {
        if (forward)
            page->onInitPage();
        page->onActivatePage();
    } catch (const std::exception& e) {
        context_.report(kContinueCaption,
                        QStringLiteral("Beim Initialisieren des nächsten Schritts ist ein Fehler "
                                       "aufgetreten: ") +
                            messageOf(e));
        // The step back waits until the current call has unwound, and is skipped if the run ended
        // or another page is showing by then. Example: a failure on page 5 clears its messages and
        // shows page 4 without init; a failure on the type page ends the wizard.
        QTimer::singleShot(0, this, [this, index] {
            if (!running_ || current_ != index)
                return;
            if (index <= 1) {
                finish(true);
                return;
            }
            pages_[size_t(index)]->forgetMessages();
            showPage(index - 1, false);
        });
    }
    updateButtons();
}

// A page that fails validation flashes the warning panel and stays; an exception from
// NextButtonClick is reported and the page stays as well. Advance on the last page does nothing.
void TCompSetupWizardForm::goNext() {
    TWizardPageInfo* page = currentPage();
    if (busy_ || !running_ || page == nullptr)
        return;
    if (!page->validateInput(false)) {
        warningPanel_->flash();
        return;
    }
    TWizardPageInfo::TNext next = TWizardPageInfo::TNext::Stay;
    try {
        next = page->NextButtonClick();
    } catch (const std::exception& e) {
        context_.report(kContinueCaption,
                        QStringLiteral("Wizard kann nicht zum nächsten Schritt übergehen da ein "
                                       "Fehler auf der aktuellen Seite aufgetreten ist.\n") +
                            messageOf(e));
        return;
    }
    switch (next) {
        case TWizardPageInfo::TNext::Advance:
            if (size_t(current_) + 1 < pages_.size())
                showPage(current_ + 1, true);
            break;
        case TWizardPageInfo::TNext::Complete:
            finish(true);
            break;
        case TWizardPageInfo::TNext::Stay:
            updateButtons();
            break;
    }
}

// Never goes below the type page, and the page can refuse leaving through BackButtonClick; its
// messages are cleared before the previous page is shown.
void TCompSetupWizardForm::goBack() {
    TWizardPageInfo* page = currentPage();
    if (busy_ || !running_ || page == nullptr || current_ <= 1)
        return;
    if (!page->isBackButtonEnabled() || !page->BackButtonClick())
        return;
    page->forgetMessages();
    showPage(current_ - 1, false);
}

// The page content is disabled too, so nothing can change while a creation runs.
void TCompSetupWizardForm::setBusy(bool busy) {
    busy_ = busy;
    PageControl->setEnabled(!busy);
    updateButtons();
}

// Cancel is disabled only while busy, so it stays usable when no run is in progress.
void TCompSetupWizardForm::updateButtons() {
    TWizardPageInfo* page = currentPage();
    if (page == nullptr)
        return;
    NextButton->setText(replaceLanguageString(page->nextCaption()));
    NextButton->setEnabled(!busy_ && running_);
    BackButton->setEnabled(!busy_ && running_ && current_ > 1 && page->isBackButtonEnabled());
    CancelButton->setEnabled(!busy_);
}

// Every page after the age class page is taken out, then re-added in order: per selected age class
// its discipline then evaluation page, reused when one exists for the same age class object so its
// entries survive, then the documentation page if the type wants one, then summary and created.
// E.g. age classes A and B with documentation give pages 4 to 10: discA, evalA, discB, evalB,
// docu, summary, created.
void TCompSetupWizardForm::rebuildSelectionPages() {
    templates::TCompetitionType* type = model_.chosenType();
    if (type == nullptr)
        return;
    // Take the pages after the age class page out, keep the ones still wanted.
    std::vector<std::unique_ptr<TWizardPageInfo>> old;
    while (pages_.size() > kFixedPages) {
        const size_t last = pages_.size() - 1;
        PageControl->removeWidget(pages_[last]->widget());
        old.push_back(std::move(pages_[last]));
        pages_.erase(pages_.begin() + qsizetype(last));
    }
    auto take = [&old](auto predicate) -> std::unique_ptr<TWizardPageInfo> {
        for (auto it = old.begin(); it != old.end(); ++it) {
            if (*it && predicate(it->get())) {
                std::unique_ptr<TWizardPageInfo> found = std::move(*it);
                old.erase(it);
                return found;
            }
        }
        return nullptr;
    };
    for (templates::CTT_AgeClassType* ageClass : type->getSelectedAgeClasses()) {
        auto disc = take([ageClass](TWizardPageInfo* p) {
            auto* d = dynamic_cast<TDisciplinePageInfo*>(p);
            return d != nullptr && &d->ageClass() == ageClass;
        });
        if (!disc)
            disc = std::make_unique<TDisciplinePageInfo>(context_, *ageClass);
        addPage(std::move(disc), pages_.size());
        auto eval = take([ageClass](TWizardPageInfo* p) {
            auto* r = dynamic_cast<TResultEvalPageInfo*>(p);
            return r != nullptr && &r->ageClass() == ageClass;
        });
        if (!eval)
            eval = std::make_unique<TResultEvalPageInfo>(context_, *ageClass);
        addPage(std::move(eval), pages_.size());
    }
    if (type->getOptions().createDocumentationOption) {
        auto docu = take(
            [](TWizardPageInfo* p) { return dynamic_cast<TDocuCreatePageInfo*>(p) != nullptr; });
        if (!docu)
            docu = std::make_unique<TDocuCreatePageInfo>(context_);
        addPage(std::move(docu), pages_.size());
    } else {
        // Without the documentation option the chosen files are cleared so nothing gets joined.
        context_.documentation.clear();
        context_.documentationFile.clear();
    }
    // Summary and created are always among the taken pages, because reset and this method keep
    // them after the fixed pages.
    addPage(take([this](TWizardPageInfo* p) { return p == summaryPage_; }), pages_.size());
    addPage(take([this](TWizardPageInfo* p) { return p == createdPage_; }), pages_.size());
    // The rest is no longer wanted.
    for (auto& page : old) {
        page->forgetMessages();
        std::unique_ptr<QWidget> gone(page->widget());
        page.reset();
    }
}

// Keeps the settings and both name edits in step; the summary is redrawn if it is the page on
// show.
void TCompSetupWizardForm::rename(const QString& name) {
    context_.settings.name = name;
    typePage_->CompNameEdit->setText(name);
    metaPage_->CompetitionNameEdit->setText(name);
    if (currentPage() == summaryPage_)
        summaryPage_->onActivatePage();
}

// No question is asked when the page has none or the event already exists.
bool TCompSetupWizardForm::askClose() {
    TWizardPageInfo* page = currentPage();
    const QString question = page != nullptr ? page->closeQuestion() : QString();
    if (question.isEmpty() || context_.createdId != 0)
        return true;
    return prompter().askYesNo(this, QStringLiteral("Wizard beenden"),
                               replaceLanguageString(question) +
                                   QStringLiteral("\nMöchten Sie den Wizard wirklich beenden?"));
}

// While busy the window cannot close at all; during a run the user must confirm, and finish(false)
// skips hiding because the window is closing anyway.
void TCompSetupWizardForm::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    if (running_) {
        if (!askClose()) {
            event->ignore();
            return;
        }
        finish(false);
    }
    TPLJForm::closeEvent(event);
}

// Escape goes through close, so the same closing questions apply; while busy the key is swallowed.
void TCompSetupWizardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!busy_)
            close();
        event->accept();
        return;
    }
    TPLJForm::keyPressEvent(event);
}

}  // namespace plj::client::wizard
