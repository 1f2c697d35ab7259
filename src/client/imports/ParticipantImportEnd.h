#pragma once

namespace plj::client {

// The end of a participant import that reached the event, whichever window sent it: every
// shown window reloads, the athlete window shows the new athletes and checks their teams
// without a success report, and its hint follows.
void finishParticipantImport();

}  // namespace plj::client
