/*
 * Ends a participant import by refreshing, showing the athlete window, checking it and scheduling
 * its hint.
 */
#include "client/imports/ParticipantImportEnd.h"

#include "client/shell/IParticipantCheck.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

void finishParticipantImport() {
    RefreshButton(false);
    WindowRegistry& registry = WindowRegistry::instance();
    registry.show(roles::AthleteForm);
    // The window is shown before the lookup; when it does not implement IParticipantCheck, the
    // check is skipped.
    if (auto* check = registry.as<IParticipantCheck>(roles::AthleteForm))
        check->checkParticipantContraints(false);
    ShowHintDelayed(QStringLiteral("ATHWND"), 800);
}

}  // namespace plj::client
