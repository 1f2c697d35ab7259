#pragma once

#include <QUrl>

#include <memory>

namespace plj::client {

// Opens a file or an address with the program the desktop has registered for it (browser
// pages, documents, exported files).
class ShellOpener {
public:
    virtual ~ShellOpener();
    // True when the desktop accepted the request.
    virtual bool open(const QUrl& url) = 0;

    // A local file as an address.
    bool openFile(const QString& path);
};

// The ShellOpener in use; the desktop's own unless one was installed.
ShellOpener& shellOpener();
// Installs opener (nullptr: back to the desktop's) and returns the previous one.
std::unique_ptr<ShellOpener> setShellOpener(std::unique_ptr<ShellOpener> opener);

}  // namespace plj::client
