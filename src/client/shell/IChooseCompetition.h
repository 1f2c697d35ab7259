#pragma once

namespace plj::client {

// The choice of server and event as the main window and other parts reach it through the
// window registry (role ChooseCompetitionForm). The open event itself is read through
// CurrentCompetition / getCompetitionId.
class IChooseCompetition {
public:
    virtual ~IChooseCompetition() = default;

    // Chooses server and event: at start without showing the dialog first, from the menu
    // with it. True when an event was chosen.
    virtual bool setCompetition(bool forceShowDialog) = 0;
    // Reloads the event list of the current server and selects the event competitionId;
    // with setComp opens it as "Ok" does.
    virtual void selectNewComp(int competitionId, bool setComp) = 0;
    // Whether the server in use is the one on this PC.
    virtual bool isLocalServer() const = 0;
    // Stops the server on this PC.
    virtual void stopLocalServerAndClearDefault() = 0;
};

}  // namespace plj::client
