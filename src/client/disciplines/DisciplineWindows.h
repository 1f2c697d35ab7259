#pragma once

#include <QList>

class QWidget;

namespace plj::client {

class TDisciplinForm;

// The two discipline windows as a pair, found through the window registry.
namespace DisciplineWindows {

// Both instances that exist, the first one first.
QList<TDisciplinForm*> all();
// The instance to open a discipline in for caller: the first hidden one other than caller,
// else the one activated least recently.
TDisciplinForm* choose(QWidget* caller);
// The other instance of form, or nullptr.
TDisciplinForm* other(const TDisciplinForm* form);
// Reloads the instances (the visible ones when visibleOnly; the first when none was).
void reload(bool visibleOnly);
// After a change in form: the other visible instance and the windows that show disciplines.
void informOthers(const TDisciplinForm* form);

}  // namespace DisciplineWindows

}  // namespace plj::client
