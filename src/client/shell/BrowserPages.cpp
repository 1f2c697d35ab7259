/*
 * Keeps one browser-page handler in a function-local static; showInBrowser forwards each request
 * to it, or only logs a warning while none is installed.
 */
#include "client/shell/BrowserPages.h"

#include "client/shell/TLogger.h"

namespace plj::client {

namespace {

ShowInBrowserHandler& handler() {
    static ShowInBrowserHandler current;
    return current;
}

}  // namespace

void setShowInBrowserHandler(ShowInBrowserHandler value) {
    handler() = std::move(value);
}

void showInBrowser(QObject* sourceForm, const QString& path, bool submitCompetitionId) {
    // An empty std::function tests false, so nothing is called before setShowInBrowserHandler.
    if (handler()) {
        handler()(sourceForm, path, submitCompetitionId);
    } else {
        PLJ_LOGGER().log(ll_warning, QStringLiteral("No browser session for: ") + path);
    }
}

}  // namespace plj::client
