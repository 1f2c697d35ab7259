#pragma once

#include <QString>

namespace plj::client {

// Starts and stops the server on this PC through the scripts of its installation,
// "server/start.sh" and "server/stop.sh" below the program folder, run on their own with that
// folder as working directory. A script that cannot be run is reported ("Server starten" /
// "Server stoppen").
class LocalServerControl {
public:
    static QString serverFolder();
    static bool StartLocalServer();
    static bool StopLocalServer();
};

}  // namespace plj::client
