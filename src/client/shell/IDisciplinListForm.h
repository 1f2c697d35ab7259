#pragma once

#include <QList>

namespace plj::client {

// The competition list window (role DisciplinListForm) as other windows use it.
class IDisciplinListForm {
public:
    virtual ~IDisciplinListForm() = default;
    // Makes the discipline (0: keeps the window's own) current and shows the window, loaded.
    virtual void showAndLoadDisciplin(int disciplineId) = 0;
    // Takes the athletes or teams out of the discipline's list (asking about their results).
    virtual void removeAbstractAthlete(const QList<int>& ids, int disciplineId) = 0;
    // Prints the competition list of one heat (0: the heats as chosen for printing) with the
    // steps (heights or target distances) as columns.
    virtual void PrintHighJump(const QList<int>& steps, int heatNo, bool flag) = 0;
};

}  // namespace plj::client
