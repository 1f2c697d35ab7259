/*
 * Shows and edits the open event's name, date, descriptive fields and start fee, talking to the
 * server through a communication thread. competitionChanged stores the current id and reloads, and
 * reloadData queues a load request. The thread's callback fetches the events, the fee and the
 * user-interface entries, then finished hands the answer to showLoaded, which fills the inputs
 * with their change signals blocked and rebuilds the field list. Edits run the dirty check in
 * checkItemChanged, which compares getRequestFromUI(false) with the loaded values, and save sends
 * getRequestFromUI(true) as a read-write request. pending_ counts accepted requests and keeps
 * Speichern disabled while any is outstanding.
 */
#include "client/connect/TCompetitionForm.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/TMetaDataField.h"
#include "client/live/LivePublishPanel.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TDateEdit.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/UserLocale.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace plj::client {

namespace {

// Runs at static initialisation and registers a factory that builds this window for its role; the
// constant only keeps the call's result.
const bool registered = WindowRegistry::registerFactory(
    {roles::CompetitionForm, 30, [] { return std::make_unique<TCompetitionForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Captions for error dialogs; finished picks the load or save caption by the kind of the failed
// answer.
const QString kLoadCaption = QStringLiteral("Veranstaltungsdetails laden");
const QString kSaveCaption = QStringLiteral("Veranstaltungsdetails ändern");

// Shared holder that turns the service names DRS and CMS into the full addresses used by the
// request callback.
TCompetitionUrlHolder& holder() {
    return TCompetitionUrlHolder::instance();
}

}  // namespace

// The save button starts disabled and is only enabled through updateSaveButton; the notification
// registered at the end is removed again in the destructor.
TCompetitionForm::TCompetitionForm(QWidget* parent)
    : TPLJForm(parent),
      GroupBox1(new QGroupBox(this)),
      Edit1(new QLineEdit(GroupBox1)),
      DateEdit1(new TDateEdit(GroupBox1)),
      MetaDataBox(new QScrollArea(GroupBox1)),
      PricePanel(new QWidget(GroupBox1)),
      Edit2(new QLineEdit(PricePanel)),
      Button1(new QPushButton(QStringLiteral("Speichern"), this)),
      CommunicationThread1(new TCommunicationThread(this)),
      LivePanel(new LivePublishPanel(this)) {
    setObjectName(roles::CompetitionForm.name());
    setWindowTitle(QStringLiteral("Veranstaltungsdetails"));

    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DateEdit1->setObjectName(QStringLiteral("DateTimePicker1"));
    MetaDataBox->setObjectName(QStringLiteral("MetaDataBox"));
    MetaDataBox->setWidgetResizable(true);
    auto* metaData = new QWidget(MetaDataBox);
    metaDataLayout_ = new QVBoxLayout(metaData);
    metaDataLayout_->setSpacing(4);
    // The stretch stays the last item of the layout; showLoaded inserts the fields before it, so
    // they gather at the top.
    metaDataLayout_->addStretch();
    MetaDataBox->setWidget(metaData);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("Veranstaltungsname:"), GroupBox1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Veranstaltungsdatum:"), GroupBox1), 1, 0);
    grid->addWidget(DateEdit1, 1, 1);
    grid->addWidget(MetaDataBox, 2, 0, 1, 2);
    auto* price = new QHBoxLayout(PricePanel);
    price->setContentsMargins(0, 0, 0, 0);
    price->addWidget(new QLabel(QStringLiteral("Startgeld pro %lcAth%:"), PricePanel));
    price->addWidget(Edit2);
    price->addWidget(new QLabel(QStringLiteral("€"), PricePanel));
    grid->addWidget(PricePanel, 3, 0, 1, 2);
    // The fee is kept in this edition but not shown.
    PricePanel->hide();
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(LivePanel);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(480, 420);

    // Only name edits also refresh the button directly, because an empty name alone disables
    // saving even while data is dirty.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        DoItemChangeCheck(QString());
        updateSaveButton();
    });
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] { DoItemChangeCheck(QString()); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { DoItemChangeCheck(QString()); });
    connect(Button1, &QPushButton::clicked, this, &TCompetitionForm::save);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Runs for each queued request with the thread's transport. It always creates a response
    // carrying kind and id, so finished can tell a load from a save, and it returns before any
    // server call when no thread is given.
    CommunicationThread1->setCommandCallback([](plj::ws::HttpTransport* httprio,
                                                const TCommRequest* request,
                                                std::unique_ptr<TCommResponse>& response,
                                                TSoapThread* curThread) {
        const auto& req = static_cast<const TCompetitionRequest&>(*request);
        auto* resp = new TCompetitionResponse;
        response.reset(resp);
        resp->kind = req.kind;
        resp->competitionId = req.competitionId;
        if (curThread == nullptr) {
            return;
        }
        // A load reads all events and picks the requested one; when no event has that id the
        // response keeps competition empty, which showLoaded treats as a removed event.
        if (req.kind == TCompetitionRequest::kLoad) {
            const auto drs =
                plj::ws::GetDataRetrievalPortType(false, holder().getFullUrl(DRS), httprio);
            const plj::ws::getCompetitionsResponse competitions = drs->getCompetitions();
            for (const plj::ws::CompetitionType& competition : competitions) {
                if (competition.ID == req.competitionId) {
                    // The fee only of an event that exists: the server refuses it for a
                    // removed one, which is not an error here but an empty window.
                    resp->price =
                        drs->getBillingPrice(req.competitionId, plj::ws::PriceType::PER_ATHLETE)
                            .billingPrice;
                    resp->competition = competition;
                    // showLoaded later keeps only the returned entries whose key starts with the
                    // field prefix.
                    resp->uiInfos =
                        drs->getUiInfos({plj::ws::UiInfoKey{QString(), req.competitionId}});
                    break;
                }
            }
            return;
        }
        // A save writes name and date first, then each field's stored value under its key, then
        // the fee.
        const auto cms =
            plj::ws::GetCompetitionManagementPortType(false, holder().getFullUrl(CMS), httprio);
        cms->modifyCompetition(req.competitionId, plj::ws::CompetitionInfoType{req.name, req.date});
        for (const auto& [key, value] : req.metaData) {
            cms->setUiInfo(key, value, req.competitionId, false);
        }
        cms->setBillingPrice(req.competitionId, req.price);
    });
    // The handler runs on the form and passes the response or the error to finished; the last
    // argument is ignored.
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });

    CurrentCompetition::instance().addNofitication(this, [this] { competitionChanged(); });
}

TCompetitionForm::~TCompetitionForm() {
    CurrentCompetition::instance().removeNotifications(this);
}

void TCompetitionForm::formShown() {
    // The inputs stay disabled until finished enables them on the first answer.
    GroupBox1->setEnabled(false);
    competitionChanged();
}

void TCompetitionForm::competitionChanged() {
    Edit1->setText(getCompetitionName());
    // The id is taken from the current event before reloading, so reloadData asks for that event.
    competitionId_ = CurrentCompetition::instance().id();
    reloadFormData(false);
}

// pending_ only grows when the thread accepts the request (a non-zero result); finished lowers it
// again.
void TCompetitionForm::send(std::unique_ptr<TCompetitionRequest> request, TTransactionMode mode) {
    if (CommunicationThread1->AddRequest(std::move(request), mode) != 0) {
        ++pending_;
    }
}

// The live panel follows the event first. Fields and button stay disabled until the answer
// arrives, and with no event (id 0) the form is emptied and nothing is sent.
void TCompetitionForm::reloadData() {
    LivePanel->setEvent(competitionId_, getCompetitionName());
    MetaDataBox->setEnabled(false);
    Button1->setEnabled(false);
    if (competitionId_ == 0) {
        unload();
        return;
    }
    auto request = std::make_unique<TCompetitionRequest>();
    request->kind = TCompetitionRequest::kLoad;
    request->competitionId = competitionId_;
    send(std::move(request), tm_readonly);
}

// Dropping competition_ makes checkItemChanged report no change until the next load.
void TCompetitionForm::unload() {
    removeFields();
    competition_.reset();
    loadedPrice_ = 0;
    loadedDate_ = QDate();
    clearAllDirtyData();
}

// Takes each field out of the layout and deletes it through the unique_ptr at the end of the loop
// body; the list is cleared afterwards so it holds no deleted pointers.
void TCompetitionForm::removeFields() {
    for (TMetaDataField* field : fields_) {
        metaDataLayout_->removeWidget(field);
        std::unique_ptr<TMetaDataField> gone(field);
    }
    fields_.clear();
}

void TCompetitionForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                int exceptionId, const QStringList& parameters) {
    // Clamped at zero: a negative count would keep the save button disabled, since saving needs
    // exactly zero.
    pending_ = std::max(0, pending_ - 1);
    MetaDataBox->setEnabled(true);
    GroupBox1->setEnabled(true);
    updateSaveButton();
    // Focus moves to the name only when no widget has it or it lies outside this window, so the
    // user's place in the form is kept.
    if (QApplication::focusWidget() == nullptr || !isAncestorOf(QApplication::focusWidget())) {
        Edit1->setFocus();
    }
    const auto* answer = dynamic_cast<const TCompetitionResponse*>(response.get());
    // Without a usable answer the kind is unknown and the generic caption is used; otherwise the
    // caption names the failed load or save.
    if (!error.isEmpty() || answer == nullptr) {
        const QString caption = answer == nullptr ? QStringLiteral("Kommunikationsfehler")
                                : answer->kind == TCompetitionRequest::kSave ? kSaveCaption
                                                                             : kLoadCaption;
        AddException(exceptionId, parameters, error, caption, this);
        return;
    }
    if (answer->kind == TCompetitionRequest::kLoad) {
        showLoaded(*answer);
        return;
    }
    // After a successful save the form is clean and reloads from the server, and the CupsForm and
    // AnalyseForm windows reload if they are visible.
    clearAllDirtyData();
    reloadFormData(true);
    WindowRegistry::instance().reloadIfVisible(roles::CupsForm);
    WindowRegistry::instance().reloadIfVisible(roles::AnalyseForm);
    prompter().showMessage(this, windowTitle(), QStringLiteral("Änderungen gespeichert"));
}

void TCompetitionForm::showLoaded(const TCompetitionResponse& response) {
    removeFields();
    // An answer for an event that is no longer current leaves the inputs alone. An answer without
    // an event empties the name and disables the inputs.
    if (response.competition && response.competitionId == CurrentCompetition::instance().id()) {
        competition_ = response.competition;
        if (response.competition->Name != getCompetitionName()) {
            // Renamed elsewhere: every window follows the new name.
            SetCompetitionId(*response.competition);
        }
        loadedPrice_ = response.price;
        {
            // The blockers keep these programmatic changes from running the dirty check before all
            // loaded values are in place.
            const QSignalBlocker blockPrice(Edit2);
            Edit2->setText(plj::UserLocale::formatFixed(double(response.price), 2));
        }
        {
            const QSignalBlocker blockName(Edit1);
            Edit1->setText(response.competition->Name);
        }
        loadedDate_ = response.competition->Date;
        {
            const QSignalBlocker blockDate(DateEdit1);
            DateEdit1->setDate(loadedDate_.isValid() ? loadedDate_ : QDate::currentDate());
        }
        // Index of the trailing stretch. After removeFields the layout holds only the stretch, so
        // count is 1, stretch is 0, and the fields go to positions 0, 1, 2 in the order received.
        const int stretch = metaDataLayout_->count() - 1;
        int position = 0;
        for (const plj::ws::UiInfoKeyValuePair& info : response.uiInfos) {
            // Entries without a key or without the field prefix are skipped, as are those
            // createMetaDataFromUiInfo turns down.
            if (!info.Key || !info.Key->Key.startsWith(MetaDataEntry::kKeyPrefix)) {
                continue;
            }
            TMetaDataField* field = createMetaDataFromUiInfo(info.Key->Key, info.Value, nullptr);
            if (field == nullptr) {
                continue;
            }
            metaDataLayout_->insertWidget(stretch + position++, field);
            connect(field, &TMetaDataField::changed, this,
                    [this] { DoItemChangeCheck(QString()); });
            fields_.append(field);
        }
    } else if (!response.competition) {
        competition_.reset();
        const QSignalBlocker blockName(Edit1);
        Edit1->clear();
        GroupBox1->setEnabled(false);
    }
    // Recomputes the dirty state against the freshly loaded values.
    DoItemChangeCheck(QString());
    updateSaveButton();
}

float TCompetitionForm::roundPrice(float price) {
    // Scaled in double precision, as the fee's 32-bit value lies slightly off the decimal
    // (12.345 lies just above the half and gives 12.35); std::nearbyint rounds halves to even.
    const double cents = std::nearbyint(double(price) * 100.0);
    // Example: 0.125 is exact in 32 bits, so the cents are 12.5; this rounds to the even 12 and
    // gives 0.12.
    return float(cents / 100.0);
}

std::optional<TCompetitionRequest> TCompetitionForm::getRequestFromUI(bool validate) {
    if (validate) {
        // Every invalid field is reported, not only the first, before the request is given up; the
        // fee and the name are checked after the fields.
        bool allValid = true;
        for (const TMetaDataField* field : fields_) {
            if (!field->isValid()) {
                allValid = false;
                AddException(0, {},
                             QStringLiteral("Ungültiger Wert für Zeile: ") + field->entry().label,
                             kSaveCaption, this);
            }
        }
        if (!allValid) {
            return std::nullopt;
        }
    }
    TCompetitionRequest request;
    request.kind = TCompetitionRequest::kSave;
    request.competitionId = competitionId_;
    // An empty fee counts as 0. Without validation an unreadable fee becomes -1, so it differs
    // from a loaded fee such as 0 and the form counts as dirty.
    if (Edit2->text().trimmed().isEmpty()) {
        request.price = 0;
    } else if (const std::optional<double> value = plj::UserLocale::parseNumber(Edit2->text())) {
        // The typed fee is rounded to cents in 32 bits, so it can be compared with the loaded
        // float fee in checkItemChanged.
        request.price = double(roundPrice(float(*value)));
    } else if (validate) {
        AddException(0, {}, QStringLiteral("Ungültiger Wert für Startgeld."), kSaveCaption, this);
        return std::nullopt;
    } else {
        request.price = -1;
    }
    request.name = Edit1->text().trimmed();
    if (validate && request.name.isEmpty()) {
        AddException(0, {}, QStringLiteral("Veranstaltungsname darf nicht leer sein"), kSaveCaption,
                     this);
        return std::nullopt;
    }
    request.date = DateEdit1->date();
    for (const TMetaDataField* field : fields_) {
        request.metaData.append({field->key(), field->storedValue()});
    }
    return request;
}

void TCompetitionForm::save() {
    std::optional<TCompetitionRequest> request = getRequestFromUI(true);
    if (!request) {
        return;
    }
    {
        // The trimmed name is written back without running the dirty check.
        const QSignalBlocker blockName(Edit1);
        Edit1->setText(request->name);
    }
    // Disabled at once; it comes back through updateSaveButton after finished has run.
    Button1->setEnabled(false);
    send(std::make_unique<TCompetitionRequest>(std::move(*request)), tm_readwrite);
}

// Dirty when a field is invalid, when name, fee or date differ from the loaded ones, when a field
// reports a change, or whenever the loaded event has no valid date. Example: a loaded fee of 0 and
// an empty fee edit both give 0, so the fee counts as unchanged.
bool TCompetitionForm::checkItemChanged(const QString&) {
    if (competitionId_ == 0 || !competition_) {
        return false;
    }
    for (const TMetaDataField* field : fields_) {
        if (!field->isValid()) {
            return true;
        }
    }
    const std::optional<TCompetitionRequest> request = getRequestFromUI(false);
    if (!request) {
        return true;
    }
    if (request->name != competition_->Name || float(request->price) != loadedPrice_ ||
        DateEdit1->date() != loadedDate_ || !competition_->Date.isValid()) {
        return true;
    }
    for (const TMetaDataField* field : fields_) {
        if (field->isChanged()) {
            return true;
        }
    }
    return false;
}

void TCompetitionForm::dirtyDataChangeCallback(bool dirty, const QString&) {
    // Called before the part is marked: the new state comes as the argument.
    updateSaveButton(dirty);
}

void TCompetitionForm::updateSaveButton() {
    updateSaveButton(hasDirtyData(QString()));
}

// Saving needs unsaved changes, a non-blank name and no request in flight.
void TCompetitionForm::updateSaveButton(bool dirty) {
    Button1->setEnabled(dirty && !Edit1->text().trimmed().isEmpty() && pending_ == 0);
}

// Looks a field up by its entry id, not by its key; an unknown id or no loaded fields give an
// empty string.
QString TCompetitionForm::getMetaDataString(const QString& name) const {
    for (const TMetaDataField* field : fields_) {
        if (field->entry().id == name) {
            return field->valueText();
        }
    }
    return QString();
}

// Example: sport id LEA and level X give "Leichtathletik X Finale am "; an unknown sport id adds
// no sport word.
QString TCompetitionForm::getPrintHeading() {
    QString heading;
    const QString sport = getMetaDataString(QStringLiteral("sportartId"));
    if (sport == QLatin1String("LEA")) {
        heading += QStringLiteral("Leichtathletik ");
    } else if (sport == QLatin1String("SWI")) {
        heading += QStringLiteral("Schwimmen ");
    } else if (sport == QLatin1String("GET")) {
        heading += QStringLiteral("Gerätturnen ");
    }
    const QString level = getMetaDataString(QStringLiteral("geoEbeneId"));
    if (!level.isEmpty()) {
        heading += level + QStringLiteral(" Finale am ");
    }
    // Without a sport id a warning is shown and a reload is started, but the partial heading is
    // still returned.
    if (sport.isEmpty()) {
        AddException(0, {},
                     QStringLiteral("Veranstaltungsdaten für \"Talentis\"  scheinen nicht "
                                    "vollständig geladen zu sein. Bitte Überschriften in Druck "
                                    "prüfen und ggf. alle Fenster mit F5 aktualisieren und erneut "
                                    "drucken."),
                     QStringLiteral("Drucken"), this);
        reloadFormData(false);
    }
    return heading;
}

}  // namespace plj::client
