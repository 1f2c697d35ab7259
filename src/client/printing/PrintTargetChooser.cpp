/*
 * Keeps one process-wide chooser. It is created as the desktop's on first use and can be replaced
 * at any time; setPrintTargetChooser hands back the one it replaced so a caller can put it back.
 */
#include "client/printing/PrintTargetChooser.h"

#include "client/printing/DesktopPrintTargetChooser.h"

namespace plj::client {
namespace {

// A function-local static, so the holder exists on first call whatever order statics are
// initialised in.
std::unique_ptr<PrintTargetChooser>& current() {
    static std::unique_ptr<PrintTargetChooser> chooser;
    return chooser;
}

}  // namespace

PrintTargetChooser::~PrintTargetChooser() = default;

PrintTargetChooser& printTargetChooser() {
    // This also covers a reset to nullptr: the next call creates a fresh desktop chooser.
    if (!current())
        current() = std::make_unique<DesktopPrintTargetChooser>();
    return *current();
}

std::unique_ptr<PrintTargetChooser> setPrintTargetChooser(
    std::unique_ptr<PrintTargetChooser> chooser) {
    std::unique_ptr<PrintTargetChooser> previous = std::move(current());
    current() = std::move(chooser);
    return previous;
}

}  // namespace plj::client
