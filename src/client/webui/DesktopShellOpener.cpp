/*
 * Hands a URL to Qt's desktop services and reports whether a handler started.
 */
#include "client/webui/DesktopShellOpener.h"

#include <QDesktopServices>

namespace plj::client {

bool DesktopShellOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace plj::client
