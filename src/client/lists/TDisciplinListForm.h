#pragma once

#include <QList>
#include <map>
#include <memory>
#include <optional>

#include "client/lists/ListPrintSelection.h"
#include "client/printing/SheetHeat.h"
#include "client/results/DisciplineInfo.h"
#include "client/shell/IDisciplinListForm.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AllTypes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QStatusBar;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
class TDiscListRequest;
class TDiscListResponse;
class TParticipantTreeView;
class TTeamsTreeWidget;
struct DiscListRequestData;

// "Wettkampflisten erstellen": who starts in which heat of one discipline and at which
// position. Participants are dragged in from the athlete or team window, moved inside the tree
// or removed; squads assigned to the discipline fill the heats on the server. Every change is
// a server call followed by a full reload.
class TDisciplinListForm : public TPLJForm, public IDisciplinListForm {
    Q_OBJECT
public:
    explicit TDisciplinListForm(QWidget* parent = nullptr);
    ~TDisciplinListForm() override;

    void reloadData() override;
    void unload() override;

    void showAndLoadDisciplin(int disciplineId) override;
    void removeAbstractAthlete(const QList<int>& ids, int disciplineId) override;
    void PrintHighJump(const QList<int>& steps, int heatNo, bool flag) override;

    // The user's commands, as the menus and keys run them.
    void chooseDiscipline(int disciplineId);
    void addHeat();
    void removeSelected();
    void removeSelectedSquads();
    void assignFittingSquads();
    void setLock(bool locked);
    void sendTimingList();
    // "Wettkampfliste": all heats (0) or one, after the format question.
    void printCompetitionList(int heatNo);
    // Zone tally sheets (TDisciplinListTally.cpp): of a heat (0: all heats), and blank ones.
    void printTallySheets(int heatNo);
    void printBlankTallySheets();
    // Drops as the tree and the squad list receive them.
    void dropOnTree(const QMimeData* data, const QModelIndex& target);
    void dropSquads(const QMimeData* data);

    int currentDisciplineId() const { return disciplineId_; }
    int listVersion() const { return listVersion_; }
    bool isLocked() const { return locked_; }
    bool manualChangesPermitted() const { return manualPermitted_; }
    const TDisciplineInfo* currentInfo() const;
    TParticipantTreeView* tree() const { return TreeView1; }
    TTeamsTreeWidget* squadList() const { return ListView2; }
    QComboBox* disciplineBox() const { return ComboBox1; }
    QLabel* lockLabel() const { return Label3; }
    QLabel* ageClassLabel() const { return Label2; }
    QCheckBox* checkBox() const { return CheckBox1; }
    QStatusBar* statusBar() const { return StatusBar1; }
    QAction* lockAction() const { return LockAction; }
    QAction* unlockAction() const { return UnlockAction; }
    QAction* sendTimingAction() const { return SendTimingAction; }
    QAction* placeSortAction() const { return PlaceSortAction; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

    // The heats a print of heatNo (0: all) takes, in print order; empty after a reported
    // problem or a declined question.
    QList<PrintHeat> heatsToPrint(int heatNo);
    // The chosen heats as the sheets print them: participants, squad, place and start time.
    QList<SheetHeat> sheetHeats(const QList<PrintHeat>& chosen) const;

protected:
    void formShown() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class LockState { Pending, NotLoaded, Unlocked, Locked };

    quint32 send(const DiscListRequestData& data, bool newContext);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TDiscListResponse& answer);
    void refreshAfterChange(const TDiscListResponse& answer);
    void setUiLockStatus(LockState state);
    void updateTimingAction();
    void updatePrintMenu();
    bool permitManualChange();
    bool checkNoOfParticipants(const QList<PrintHeat>& heats);
    void printHeats(int heatNo, const QList<int>& steps, bool promptLock);
    void printStepList(int heatNo, int format);
    void printLapCounts(int heatNo);
    void addTallyEntries(QMenu* menu, int heatNo);
    void promptPartLock();
    void exportTimingLists(int timingId);
    void showTreeMenu(const QPoint& position);
    // Result entry at the discipline's heat and row (0: none).
    void openResultEntry(int heat, int row);
    void showSquadMenu(const QPoint& position);
    QList<int> selectedParticipantIds() const;

    QComboBox* ComboBox1;
    QLabel* Label2;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button5;
    TParticipantTreeView* TreeView1;
    TTeamsTreeWidget* ListView2;
    QLabel* Label3;
    QStatusBar* StatusBar1;
    QMenu* PrintMenu;
    QAction* LockAction;
    QAction* UnlockAction;
    QAction* SendTimingAction;
    QAction* PrintListAction;
    QAction* PrintHeightsAction;
    QAction* PrintTargetsAction;
    QAction* PrintCollectionAction;
    QAction* PrintLapCountAction;
    QAction* PrintTallyAction;
    QAction* PlaceSortAction;
    TCommunicationThread* CommunicationThread1;

    std::vector<TDisciplineInfo> disciplines_;
    int disciplineId_ = 0;
    int ageClassId_ = 0;
    int listVersion_ = -1;
    bool locked_ = false;
    bool manualPermitted_ = false;
    std::map<int, SquadSchedule> schedule_;
    std::optional<plj::ws::getDisciplinParticipantsResponse> participants_;
    std::vector<plj::ws::SquadType> squads_;
    quint32 latestLoadId_ = 0;
};

}  // namespace plj::client
