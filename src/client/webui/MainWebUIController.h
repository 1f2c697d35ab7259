#pragma once

#include <functional>

namespace plj::client {

class TWebUIController;

// The client's one browser session controller ("MainWebUIController"), made when the client
// has reached a server and freed at the end of the program (waiting at most 2000 ms for its
// listeners). Its windows come from the window registry (TWebUIWindowHost); the start
// parameters of a client started by the launcher open the session and its form request.

// The controller, or null before it was made.
TWebUIController* MainWebUIController();
// Makes the controller when there is none; used before every browser page request.
TWebUIController& checkMainWebUIController();
// Frees an existing controller and makes a new one.
TWebUIController& initMainWebUIController();
void freeMainWebUIController();

// How the session reads the open event and opens another one; until set, it sees no event
// and opens none.
void setWebUICompetitionAccess(std::function<int()> current, std::function<void(int)> open);

}  // namespace plj::client
