/*
 * Hands addresses to the toolkit's desktop services and turns away invalid ones before the desktop
 * is asked.
 */
#include "client/platform/DesktopShellOpener.h"

#include <QDesktopServices>

namespace plj::client {

bool DesktopShellOpener::open(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace plj::client
