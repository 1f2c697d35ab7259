#pragma once

#include <map>
#include <memory>

#include "client/shell/TPLJForm.h"
#include "client/teams/ISquadForm.h"
#include "client/teams/SquadRequestData.h"
#include "protocol/types/DisciplineTypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidgetItem;

namespace plj::client {

class TCommResponse;
template <class Request, class Response>
class TeamsAnswerGate;
class TCommunicationThread;
class TSquadRequest;
class TSquadResponse;
class TTeamsTreeWidget;

// "Riegeneinteilung": the squads of the event; edits one squad and its ordered team list
// (teams dragged in from the team window), renumbers squads by Ctrl+drag and assigns squads to
// the disciplines of their age class.
class TSquadForm : public TPLJForm, public ISquadForm {
    Q_OBJECT
public:
    explicit TSquadForm(QWidget* parent = nullptr);
    ~TSquadForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    void showSquad(int squadId) override;
    void showDisc(int disciplineId, int ageClassId) override;
    void createSquad();
    void saveChanges();
    void removeSelected();
    void newSquad();
    // Kind 4 for the given squads.
    void assignToDisciplines(const std::vector<int>& squadIds);
    // Teams dropped into the detail team list at a row (-1: the end).
    void dropTeams(const std::vector<plj::ws::TeamType>& teams, int position);
    // Teams dropped on a squad row: appended to that squad at once.
    void dropTeamsOnSquad(const std::vector<int>& teamIds, int squadId);
    // Selected squad rows dragged with Ctrl onto a row.
    void renumberOnto(int targetSquadId);
    void chooseAgeClass();

    int currentSquadId() const { return currentSquadId_; }
    bool conflictAccepted() const { return conflict_; }
    TTeamsTreeWidget* listView() const { return ListView1; }
    TTeamsTreeWidget* teamList() const { return TeamList; }
    QSpinBox* orderIndexBox() const { return OrderIndex; }
    QLineEdit* nameEdit() const { return NameEdit; }
    QComboBox* ageClassBox() const { return AgeClassBox; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* assignAllButton() const { return AssignAllButton; }
    QPushButton* autoCreateButton() const { return AutoCreateButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint32 send(std::unique_ptr<TSquadRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TSquadResponse& answer);
    void refreshAfterChange(int kind);
    void setBusy(bool busy);
    const plj::ws::SquadType* currentRow() const;
    void rowChosen();
    void loadDetail();
    void showTeams(const std::vector<plj::ws::TeamType>& teams);
    std::vector<int> teamIds() const;
    void updateButtons();
    void filterChosen();
    SquadRequestData detailRequest(int kind) const;
    std::vector<plj::ws::TeamType> teamsOfDrop(const QMimeData* data) const;
    void showContextMenu(const QPoint& position);
    void showTeamMenu(const QPoint& position);
    void removeSelectedTeams();

    QComboBox* AgeClassFilter;
    QComboBox* DisciplineFilter;
    TTeamsTreeWidget* ListView1;
    QPushButton* AssignAllButton;
    QPushButton* AutoCreateButton;
    QPushButton* RemoveButton;
    QSpinBox* OrderIndex;
    QLineEdit* NameEdit;
    QComboBox* AgeClassBox;
    TTeamsTreeWidget* TeamList;
    QPushButton* ShowTeamsButton;
    QLabel* IdLabel;
    QPushButton* CreateButton;
    QPushButton* SaveButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    std::map<int, plj::ws::SquadType> rows_;
    std::vector<plj::ws::TeamType> teams_;  // the detail's team list
    int currentSquadId_ = 0;
    int ageClassChoice_ = 0;
    int ageClassFilter_ = 0;
    int disciplineFilter_ = 0;
    bool conflict_ = false;
    bool loading_ = false;
    quint32 latestLoadId_ = 0;
    std::unique_ptr<TeamsAnswerGate<TSquadRequest, TSquadResponse>> gate_;
};

}  // namespace plj::client
