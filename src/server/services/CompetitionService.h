#pragma once

#include <QString>

namespace plj::server {

class CompetitionStore;
class ServiceHost;

// Events: list, create, change, remove; the start fee per athlete.
class CompetitionService {
public:
    static void install(ServiceHost& host);
    // Refuses a blank name (206) and the name of another event (2), ignoring surrounding blanks.
    static void checkName(CompetitionStore& store, const QString& name, int self);
};

}  // namespace plj::server
