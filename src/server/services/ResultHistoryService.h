#pragma once

namespace plj::server {

class ServiceHost;

// The result history: the changes of one result cell, of a participant or of an event, the
// station names of the sessions, and the undo of one change. An undo stores the value before
// the change through the same path as a typed result, as a new change; it is refused when the
// cell has changed since, so that no later entry is lost.
class ResultHistoryService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
