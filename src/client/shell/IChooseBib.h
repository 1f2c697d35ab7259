#pragma once

#include <vector>

namespace plj::client {

// The bib choice as result entry reaches it through the window registry (role ChooseBibForm).
class IChooseBib {
public:
    virtual ~IChooseBib() = default;

    // Lets the user pick one of the bibs; 0 when none was chosen. Without bibs nothing is
    // shown: with report the user is told that the participant has no bib.
    virtual int ChooseBib(const std::vector<int>& bibs, bool report) = 0;
};

}  // namespace plj::client
