#pragma once

#include <QList>

namespace plj::client {

// The bib assignment window (role AssignBibForm).
class IBibAssignment {
public:
    virtual ~IBibAssignment() = default;
    // Offers consecutive bibs from firstBib to the athletes, in this order.
    virtual void ShowBibAssignDialog(int firstBib, const QList<int>& athleteIds) = 0;
};

}  // namespace plj::client
