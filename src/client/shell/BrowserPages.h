#pragma once

#include <QString>

#include <functional>

class QObject;

// Browser pages as the windows ask for them ("participants/import", "certificates", ...).
// The browser session (its controller) installs the handler once it exists; until then a
// request is only logged.
namespace plj::client {

using ShowInBrowserHandler =
    std::function<void(QObject* sourceForm, const QString& path, bool submitCompetitionId)>;

void setShowInBrowserHandler(ShowInBrowserHandler handler);
void showInBrowser(QObject* sourceForm, const QString& path, bool submitCompetitionId);

}  // namespace plj::client
