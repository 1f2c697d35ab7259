#pragma once

#include "client/shell/TLanguageForm.h"

#include <QStringList>

#include <functional>
#include <optional>

class QMenu;
class QTimer;

namespace plj::client {

// Base of every window of the client (on TLanguageForm): the bookkeeping of unsaved
// changes with its questions, reloading, showing from anywhere, the number of the open
// context menu, and storing the window's placement after the user moved or resized it.
class TPLJForm : public TLanguageForm {
    Q_OBJECT
public:
    static constexpr int DOUBLE_CHECK_TIMEOUT_MS = 1000;

    explicit TPLJForm(QWidget* parent = nullptr);
    ~TPLJForm() override;

    // Shows the window and brings it forward; a minimised window is restored and its
    // formShown() runs once more. Every action that opens a window uses this.
    void show();

    // Loads the window's data, as a rule by sending a request.
    virtual void reloadData() = 0;
    // Whether the inputs of part differ from the loaded data.
    virtual bool checkItemChanged(const QString& part);
    // Called when part turns dirty or clean (typically to enable a save button).
    virtual void dirtyDataChangeCallback(bool dirty, const QString& part);
    // Drops the data of the current event.
    virtual void unload();

    // Asks about unsaved changes unless checkDirty is false, then reloadData(). False when
    // the user declined and nothing was reloaded.
    bool reloadFormData(bool checkDirty);

    void DoItemChangeCheck(const QString& part);
    void setDirtyData(const QString& part);
    void resetDirtyData(const QString& part);
    void clearAllDirtyData();
    bool hasDirtyData(const QString& part) const;
    bool hasOverallDirtyData() const;
    QStringList getDirtyDataParts() const;

    // When part holds unsaved changes: runs callback with form (when both are given) and
    // asks whether to go on. True when the caller must stop.
    bool checkDirtyDataMessage(const QString& part,
                               const std::function<void(TPLJForm*)>& callback = {},
                               TPLJForm* form = nullptr);
    // Asks text (caption: caption, or the window's title when empty). A question within a
    // second of a confirmed one is not shown and counts as confirmed. True when declined.
    bool showDirtyDataMessage(const QString& caption, const QString& text);

    bool isPopupOpen(int number) const { return openPopupMenu_ == number; }
    void setPopupOpen(int number) { openPopupMenu_ = number; }
    void resetPopupOpen() { openPopupMenu_ = -1; }
    // Keeps the open-menu number for menu: set while it shows, onPopupMenuLeave when it
    // closes.
    void trackPopupMenu(QMenu* menu, int number);

    bool checkDirtyDataOnClose = true;
    QString closeMessage;
    QString reloadMessage;
    QString checkMessage;

    // Whether the user can resize the window (its placement then includes its size).
    bool isResizable() const;

protected:
    // The window's on-show handler: each time it is shown, and again when show() restores
    // it from minimised.
    virtual void formShown();
    // The end of a context menu's loop; by default forgets the open menu.
    virtual void onPopupMenuLeave();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placementChangedByUser();

    QStringList dirtyData_;
    // While now is before this time, a further unsaved-changes question counts as confirmed.
    std::optional<qint64> doubleCheckUntil_;
    int openPopupMenu_ = -1;
    QTimer* placementTimer_;
};

}  // namespace plj::client
