#pragma once

namespace plj::client {

// What the browser session needs of the main window (role MainForm): its connection symbol,
// and reloading every open window after a participant import.
class IWebUIMainWindow {
public:
    virtual ~IWebUIMainWindow() = default;
    // Shows or hides the symbol of a connected browser.
    virtual void WebClientStatusChange(bool connected) = 0;
    virtual void RefreshButton(bool skipTemplates) = 0;
};

}  // namespace plj::client
