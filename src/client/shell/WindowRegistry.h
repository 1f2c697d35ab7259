#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace plj::client {

class TPLJForm;

// Every window of the client by its role. Windows are made once at start from the factories
// that their own source files register, live for the whole run and are only shown and
// hidden; other parts open, reload or unload a window through its role, so a window that
// does not exist (yet) is simply skipped and no window needs another window's header.
//
// A role is the window's component name ("AthleteForm"), which is also its object name and
// the name of its placement keys in the settings file.
class WindowRegistry {
public:
    // When a window is made during start-up.
    enum class Stage {
        AtStart,      // with the other windows, before server and event are chosen
        AfterChoice,  // after server and event were chosen, before the main window shows
    };

    struct FormFactory {
        QString role;
        // Creation order within a stage: the main window first (0), the choose-competition
        // window next (1); the first kMainForms windows are the main windows of placement.
        int order = 100;
        std::function<std::unique_ptr<TPLJForm>()> create;
        Stage stage = Stage::AtStart;
        // Whether its position (and size) is restored and stored.
        bool placement = true;
        // Role of the window that it opens 30 pixels below and right of, without a stored
        // position.
        QString cascadeFrom;
    };

    static constexpr int kMainForms = 2;

    // Registers a window's factory; used from the window's own source file:
    //   const bool registered = WindowRegistry::registerFactory({...});
    // Returns true so that the result can initialise a static.
    static bool registerFactory(FormFactory factory);
    // The registered factories of a stage, in creation order.
    static QList<FormFactory> factories(Stage stage);

    // The registry of the running program.
    static WindowRegistry& instance();

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Makes the windows of a stage (each localised once built); returns them in order.
    QList<TPLJForm*> createStage(Stage stage);
    // Takes a window that was made elsewhere (owned) or only refers to it (not owned).
    void adopt(const QString& role, std::unique_ptr<TPLJForm> form);
    void add(const QString& role, TPLJForm* form);
    // Destroys the owned windows, last made first, and forgets all.
    void clear();

    TPLJForm* form(const QString& role) const;
    // The window of role as an interface it implements, or nullptr.
    template <class Interface>
    Interface* as(const QString& role) const {
        return dynamic_cast<Interface*>(static_cast<QObject*>(formObject(role)));
    }
    // Windows in the order they were made or added.
    QList<TPLJForm*> forms() const;
    // Windows that take part in placement, in order.
    QList<TPLJForm*> placedForms() const;
    QString cascadeAnchor(const QString& role) const;

    // Shows the window (TPLJForm::show). False when it does not exist.
    bool show(const QString& role);
    bool isShown(const QString& role) const;
    // Reloads the window when it is shown (with the unsaved-changes question when
    // checkDirty). False when nothing was reloaded.
    bool reloadIfVisible(const QString& role, bool checkDirty = true);
    // Drops the window's event data.
    void unload(const QString& role);
    void unloadAll();

private:
    QObject* formObject(const QString& role) const;

    struct Entry {
        QString role;
        QPointer<TPLJForm> form;
        bool placement = true;
        QString cascadeFrom;
    };
    QList<Entry> entries_;
    std::vector<std::unique_ptr<TPLJForm>> owned_;
};

}  // namespace plj::client
