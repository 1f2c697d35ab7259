/*
 * A modal window that reads a first bib, checks it, and hands the selected athlete ids with that
 * bib to a communication thread as one read-write request. The command callback runs on that
 * thread: it opens the data-acquisition port at the competition's DAS url and lets
 * BibAssignment::assign call setBibToAthlete for each athlete-bib pair it yields. When the request
 * ends, finished clears the busy state, shows an error or closes the window, and then reloads the
 * athlete window and the result dialog in either case. ShowBibAssignDialog has to run first,
 * because it sets the athlete ids that assign sends.
 */
#include "client/bibs/TAssignBibForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/bibs/BibAssignment.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/DataAquisitionPortType.h"

namespace plj::client {

namespace {

// Registers the factory with the window registry under this form's role; the bool only exists so
// the registration runs during static initialization.
const bool registered = WindowRegistry::registerFactory(
    {roles::AssignBibForm, 100, [] { return std::make_unique<TAssignBibForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Serves as the window title and as the caption of input and server errors.
const QString kCaption = QStringLiteral("Startnummern vergeben");

// The request carried to the communication thread: the athlete ids copied when sending and the
// first bib already checked by assign.
struct TAssignBibsReq : TCommRequest {
    QList<int> athleteIds;
    int firstBib = 1;
};

// Carries no data; a response with an empty error is what tells finished that the assignment
// succeeded.
struct TAssignBibsResponse : TCommResponse {};

}  // namespace

TAssignBibForm::TAssignBibForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(this)),
      Button1(new QPushButton(QStringLiteral("Zuordnen"), this)),
      Button2(new QPushButton(QStringLiteral("Abbrechen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::AssignBibForm.name());
    setWindowTitle(kCaption);
    // Application-modal, so the athlete selection passed in cannot change elsewhere while the
    // dialog is open.
    setWindowModality(Qt::ApplicationModal);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* text = new QLabel(replaceLanguageString(QStringLiteral(
                                "Markierten %lcAth_pl% ohne Startnummmern, noch nicht vergebene "
                                "Startnummern zuordnen:")),
                            this);
    text->setWordWrap(true);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Erste Startnummer:"), this));
    first->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(first);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TAssignBibForm::assign);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    // The response is created before the null-thread check, so finished receives a response even
    // when no work is done. The static_cast depends on this thread being given only TAssignBibsReq
    // objects; in this form, assign is the only place that calls AddRequest.
    CommunicationThread1->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            response = std::make_unique<TAssignBibsResponse>();
            if (curThread == nullptr)
                return;
            const auto& req = static_cast<const TAssignBibsReq&>(*request);
            const auto das = plj::ws::GetDataAquisitionPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DAS), httprio);
            // BibAssignment decides which bib each athlete gets, counting from firstBib; each pair
            // is written at once through setBibToAthlete inside the same request.
            BibAssignment::assign(req.athleteIds, req.firstBib, [&](int athlete, int bib) {
                das->setBibToAthlete(athlete, bib, false, false, false);
            });
        });
    // The trailing quint32 of the callback is ignored.
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

// Keeps the athletes for the next assign and pre-fills the proposed first bib; the value is
// checked only when "Zuordnen" is pressed.
void TAssignBibForm::ShowBibAssignDialog(int firstBib, const QList<int>& athleteIds) {
    athleteIds_ = athleteIds;
    Edit1->setText(QString::number(firstBib));
    show();
}

void TAssignBibForm::assign() {
    // A click while a request is still pending is dropped, so the same athletes are not sent
    // twice.
    if (busy_)
        return;
    bool ok = false;
    // Surrounding blanks are allowed: " 101 " gives 101. "0", "-3" or "12a" fail and show an error
    // without sending anything.
    const int first = Edit1->text().trimmed().toInt(&ok);
    if (!ok || first < 1) {
        AddException(0, {}, QStringLiteral("Ungültige erste Startnummer (ganze Zahl >=1 erwartet)"),
                     kCaption, this);
        return;
    }
    auto request = std::make_unique<TAssignBibsReq>();
    request->athleteIds = athleteIds_;
    request->firstBib = first;
    Showwaitdialog(QStringLiteral("Vergebe Startnummern..."));
    // A result of 0 means the request was not queued, so the wait dialog opened just above is
    // closed again and the form stays usable.
    if (CommunicationThread1->AddRequest(std::move(request), tm_readwrite) != 0) {
        busy_ = true;
        Button1->setEnabled(false);
    } else {
        CloseWaitdialog(QStringLiteral("Vergebe Startnummern..."));
    }
}

void TAssignBibForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                              int exceptionId, const QStringList& parameters) {
    // The state is reset before any error is reported, so the button is usable again even after a
    // failure.
    busy_ = false;
    Button1->setEnabled(true);
    CloseWaitdialog(QStringLiteral("Vergebe Startnummern..."));
    // A missing response is reported as a communication failure; a server error that comes with a
    // response uses the form's own caption.
    if (!error.isEmpty() || !response) {
        AddException(exceptionId, parameters, error,
                     response ? kCaption : QStringLiteral("Kommunikationsfehler"), this);
    } else {
        // The window closes only on success, so the typed first bib stays available for a retry
        // after an error.
        close();
    }
    // These reloads run after success and failure alike.
    WindowRegistry& windows = WindowRegistry::instance();
    if (TPLJForm* athletes = windows.form(roles::AthleteForm))
        athletes->reloadFormData(true);
    // While the bib-order window is shown, an existing result dialog is reloaded even when hidden;
    // otherwise it is reloaded only if visible.
    if (windows.isShown(roles::AquireBibOrderForm) && windows.form(roles::ResultDialog))
        windows.form(roles::ResultDialog)->reloadFormData(true);
    else
        windows.reloadIfVisible(roles::ResultDialog);
}

}  // namespace plj::client
