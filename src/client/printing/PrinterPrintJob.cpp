/*
 * Prints through a QPrinter by drawing on a PainterCanvas bound to it. create opens the canvas and
 * rejects a printer whose painter did not start. Drawing then goes through canvas(), and finish or
 * abort ends the canvas.
 */
#include "client/printing/PrinterPrintJob.h"

#include <QPrinter>

namespace plj::client {

PrinterPrintJob::PrinterPrintJob(std::shared_ptr<QPrinter> printer)
    : printer_(std::move(printer)) {}

PrinterPrintJob::~PrinterPrintJob() {
    // The canvas goes first, while the printer it paints on still exists.
    canvas_.reset();
}

std::unique_ptr<PrinterPrintJob> PrinterPrintJob::create(std::shared_ptr<QPrinter> printer,
                                                         QString* error) {
    // The constructor is private, so make_unique cannot reach it; the class's own static member
    // calls new instead.
    std::unique_ptr<PrinterPrintJob> job(new PrinterPrintJob(std::move(printer)));
    job->canvas_ = std::make_unique<PainterCanvas>(*job->printer_);
    if (!job->canvas_->active()) {
        if (error) {
            *error = QStringLiteral("Der Drucker \"%1\" nimmt keinen Druckauftrag an.")
                         .arg(job->printer_->printerName());
        }
        return nullptr;
    }
    return job;
}

void PrinterPrintJob::abort() {
    // Stops the printer first, then ends the painter that was drawing on it.
    printer_->abort();
    canvas_->end();
}

bool PrinterPrintJob::finish(QString* error) {
    const bool ended = canvas_->end();
    // The painter ending cleanly is not enough: a printer left in the Error or Aborted state also
    // counts as a failure.
    if (!ended || printer_->printerState() == QPrinter::Error ||
        printer_->printerState() == QPrinter::Aborted) {
        if (error) {
            *error = QStringLiteral(
                         "Der Druckauftrag \"%1\" konnte nicht an den Drucker \"%2\" "
                         "übergeben werden.")
                         .arg(printer_->docName(), printer_->printerName());
        }
        return false;
    }
    return true;
}

}  // namespace plj::client
