#pragma once

namespace plj::server {

class ServiceHost;

// Athletes: create, change (with the bib and result warnings), remove, list with the filters
// of the athlete window, look up by id, barcode or blank barcode, bibs, swapped names, and the
// blank barcode ranges.
class AthleteService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
