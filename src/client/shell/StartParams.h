#pragma once

#include <QString>
#include <QStringList>

namespace plj::client {

// What the launcher passes on behalf of the browser user interface: "sessionId=",
// "formId=", "contextId=" and "competitionId=" arguments (prefixes in any letter case). All
// empty when the client was started by hand.
struct StartParams {
    QString paramSessionId;
    QString paramFormId;
    QString paramContextId;
    // From "competitionId=scheme:host:port:id": "scheme://host[:port]" and "id".
    QString paramServerURL;
    QString paramCompetitionId;

    // A value longer than this, or one with control characters, is not taken: these texts
    // come from a browser address and go on into requests and the session handshake.
    static constexpr qsizetype kMaxValueLength = 1024;
};

// Reads the start parameters from the arguments (without the program name). A later
// argument with the same prefix replaces an earlier one; other arguments are ignored.
StartParams getStartParams(const QStringList& arguments);

// The start parameters of the running program (read once at start; the form request is
// cleared once handled).
StartParams& startParams();

}  // namespace plj::client
