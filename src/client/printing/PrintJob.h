#pragma once

#include <QString>

#include "client/printing/PrintCanvas.h"

namespace plj::client {

// One print job on a device: the canvas its pages are drawn on, and the end of the job,
// which reports whether the output reached its destination.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual PrintCanvas& canvas() = 0;
    // Ends the job; false with a message for the user when the output was lost. Called once.
    virtual bool finish(QString* error) = 0;
    // Drops the job after a failure while drawing: nothing reaches the destination.
    virtual void abort() = 0;
    // The file the job writes, empty for a printer.
    virtual QString outputFile() const { return {}; }
};

}  // namespace plj::client
