/*
 * Handles the two discipline window instances as a pair, looking each up by role in the window
 * registry. It picks an instance to open a discipline in, finds the partner of an instance, and
 * reloads the instances or the windows that depend on them. all() returns only the instances that
 * exist and cast to TDisciplinForm, so the other functions work with zero, one or two.
 */
#include "client/disciplines/DisciplineWindows.h"

#include "client/disciplines/TDisciplinForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::DisciplineWindows {

QList<TDisciplinForm*> all() {
    QList<TDisciplinForm*> forms;
    for (WindowRole role : {roles::DisciplinForm, roles::DisciplinForm2}) {
        if (auto* form = qobject_cast<TDisciplinForm*>(WindowRegistry::instance().form(role)))
            forms.append(form);
    }
    return forms;
}

TDisciplinForm* choose(QWidget* caller) {
    TDisciplinForm* oldest = nullptr;
    for (TDisciplinForm* form : all()) {
        if (form == caller)
            continue;
        // A hidden instance is taken at once, even if a visible one was already seen.
        if (!form->isVisible())
            return form;
        // Among visible instances, the smaller lastActivated wins. When the caller is the only
        // instance, the result is nullptr.
        if (oldest == nullptr || form->lastActivated() < oldest->lastActivated())
            oldest = form;
    }
    return oldest;
}

TDisciplinForm* other(const TDisciplinForm* form) {
    for (TDisciplinForm* candidate : all()) {
        if (candidate != form)
            return candidate;
    }
    return nullptr;
}

void reload(bool visibleOnly) {
    bool any = false;
    const QList<TDisciplinForm*> forms = all();
    bool declined = false;
    for (TDisciplinForm* form : forms) {
        if (!visibleOnly || form->isVisible()) {
            // reloadFormData is called before declined is read, so no instance is skipped after an
            // earlier one declines.
            declined = !form->reloadFormData(true) || declined;
            any = true;
        }
    }
    // With no visible instance, the first one is still reloaded, so the data is fetched at least
    // once.
    if (!any && !forms.isEmpty())
        declined = !forms.first()->reloadFormData(true);
    // The event parameters are reloaded with every discipline window; a kept window still
    // passes them on.
    if (declined)
        WindowRegistry::instance().reloadIfVisible(roles::GlobalParameterForm, true);
}

void informOthers(const TDisciplinForm* form) {
    // The partner reloads only when it is visible, and with false, unlike the registry windows
    // below.
    if (TDisciplinForm* second = other(form); second != nullptr && second->isVisible())
        second->reloadFormData(false);
    WindowRegistry& windows = WindowRegistry::instance();
    for (WindowRole role :
         {roles::DisciplinListForm, roles::ResultDialog, roles::AnalyseForm, roles::AthleteForm,
          roles::TeamForm, roles::SquadForm, roles::ScheduleForm, roles::DisciplinePlaceForm}) {
        windows.reloadIfVisible(role, true);
    }
    // A visible result check window is closed rather than reloaded.
    if (TPLJForm* check = windows.form(roles::ResultCheckForm); check && check->isVisible())
        check->close();
}

}  // namespace plj::client::DisciplineWindows
