#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace plj::client {

// The height and target list window as others reach it through the window registry (role
// PrintHighJumpForm): it edits the heights or target distances of one discipline and, when
// opened for printing, hands the list to the caller's printout.
class IHeightListDialog {
public:
    virtual ~IHeightListDialog() = default;

    // Opens the window for a discipline. resultFormat is the discipline's result format (its
    // stored number). With print, "Drucken" is offered and calls print with the values.
    virtual void openForDiscipline(int disciplineId, const QString& disciplineName,
                                   int resultFormat,
                                   std::function<void(const QList<int>&)> print = {}) = 0;
};

}  // namespace plj::client
