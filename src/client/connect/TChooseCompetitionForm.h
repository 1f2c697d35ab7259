#pragma once

#include "client/shell/IChooseCompetition.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/ParticipantTypes.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QEventLoop;
class QListWidget;
class QPushButton;
class QTimer;

namespace plj::client {

class ServerDiscovery;

// The dialog "Veranstaltung auswählen": which server the client talks to (the one on this PC,
// one found on the network, one used before, or a typed address) and which event is open.
// It checks that the server's version fits the client, lists the server's events and opens,
// deletes or imports one, and starts and stops the server on this PC. One instance for the
// whole run; the open event itself lives in CurrentCompetition.
class TChooseCompetitionForm : public TPLJForm, public IChooseCompetition {
    Q_OBJECT
public:
    explicit TChooseCompetitionForm(QWidget* parent = nullptr);
    ~TChooseCompetitionForm() override;

    // IChooseCompetition
    bool setCompetition(bool forceShowDialog) override;
    void selectNewComp(int competitionId, bool setComp) override;
    // True when the server address contains the address of the server on this PC
    // ("localhost:8080").
    bool isLocalServer() const override;
    void stopLocalServerAndClearDefault() override;

    void reloadData() override;

    // Makes competition current (none: std::nullopt), tells the subscribers and stores its
    // identifier as the last event ("Competition"/"currentCompetition").
    void SetCompetitionId(std::optional<plj::ws::CompetitionType> competition);

    // The address that stands for "Veranstaltung auf diesem PC" (default "localhost", i.e.
    // http://localhost:8080). Tests point it at their own server.
    static void setLocalServerAddress(const QString& address);
    static QString localServerAddress();
    // How long "Start" waits for the server it started (default 14000 ms).
    static void setServerStartWaitMs(int ms);

    // The dialog's steps, also driven by tests.
    void PopulateServers();
    void UpdateComboBox();
    void SelectDefaultServer();
    void ComboBox1Select(bool fromStop = false);
    bool checkServerCompatibility();
    void ShowListBoxError(const QString& text);
    void SaveCurrentServer();
    void SelectCompetitionListItem(int competitionId);
    void LoadCompetition(bool closewindow);
    void deleteSelectedCompetition();
    void startServerClicked();
    void stopServerClicked();
    void discoveryRound();
    void addFoundServer(const QString& address);

    QComboBox* serverCombo() const { return ComboBox1; }
    QListWidget* competitionList() const { return ListBox1; }
    QPushButton* okButton() const { return Button1; }
    QPushButton* importButton() const { return Button3; }
    QPushButton* startButton() const { return Button4; }
    QPushButton* stopButton() const { return Button5; }
    QAction* deleteAction() const { return DeleteAction; }
    QTimer* discoveryTimer() const { return Timer1; }
    ServerDiscovery* discovery() const { return discovery_; }
    const QStringList& foundServers() const { return FFoundServers; }
    const QStringList& savedServers() const { return FSavedServers; }
    // The event a list row carries; none for a message line.
    std::optional<plj::ws::CompetitionType> entryAt(int row) const;

signals:
    // The dialog was closed or hidden (ends its modal run).
    void dialogHidden();

protected:
    void formShown() override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ends the program after the dialog was closed without an event; tests replace it.
    virtual void terminateApplication();

private:
    bool showDialog();
    bool firstEntrySelected() const;
    void selectComboEntry(const QString& text);
    void clearList();
    void updateOkButton();
    void stopDiscovery();
    void markUsed() { alreadyUsed_ = true; }

    QComboBox* ComboBox1;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button7;
    QAction* DeleteAction;
    QTimer* Timer1;
    ServerDiscovery* discovery_;

    // The event that was current when the dialog opened, and its identifier.
    std::optional<plj::ws::CompetitionType> tempCompetition;
    int FlastID = 0;
    QStringList FSavedServers;
    QStringList FFoundServers;
    // Parallel to the list's rows: each row's event, none for a message line.
    std::vector<std::optional<plj::ws::CompetitionType>> entries_;
    bool alreadyUsed_ = false;
    bool welcomeShown_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace plj::client
