#pragma once

namespace plj::client {

// The event import window (role CompImportForm).
class ICompImport {
public:
    virtual ~ICompImport() = default;
    // Asks for an event file or template and shows the window for it.
    virtual void showImportDialog() = 0;
};

}  // namespace plj::client
