#pragma once

#include "client/webui/ShellOpener.h"

namespace plj::client {

// The system's own handler (xdg-open and friends through Qt).
class DesktopShellOpener : public ShellOpener {
public:
    bool openUrl(const QUrl& url) override;
};

}  // namespace plj::client
