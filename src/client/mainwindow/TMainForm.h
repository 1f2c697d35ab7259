#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/shell/IMainWindow.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRole.h"

#include <QList>
#include <QPointer>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;

namespace plj::client {

// The main window: its menu opens every tool window, its caption names the open event, and
// it owns the application-wide keys, the refresh of all shown windows (F5), the export of
// the open event to a file and the closing of the program. A fixed-size window.
// Its caption reads "Talentis - Wettkampfprogramm - Starting..." until start-up is done.
class TMainForm : public TPLJForm, public IMainWindow {
    Q_OBJECT
public:
    // F5 reloads at most once in this time.
    static constexpr qint64 kRefreshGuardMs = 1500;
    // Context hints of the tool windows show this long after the window opened.
    static constexpr int kHintDelayMs = 800;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void reloadData() override;

    // The main window of the running program (in the window registry), or nullptr.
    static TMainForm* instance();

    // Brings the window to the front at another program's request.
    void activateFromOutside();

    // The open event changed: caption and application title follow it.
    void onCompetitionChange();
    void RefreshButton(bool skipTemplates) override;
    void ReloadAll() override;
    void SubscribeForKeyCommand(QWidget* ownerForm, TKeyCommandCallback handler) override;
    bool SendKeyCommand(int key) override;
    void SetNewTimingData() override;
    void ResetSetTimingData() override;
    void WebClientStatusChange(bool connected) override;

    // "Veranstaltung exportieren": asks for the file, then exports in the background.
    void exportCompetition();
    // The export's name proposal for an event name: "A/B: Test" gives "A_B__Test.pjc".
    static QString exportFileName(const QString& competitionName);

    // The application-wide key handling (every key press before it reaches a window);
    // true when the key was handled and must not go on.
    bool handleApplicationKey(QKeyEvent* event);

    // A menu entry by its component name ("Veranstaltung1", "CupWertung1", ...).
    QAction* menuEntry(const QString& name) const;
    QMenuBar* menuBar() const { return menuBar_; }
    QFrame* timingPanel() const { return Panel1; }
    QLabel* webClientConnectionImage() const { return WebClientConnectionImage; }
    TCommunicationThread* exportThread() const { return ExportCommunicationThread; }
    // Set once the server on this PC was stopped from the menu; closing then does not ask.
    bool serverStopped() const { return serverStopped_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ends the program once the window has closed.
    virtual void endApplication();

private:
    struct KeySubscription {
        QPointer<QWidget> owner;
        TKeyCommandCallback handler;
    };

    void buildMenu();
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      const std::function<void()>& action);
    // An entry that opens role's window (and shows hint).
    QAction* addWindowEntry(QMenu* menu, const QString& name, const QString& caption,
                            WindowRole role, const QString& hint = QString());
    QAction* addSeparator(QMenu* menu, const QString& name);
    void setHidden(const QStringList& names, bool hidden);
    void openWindow(WindowRole role, const QString& hint = QString());
    // A Ctrl shortcut's window (the key is taken).
    bool openShortcutWindow(WindowRole role);
    void changeCompetition();
    void stopServerAndQuit();
    void resetHints();
    bool escapeHandledByControl(QWidget* focus) const;
    void exportFinished(std::unique_ptr<TCommResponse> response, const QString& error,
                        int exceptionId, const QStringList& parameters);
    void setExportEnabled(bool enabled);

    QMenuBar* menuBar_;
    QLabel* WebClientConnectionImage;
    QFrame* Panel1;
    TCommunicationThread* ExportCommunicationThread;
    QList<KeySubscription> subscriptions_;
    qint64 nextRefreshAllowed_ = 0;
    bool serverStopped_ = false;
    // The key event last passed on unhandled and the widget it was at: the filter sees an
    // event again for each parent it propagates to, and acts on it only the first time.
    // Esc was announced while a pop-up was open: its press is the pop-up's.
    bool escapeForPopup_ = false;
    const QEvent* lastPassedEvent_ = nullptr;
    QPointer<QWidget> lastPassedTo_;
};

}  // namespace plj::client
