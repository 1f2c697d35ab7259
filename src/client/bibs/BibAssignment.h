#pragma once

#include <QList>
#include <functional>

namespace plj::client {

// Gives consecutive bibs to athletes in order, starting at the first bib: a bib another
// athlete holds is skipped (fault 40) and the athlete tries the next; an athlete that already
// has a bib (119) or whose removed bib carries results (41) is passed over and the next athlete
// tries the same bib. Any other fault ends the walk (the caller's transaction is then rolled
// back, so no assignment of the walk remains). setBib performs one assignment and throws the
// server's fault.
class BibAssignment {
public:
    using SetBib = std::function<void(int athleteId, int bib)>;
    static void assign(const QList<int>& athleteIds, int firstBib, const SetBib& setBib);
};

}  // namespace plj::client
