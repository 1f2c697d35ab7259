/*
 * Keeps the client's windows by role. Factories registered from static initialisers are collected
 * in one process-wide list; createStage builds a stage's windows from them and owns them, while
 * adopt and add take windows made elsewhere. Each entry holds its form through a QPointer, so a
 * window destroyed outside the registry reads as null and every lookup skips it. Internal lookups
 * go through find, which never reports. The public form, show and reload calls go through form,
 * which reports a missing window as a fault only after markComplete; clear resets that.
 */
#include "client/shell/WindowRegistry.h"

#include "client/shell/TLogger.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRoles.h"

#include <QtGlobal>

#include <algorithm>

namespace plj::client {

namespace {

// A function-local static is built on first use, so registerFactory works even when it runs from
// another file's static initialiser before this file's namespace-scope objects would exist.
std::vector<WindowRegistry::FormFactory>& registeredFactories() {
    static std::vector<WindowRegistry::FormFactory> factories;
    return factories;
}

// A role that must have its window but has none, or a name that is no role at all: a fault
// of the program, never of the user.
void reportFault(const QString& text) {
    PLJ_LOGGER().log(ll_error, text);
    // Q_ASSERT_X is compiled out when QT_NO_DEBUG is defined, so release builds only log.
    Q_ASSERT_X(false, "WindowRegistry", qPrintable(text));
}

// Unknown names are reported here, so each string overload faults on a bad name whether or not
// start-up is complete, and then returns false or nullptr.
std::optional<WindowRole> knownRole(const QString& roleName) {
    std::optional<WindowRole> role = WindowRole::fromName(roleName);
    if (!role) {
        reportFault(QStringLiteral("Unknown window role: ") + roleName);
    }
    return role;
}

}  // namespace

// Appends without checking for duplicates; a second factory for the same role is skipped by
// createStage, because find already sees the first one's window.
bool WindowRegistry::registerFactory(FormFactory factory) {
    registeredFactories().push_back(std::move(factory));
    return true;
}

std::vector<WindowRegistry::FormFactory> WindowRegistry::factories(Stage stage) {
    std::vector<FormFactory> result;
    for (const FormFactory& factory : registeredFactories()) {
        if (factory.stage == stage) {
            result.push_back(factory);
        }
    }
    // stable_sort keeps factories of equal order in registration order, which across source files
    // follows static initialisation and so is not fixed by the language. Example: orders 100, 0,
    // 99 come out 0, 99, 100.
    std::stable_sort(result.begin(), result.end(),
                     [](const FormFactory& a, const FormFactory& b) { return a.order < b.order; });
    return result;
}

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

WindowRegistry::~WindowRegistry() {
    clear();
}

QList<TPLJForm*> WindowRegistry::createStage(Stage stage) {
    QList<TPLJForm*> made;
    for (const FormFactory& factory : factories(stage)) {
        // A role that already has a live window, added earlier or made in a previous stage, is not
        // made again.
        if (find(factory.role) != nullptr) {
            continue;
        }
        std::unique_ptr<TPLJForm> created = factory.create();
        // A factory may return nothing; that role then stays empty, and markComplete reports it if
        // it is Registered.
        if (!created) {
            continue;
        }
        // The object name becomes the role name, which is what cascadeAnchor later matches.
        created->setObjectName(factory.role.name());
        created->replaceLanguageLables();
        TPLJForm* raw = created.get();
        // Ownership moves into owned_, while the entry keeps only a guarded pointer.
        owned_.push_back(std::move(created));
        entries_.push_back({factory.role, raw, factory.placement, factory.cascadeFrom});
        made.append(raw);
    }
    return made;
}

void WindowRegistry::adopt(WindowRole role, std::unique_ptr<TPLJForm> form) {
    TPLJForm* raw = form.get();
    owned_.push_back(std::move(form));
    add(role, raw);
}

void WindowRegistry::add(WindowRole role, TPLJForm* form) {
    if (form->objectName().isEmpty()) {
        form->setObjectName(role.name());
    }
    // Windows taken by adopt or add always take part in placement and have no cascade anchor; form
    // must not be null, since its name is read.
    entries_.push_back({role, form, true, std::nullopt});
}

void WindowRegistry::clear() {
    entries_.clear();
    complete_ = false;
    // Popping from the back destroys the owned windows last made first, an order that
    // vector::clear does not promise.
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

void WindowRegistry::markComplete() {
    complete_ = true;
    for (const WindowRole& role : roles::all) {
        // OnDemand roles are skipped, since their dialogs are never in the registry.
        if (role.state() == WindowRole::State::Registered && find(role) == nullptr) {
            reportFault(QStringLiteral("Window missing after start-up: ") + role.name());
        }
    }
}

TPLJForm* WindowRegistry::find(WindowRole role) const {
    for (const Entry& entry : entries_) {
        // Entries whose form was destroyed are passed over, so a later entry of the same role can
        // still be found.
        if (entry.role == role && entry.form) {
            return entry.form;
        }
    }
    return nullptr;
}

// Returns the form as a QObject so that the as templates can dynamic_cast it; going through form
// keeps the fault report for a missing window.
QObject* WindowRegistry::formObject(WindowRole role) const {
    return form(role);
}

QObject* WindowRegistry::formObject(const QString& roleName) const {
    return form(roleName);
}

TPLJForm* WindowRegistry::form(WindowRole role) const {
    TPLJForm* found = find(role);
    if (found == nullptr && complete_) {
        reportFault(QStringLiteral("Window not in the registry: ") + role.name());
    }
    return found;
}

TPLJForm* WindowRegistry::form(const QString& roleName) const {
    const std::optional<WindowRole> role = knownRole(roleName);
    return role ? form(*role) : nullptr;
}

QList<TPLJForm*> WindowRegistry::forms() const {
    QList<TPLJForm*> result;
    for (const Entry& entry : entries_) {
        if (entry.form) {
            result.append(entry.form);
        }
    }
    return result;
}

QList<TPLJForm*> WindowRegistry::placedForms() const {
    QList<TPLJForm*> result;
    for (const Entry& entry : entries_) {
        if (entry.form && entry.placement) {
            result.append(entry.form);
        }
    }
    return result;
}

// Matches by object name and returns the first match's anchor, which is itself empty for a window
// without one.
std::optional<WindowRole> WindowRegistry::cascadeAnchor(const QString& objectName) const {
    for (const Entry& entry : entries_) {
        if (entry.form && entry.form->objectName() == objectName) {
            return entry.cascadeFrom;
        }
    }
    return std::nullopt;
}

bool WindowRegistry::show(WindowRole role) {
    TPLJForm* target = form(role);
    if (target == nullptr) {
        return false;
    }
    target->show();
    return true;
}

bool WindowRegistry::show(const QString& roleName) {
    const std::optional<WindowRole> role = knownRole(roleName);
    return role && show(*role);
}

bool WindowRegistry::isShown(WindowRole role) const {
    const TPLJForm* target = form(role);
    return target != nullptr && target->isVisible();
}

bool WindowRegistry::isShown(const QString& roleName) const {
    const std::optional<WindowRole> role = knownRole(roleName);
    return role && isShown(*role);
}

// The result is the form's own reloadFormData answer, so it can be false even for a shown window.
bool WindowRegistry::reloadIfVisible(WindowRole role, bool checkDirty) {
    TPLJForm* target = form(role);
    if (target == nullptr || !target->isVisible()) {
        return false;
    }
    return target->reloadFormData(checkDirty);
}

bool WindowRegistry::reloadIfVisible(const QString& roleName, bool checkDirty) {
    const std::optional<WindowRole> role = knownRole(roleName);
    return role && reloadIfVisible(*role, checkDirty);
}

void WindowRegistry::unload(WindowRole role) {
    if (TPLJForm* target = form(role)) {
        target->unload();
    }
}

// Iterates over the snapshot of live windows that forms returns.
void WindowRegistry::unloadAll() {
    for (TPLJForm* target : forms()) {
        target->unload();
    }
}

}  // namespace plj::client
