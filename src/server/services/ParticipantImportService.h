#pragma once

namespace plj::server {

class ServiceHost;

// The participant import of the browser page: a participant table (the layout the desktop
// client's CSV import reads) becomes athletes with their teams, age classes and schools in one
// writing call. Age classes, schools and teams are matched by name; athletes are always added.
class ParticipantImportService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
