#pragma once

#include <QString>

class QWidget;

namespace plj::client {

// The discipline windows (roles DisciplinForm and DisciplinForm2). Either instance answers
// for both where a call concerns the pair.
class IDisciplinForm {
public:
    virtual ~IDisciplinForm() = default;
    // Opens the discipline (0: keeps the window's own) in a window other than caller: the
    // first hidden one, else the one activated least recently.
    virtual void ShowDisciplinForm(QWidget* caller, int disciplineId, int aggregatorId) = 0;
    // Reloads the discipline windows (only the visible ones when visibleOnly).
    virtual void reloadDisciplinForms(bool visibleOnly) = 0;
    // The age class chosen in the window's detail group, and its name.
    virtual int getCurrentSelectedAgeClass() const = 0;
    virtual QString getCurrentSelectedAgeClassName() const = 0;
    // Whether any discipline window shows.
    virtual bool isDiscVisible() const = 0;
};

}  // namespace plj::client
