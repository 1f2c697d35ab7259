/*
 * Forwards each main-window service to the window registered in WindowRegistry under
 * roles::MainForm, looking it up again on every call, and does nothing when no such window is
 * found.
 */
#include "client/shell/MainWindowServices.h"

#include "client/shell/IMainWindow.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

IMainWindow* mainForm() {
    // Because the window is looked up on every call, no pointer to a main window that no longer
    // exists is kept.
    return WindowRegistry::instance().as<IMainWindow>(roles::MainForm);
}

}  // namespace

void RefreshButton(bool skipTemplates) {
    if (IMainWindow* form = mainForm()) {
        form->RefreshButton(skipTemplates);
    }
}

void ReloadAll() {
    if (IMainWindow* form = mainForm()) {
        form->ReloadAll();
    }
}

void SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler) {
    if (IMainWindow* form = mainForm()) {
        // The handler is moved into the main window's subscriptions; without a main window it is
        // simply dropped.
        form->SubscribeForKeyCommand(ownerForm, std::move(handler));
    }
}

bool SendKeyCommand(int key) {
    IMainWindow* form = mainForm();
    // With no main window, no handler can run, so the key counts as not handled.
    return form != nullptr && form->SendKeyCommand(key);
}

void SetNewTimingData() {
    if (IMainWindow* form = mainForm()) {
        form->SetNewTimingData();
    }
}

void ResetSetTimingData() {
    if (IMainWindow* form = mainForm()) {
        form->ResetSetTimingData();
    }
}

void WebClientStatusChange(bool connected) {
    if (IMainWindow* form = mainForm()) {
        form->WebClientStatusChange(connected);
    }
}
}  // namespace plj::client
