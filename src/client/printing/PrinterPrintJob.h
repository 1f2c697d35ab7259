#pragma once

#include <memory>

#include "client/printing/PainterCanvas.h"
#include "client/printing/PrintJob.h"

class QPrinter;

namespace plj::client {

// A print job on a printer set up in the system print dialog.
class PrinterPrintJob final : public PrintJob {
public:
    // Null with a message when the printer does not take the job.
    static std::unique_ptr<PrinterPrintJob> create(std::shared_ptr<QPrinter> printer,
                                                   QString* error);
    ~PrinterPrintJob() override;

    PrintCanvas& canvas() override { return *canvas_; }
    bool finish(QString* error) override;
    void abort() override;

private:
    explicit PrinterPrintJob(std::shared_ptr<QPrinter> printer);

    std::shared_ptr<QPrinter> printer_;
    std::unique_ptr<PainterCanvas> canvas_;
};

}  // namespace plj::client
