#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the main window offers the other windows, reached without its header. When the main
// window does not exist (a test without it), the calls do nothing and answer false.
namespace plj::client {

// A handler of a key command (a Qt key code, pressed with Ctrl); true when it handled it.
using TKeyCommandCallback = std::function<bool(int key)>;

// Reloads every shown window (F5); at most once in 1.5 seconds.
void RefreshButton(bool skipTemplates);
// Makes every window drop the data of the previous event.
void ReloadAll();
// Appends a subscription: the handler runs for Ctrl key commands while ownerForm is active.
void SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler);
// Calls the handler of the active window when it subscribed; its result, else false.
bool SendKeyCommand(int key);
// The timing exchange reported new data / the user has seen it.
void SetNewTimingData();
void ResetSetTimingData();
// A browser session was connected or disconnected.
void WebClientStatusChange(bool connected);

}  // namespace plj::client
