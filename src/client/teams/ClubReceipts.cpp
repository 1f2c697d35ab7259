/*
 * Runs the receipts entries of a club window: a document path linked to the open event, kept in
 * path_, and a worker thread that writes the club billing into a data file beside that document
 * and then has the shell open the document. reload, setUpReceipts and discardReceipts first
 * register a status callback on the set-up window through connectSetUp; statusChanged then updates
 * path_, the saving_ and removing_ flags, and deletes the files that discardReceipts queued.
 * addEntries reads that state to enable the three menu actions. printReceipts queues a request,
 * and the worker's result comes back through written.
 */
#include "client/teams/ClubReceipts.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IEventDocSetup.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ReceiptData.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {
namespace {

const QString kCreateCaption = QStringLiteral("Quittungen erstellen");
const QString kDiscardCaption = QStringLiteral("Quittungsvorlage verwerfen");

// Carries the event and both paths to the worker, so the capture-less callback needs nothing from
// ClubReceipts.
struct TReceiptRequest : TCommRequest {
    int eventId = 0;
    QString eventName;
    QString dataFile;
    QString document;
};

// The paths are copied back so that written reports the files this request used, even if path_ has
// changed since.
struct TReceiptResponse : TCommResponse {
    QString dataFile;
    QString document;
    // Stays false unless opening, the full write and the commit all succeed.
    bool written = false;
};

// Callers treat a null result as no set-up window being available and then do nothing.
IEventDocSetup* setUpWindow() {
    return WindowRegistry::instance().as<IEventDocSetup>(roles::BillingDocSetupForm);
}

}  // namespace

ClubReceipts::ClubReceipts(TPLJForm* window)
    : QObject(window), window_(window), thread_(new TCommunicationThread(this)) {
    thread_->setObjectName(QStringLiteral("ReceiptThread"));
    // The lambda captures nothing, so it cannot touch this object; it works only from the request
    // it is handed.
    thread_->setCommandCallback([](plj::ws::HttpTransport* httprio, const TCommRequest* request,
                                   std::unique_ptr<TCommResponse>& response,
                                   TSoapThread* curThread) {
        const auto& req = static_cast<const TReceiptRequest&>(*request);
        // The response is installed before the early return, so even a run without a thread yields
        // a TReceiptResponse, with written false.
        auto* resp = new TReceiptResponse;
        response.reset(resp);
        resp->dataFile = req.dataFile;
        resp->document = req.document;
        // Without a current thread no service call is made and no file is touched.
        if (curThread == nullptr)
            return;
        const auto billing = plj::ws::GetDataRetrievalPortType(
                                 false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio)
                                 ->getClubBilling(req.eventId);
        const QByteArray bytes = ReceiptData::encode(ReceiptData::rows(billing, req.eventName));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // run leaves an earlier data file as it was.
        QSaveFile file(req.dataFile);
        // The && chain stops at the first failure; a short write skips the commit, and the
        // uncommitted file is discarded.
        resp->written =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
    // The trailing quint32 is not used; everything else is handed to written.
    thread_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters, quint32) {
        written(std::move(response), error, exceptionId, parameters);
    });
}

ClubReceipts::~ClubReceipts() = default;

bool ClubReceipts::connectSetUp() {
    IEventDocSetup* setUp = setUpWindow();
    if (setUp == nullptr)
        return false;
    // The set-up window keeps the callback, which may outlive this object; the QPointer makes a
    // late call do nothing.
    QPointer<ClubReceipts> self(this);
    setUp->setEventDocStatusCallback(
        [self](int status, const QString& path, const QString&, int eventId) {
            if (self)
                self->statusChanged(status, path, eventId);
        });
    return true;
}

void ClubReceipts::reload() {
    const int event = CurrentCompetition::instance().id();
    // With no open event (id 0) the link is cleared and the set-up window is not asked.
    if (event == 0) {
        path_.clear();
        return;
    }
    // path_ is not set here; it only changes when statusChanged receives PathLoaded.
    if (connectSetUp())
        setUpWindow()->loadEventDocPath(event);
}

void ClubReceipts::addEntries(QMenu* menu) {
    // Three states: no link, a link whose file is missing on this computer, and a link whose file
    // exists.
    const bool linked = !path_.isEmpty();
    const bool exists = linked && QFileInfo::exists(path_);
    const QString printEntry = QStringLiteral("Quittungen drucken/editieren%lcMenuDots%");
    // A linked but missing file turns the print entry's text into "Quittungspfad nicht gefunden";
    // without a link the normal text is shown, but the entry stays disabled.
    QAction* print = menu->addAction(
        replaceLanguageString(linked && !exists ? QStringLiteral("Quittungspfad nicht gefunden")
                                                : printEntry),
        this, &ClubReceipts::printReceipts);
    print->setObjectName(QStringLiteral("PrintReceipts"));
    print->setEnabled(exists);
    QAction* setUp = menu->addAction(
        replaceLanguageString(QStringLiteral("Quittungsvorlage einrichten%lcMenuDots%")), this,
        &ClubReceipts::setUpReceipts);
    setUp->setObjectName(QStringLiteral("SetUpReceipts"));
    // Set-up is offered only with no link, no save in progress, a set-up window and an open event.
    setUp->setEnabled(!linked && !saving_ && setUpWindow() != nullptr &&
                      CurrentCompetition::instance().id() != 0);
    QAction* discard = menu->addAction(
        replaceLanguageString(QStringLiteral("Quittungsvorlage verwerfen%lcMenuDots%")), this,
        &ClubReceipts::discardReceipts);
    discard->setObjectName(QStringLiteral("DiscardReceipts"));
    // Discarding stays possible when the file is missing, so a link made on another computer can
    // still be removed.
    discard->setEnabled(linked && !removing_);
}

void ClubReceipts::printReceipts() {
    // Checked again because statusChanged calls this directly after PathSaved, without going
    // through the menu's enabled state.
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return;
    auto request = std::make_unique<TReceiptRequest>();
    request->eventId = CurrentCompetition::instance().id();
    request->eventName = CurrentCompetition::instance().name();
    // The data file lies in the document's directory under ReceiptData::kFileName.
    request->dataFile = ReceiptData::dataFileOf(path_);
    request->document = path_;
    // The result arrives later, through the finished handler, in written.
    thread_->AddRequest(std::move(request), tm_readonly);
}

void ClubReceipts::written(std::unique_ptr<TCommResponse> response, const QString& error,
                           int exceptionId, const QStringList& parameters) {
    // The response is known only as TCommResponse; a null cast result is reported as a
    // communication error instead of under the receipts caption.
    const auto* answer = dynamic_cast<const TReceiptResponse*>(response.get());
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters, error,
                     answer == nullptr ? QStringLiteral("Kommunikationsfehler") : kCreateCaption,
                     window_);
        return;
    }
    // False when writing failed, or when the worker ran without a thread.
    if (!answer->written) {
        AddException(0, {},
                     QStringLiteral("Daten konnten nicht nach \"") + answer->dataFile +
                         QStringLiteral("\" exportiert werden."),
                     kCreateCaption, window_);
        return;
    }
    // The document is opened only after its data file was written, so the merge reads the current
    // billing.
    if (!shellOpener().openFile(answer->document)) {
        // For example, "Quittung.docx" gives ".docx-Dateien" in the message, while a file without
        // a suffix gives just "-Dateien".
        const QString suffix = QFileInfo(answer->document).suffix();
        AddException(0, {},
                     QStringLiteral("Quittungsvorlage konnte nicht geöffnet werden. Stellen Sie "
                                    "sicher, dass ein Programm zum Öffnen von ") +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix) +
                         QStringLiteral("-Dateien eingerichtet ist."),
                     QStringLiteral("Quittungen anzeigen"), window_);
    }
}

void ClubReceipts::setUpReceipts() {
    const int event = CurrentCompetition::instance().id();
    // connectSetUp registers the callback, so the later PathSaved reaches statusChanged and starts
    // printing.
    if (event == 0 || !connectSetUp())
        return;
    setUpWindow()->showEventDocSetup(CurrentCompetition::instance().name(), event);
}

void ClubReceipts::discardReceipts() {
    const int event = CurrentCompetition::instance().id();
    if (path_.isEmpty() || event == 0 || !connectSetUp())
        return;
    // With the file present the user can also delete the files; with it missing only a yes/no on
    // removing the link is asked.
    if (QFileInfo::exists(path_)) {
        const Prompter::Answer answer = prompter().askYesNoCancel(
            window_, kDiscardCaption,
            QStringLiteral("Sollen auch die Daten(csv)- und Quittungsdatei gelöscht werden?\r\n"
                           "Ein Klick auf \"Nein\" entfernt nur den Link zur Quittungsvorlage "
                           "aus dem Programm."));
        if (answer == Prompter::Answer::Cancel)
            return;
        // The files go once the link is gone, so that a failure leaves both in place.
        filesToDelete_.clear();
        // Yes queues the data file and the document; No leaves the list empty, so only the link
        // goes.
        if (answer == Prompter::Answer::Yes)
            filesToDelete_ = QStringList{ReceiptData::dataFileOf(path_), path_};
        // The queued files are deleted in statusChanged on PathRemoved; on RemovingFailed the list
        // is dropped unused.
        setUpWindow()->removeEventDocPath(event);
        return;
    }
    if (prompter().askYesNo(window_, kDiscardCaption,
                            QStringLiteral("Die verknüpfte Quittungsdatei \"") + path_ +
                                QStringLiteral("\" wurde auf diesem Computer nicht gefunden.\r\n"
                                               "Möglicherweise ist sie auf einem anderen "
                                               "Computer eingerichtet.\r\n\r\nMöchten Sie die "
                                               "Verknüpfung dennoch entfernen?"))) {
        // Cleared so that a list left from an earlier prompt cannot delete files here.
        filesToDelete_.clear();
        setUpWindow()->removeEventDocPath(event);
    }
}

void ClubReceipts::statusChanged(int status, const QString& path, int eventId) {
    // Statuses for any other event, for example after the competition changed, are ignored.
    if (eventId != CurrentCompetition::instance().id())
        return;
    switch (status) {
        case IEventDocSetup::PathLoaded:
            path_ = path;
            break;
        case IEventDocSetup::SavingPath:
            saving_ = true;
            break;
        case IEventDocSetup::PathSaved:
            saving_ = false;
            path_ = path;
            // A freshly saved link prints right away: data file written, document opened.
            printReceipts();
            break;
        case IEventDocSetup::RemovingPath:
            removing_ = true;
            break;
        case IEventDocSetup::PathRemoved:
            removing_ = false;
            path_.clear();
            // Deletion happens only after the removal is confirmed; QFile::remove's result is not
            // checked.
            for (const QString& file : std::as_const(filesToDelete_))
                QFile::remove(file);
            filesToDelete_.clear();
            break;
        // Both failures reset the flags, drop the queued deletions and reload, so path_ again
        // matches the stored link.
        case IEventDocSetup::SavingFailed:
        case IEventDocSetup::RemovingFailed:
            saving_ = false;
            removing_ = false;
            filesToDelete_.clear();
            reload();
            break;
        default:
            break;
    }
}

}  // namespace plj::client
