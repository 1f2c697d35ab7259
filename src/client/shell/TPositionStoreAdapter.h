#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

namespace plj::client {

class TPLJForm;

// Restores and stores the position (and for resizable windows the size) of the windows
// that take part, in section "WindowPositions" of the settings file under the window's
// name followed by ".PosX", ".PosY", ".Width" and ".Height".
class TPositionStoreAdapter {
public:
    // What the settings file holds for a window; -1 for a missing value.
    struct Stored {
        int x = -1;
        int y = -1;
        int width = -1;
        int height = -1;
    };
    enum class Role { Main, Other };

    // Placement of a window: stored values where they fit on the screen, the main window at
    // the top left, others centred or (cascadeFrom) 30 pixels below and right of another
    // window; a window partly off the screen goes to the edge, a resizable one larger than
    // the screen is shrunk to it.
    static QRect place(const Stored& stored, QSize windowSize, bool resizable, Role role,
                       QSize screen, std::optional<QPoint> cascadeFrom = std::nullopt);

    // Places every window in order. The first numberOfMainForms windows are the main
    // windows. screen: the screen's size (default: the primary screen).
    TPositionStoreAdapter(QList<TPLJForm*> forms, int numberOfMainForms,
                          QSize screen = QSize());
    ~TPositionStoreAdapter();
    TPositionStoreAdapter(const TPositionStoreAdapter&) = delete;
    TPositionStoreAdapter& operator=(const TPositionStoreAdapter&) = delete;

    // The store of the running program (the last one made), or nullptr.
    static TPositionStoreAdapter* current();

    // A window made later (after start-up) joins, and is placed at once.
    void addForm(TPLJForm* form);

    // A window without a stored position opens 30 pixels below and right of anchor.
    void setCascade(TPLJForm* form, TPLJForm* anchor);

    void initWindowPosition(TPLJForm* form);
    void storeWindowPosition(TPLJForm* form);
    void storeAllWindows();
    // Every window after the main windows: unsaved changes dropped without asking, closed.
    void closeAllNonMainWindows();
    // Before switching the event: asks about each unsaved part of each non-main window;
    // true as soon as the user declines (the switch is cancelled).
    bool checkAllDirtyData();

    static Stored readStored(const QString& name);

private:
    bool isMain(TPLJForm* form) const;

    QList<QPointer<TPLJForm>> forms_;
    int numberOfMainForms_;
    QSize screen_;
    QHash<TPLJForm*, QPointer<TPLJForm>> cascade_;
};

}  // namespace plj::client
