#include "client/bibs/BibAssignment.h"

#include <limits>

#include "protocol/PljFault.h"

namespace plj::client {

void BibAssignment::assign(const QList<int>& athleteIds, int firstBib, const SetBib& setBib) {
    int bib = firstBib;
    for (int athlete : athleteIds) {
        for (;;) {
            try {
                setBib(athlete, bib);
                ++bib;
                break;
            } catch (const ws::PljFault& fault) {
                if (fault.exceptionId() == 40 && bib < std::numeric_limits<int>::max()) {
                    ++bib;  // taken: the same athlete tries the next bib
                    continue;
                }
                if (fault.exceptionId() == 41 || fault.exceptionId() == 119)
                    break;  // passed over; the next athlete tries the same bib
                throw;
            }
        }
    }
}

}  // namespace plj::client
