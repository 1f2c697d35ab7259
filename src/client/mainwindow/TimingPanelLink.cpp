/*
 * Registers a start-up step that makes the main window's timing panel follow the timing window's
 * polling state.
 */
#include "client/mainwindow/TimingPanelLink.h"

#include <QFrame>

#include "client/mainwindow/TMainForm.h"
#include "client/shell/ITimingConnector.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// The step is added during static initialisation, before the main loop starts.
const bool registered = StartupHooks::add(StartupHooks::Point::BeforeMainLoop, &linkTimingPanel);

}  // namespace

bool linkTimingPanel() {
    WindowRegistry& windows = WindowRegistry::instance();
    auto* mainForm = qobject_cast<TMainForm*>(windows.form(roles::MainForm));
    auto* timing = windows.as<ITimingConnector>(roles::TimingSettingsForm);
    if (mainForm == nullptr || timing == nullptr)
        return true;
    QFrame* panel = mainForm->timingPanel();
    // The listener shows or hides the panel on each later switch; the next line applies the
    // current state once.
    timing->setPollingListener([panel](bool enabled) { panel->setVisible(enabled); });
    panel->setVisible(timing->pollingEnabled());
    return true;
}

}  // namespace plj::client
