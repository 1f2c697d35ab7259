#pragma once

#include <QUrl>

namespace plj::client {

// Opens an address or a file with the program the system has registered for it.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // False when no program could be started for it.
    virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace plj::client
