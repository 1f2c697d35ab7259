#pragma once

#include "client/shell/WindowRole.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plj::client {

class TPLJForm;

// Every window of the client by its role. Windows are made once at start from the factories
// that their own source files register, live for the whole run and are only shown and
// hidden; other parts open, reload or unload a window through its role (WindowRoles.h), so no
// window needs another window's header.
//
// Once start-up has made every window (markComplete), a missing window of a registered role,
// like a name that is no role, is a fault: an assertion in debug builds, a logged error
// otherwise.
class WindowRegistry {
public:
    // When a window is made during start-up.
    enum class Stage {
        AtStart,      // with the other windows, before server and event are chosen
        AfterChoice,  // after server and event were chosen, before the main window shows
    };

    struct FormFactory {
        WindowRole role;
        // Creation order within a stage: the main window first (0), the choose-competition
        // window next (1); the first kMainForms windows are the main windows of placement.
        int order = 100;
        std::function<std::unique_ptr<TPLJForm>()> create;
        Stage stage = Stage::AtStart;
        // Whether its position (and size) is restored and stored.
        bool placement = true;
        // Role of the window that it opens 30 pixels below and right of, without a stored
        // position.
        std::optional<WindowRole> cascadeFrom = std::nullopt;
    };

    static constexpr int kMainForms = 2;

    // Registers a window's factory; used from the window's own source file:
    //   const bool registered = WindowRegistry::registerFactory({...});
    // Returns true so that the result can initialise a static.
    static bool registerFactory(FormFactory factory);
    // The registered factories of a stage, in creation order.
    static std::vector<FormFactory> factories(Stage stage);

    // The registry of the running program.
    static WindowRegistry& instance();

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Makes the windows of a stage (each localised once built); returns them in order.
    QList<TPLJForm*> createStage(Stage stage);
    // Takes a window that was made elsewhere (owned) or only refers to it (not owned).
    void adopt(WindowRole role, std::unique_ptr<TPLJForm> form);
    void add(WindowRole role, TPLJForm* form);
    // Destroys the owned windows, last made first, and forgets all.
    void clear();
    // Start-up has made all windows: checks that every registered role has its window and from
    // now on treats a missing one as a fault.
    void markComplete();

    TPLJForm* form(WindowRole role) const;
    // The same for a role named as text (an object name, a menu entry's data); a name that
    // is not in the role table is a fault.
    TPLJForm* form(const QString& roleName) const;
    // The window of role as an interface it implements, or nullptr.
    template <class Interface>
    Interface* as(WindowRole role) const {
        return dynamic_cast<Interface*>(formObject(role));
    }
    template <class Interface>
    Interface* as(const QString& roleName) const {
        return dynamic_cast<Interface*>(formObject(roleName));
    }
    // Windows in the order they were made or added.
    QList<TPLJForm*> forms() const;
    // Windows that take part in placement, in order.
    // Windows that take part in placement, in order.
    QList<TPLJForm*> placedForms() const;
    // The window that the window of the object name opens cascaded from, or nothing.
    std::optional<WindowRole> cascadeAnchor(const QString& objectName) const;

    // Shows the window (TPLJForm::show). False when it does not exist.
    bool show(WindowRole role);
    bool show(const QString& roleName);
    bool isShown(WindowRole role) const;
    bool isShown(const QString& roleName) const;
    // Reloads the window when it is shown (with the unsaved-changes question when
    // checkDirty). False when nothing was reloaded.
    bool reloadIfVisible(WindowRole role, bool checkDirty = true);
    bool reloadIfVisible(const QString& roleName, bool checkDirty = true);
    // Drops the window's event data.
    void unload(WindowRole role);
    void unloadAll();

private:
    QObject* formObject(WindowRole role) const;
    QObject* formObject(const QString& roleName) const;
    TPLJForm* find(WindowRole role) const;

    struct Entry {
        WindowRole role;
        QPointer<TPLJForm> form;
        bool placement = true;
        std::optional<WindowRole> cascadeFrom;
    };
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<TPLJForm>> owned_;
    bool complete_ = false;
};

}  // namespace plj::client
