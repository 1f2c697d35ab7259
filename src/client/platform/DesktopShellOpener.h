#pragma once

#include "client/platform/ShellOpener.h"

namespace plj::client {

// The desktop's registered programs, through the toolkit (xdg-open on Linux desktops).
class DesktopShellOpener final : public ShellOpener {
public:
    bool open(const QUrl& url) override;
};

}  // namespace plj::client
