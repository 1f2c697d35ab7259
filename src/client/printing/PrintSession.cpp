/*
 * Runs a print from a widget. InitPrint picks a destination, from a dialog or the default, and
 * wraps a printer or PDF job in a TPrintManager. runPrint executes the caller's drawing body under
 * a wait dialog and turns a std::exception into an abort plus an error message. finishPrint ends
 * the job and opens any PDF that was written. ResultListPrint uses runPrint to print a tree view's
 * model with the view's column widths.
 */
#include "client/printing/PrintSession.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeView>
#include <exception>

#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/printing/ListViewPrint.h"
#include "client/printing/PdfPrintJob.h"
#include "client/printing/PrintTargetChooser.h"
#include "client/printing/PrinterPrintJob.h"
#include "client/shell/ShellServices.h"

namespace plj::client {
namespace {

const QString kCaption = QStringLiteral("Drucken");
const QString kSearching = QStringLiteral("Suche installierte Drucker...");
const QString kProcessing = QStringLiteral("Verarbeite Druckauftrag...");

void reportFailure(QWidget* parent, const QString& error) {
    prompter().showMessage(parent, kCaption, error, Prompter::Kind::Error);
}

}  // namespace

std::unique_ptr<TPrintManager> InitPrint(QWidget* parent, bool ask, const QString& title,
                                         bool landscape) {
    std::optional<PrintDestination> destination;
    if (ask) {
        Showwaitdialog(kSearching);
        destination = printTargetChooser().choose(parent, title, landscape);
        CloseWaitdialog(kSearching);
    } else {
        destination = printTargetChooser().defaultDestination(title, landscape);
    }
    // No destination, meaning the chooser was cancelled or no default exists, returns null without
    // a message.
    if (!destination)
        return nullptr;
    QString error;
    std::unique_ptr<PrintJob> job;
    // A non-null printer selects a printer job; otherwise the PDF path is used.
    if (destination->printer)
        job = PrinterPrintJob::create(destination->printer, &error);
    else
        job = PdfPrintJob::create(destination->pdfPath, title, landscape, &error);
    if (!job) {
        reportFailure(parent, error);
        return nullptr;
    }
    return std::make_unique<TPrintManager>(std::move(job), title);
}

// A PDF that was saved but cannot be opened only triggers a warning and still counts as success;
// printer jobs have an empty outputFile and skip this step.
bool finishPrint(QWidget* parent, TPrintManager& manager) {
    QString error;
    if (!manager.finish(&error)) {
        reportFailure(parent, error);
        return false;
    }
    const QString pdf = manager.outputFile();
    if (!pdf.isEmpty() && !shellOpener().openFile(pdf)) {
        prompter().showMessage(
            parent, kCaption,
            QStringLiteral("Die PDF-Datei wurde gespeichert, kann aber nicht angezeigt werden:\n%1")
                .arg(QDir::toNativeSeparators(pdf)),
            Prompter::Kind::Warning);
    }
    return true;
}

bool runPrint(QWidget* parent, const QString& title, bool landscape,
              const std::function<void(TPrintManager&)>& body, bool ask) {
    std::unique_ptr<TPrintManager> manager = InitPrint(parent, ask, title, landscape);
    if (!manager)
        return false;
    Showwaitdialog(kProcessing);
    QString failure;
    try {
        body(*manager);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The wait dialog closes before any message is shown.
    CloseWaitdialog(kProcessing);
    if (!failure.isEmpty()) {
        // The job is aborted before the error is reported, so nothing reaches the destination.
        manager->abort();
        reportFailure(parent, QStringLiteral("Der Druck ist fehlgeschlagen: %1").arg(failure));
        return false;
    }
    return finishPrint(parent, *manager);
}

bool ResultListPrint(QWidget* parent, const QTreeView& view, const QString& title,
                     const QString& subtitle, bool ask) {
    if (!view.model())
        return false;
    QList<int> widths;
    const int columns = view.model()->columnCount();
    // Hidden columns get width 0, so ListViewPrint leaves them out; the list is always printed in
    // landscape.
    for (int c = 0; c < columns; ++c)
        widths << (view.isColumnHidden(c) ? 0 : view.columnWidth(c));
    // The lambda captures by reference, which is valid because runPrint calls it before returning.
    return runPrint(
        parent, title, true,
        [&](TPrintManager& manager) {
            ListViewPrint::print(manager.canvas(), *view.model(), widths, title, subtitle,
                                 manager.printTime());
        },
        ask);
}

}  // namespace plj::client
