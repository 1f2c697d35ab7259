/*
 * Declares the team window, which lists the event's teams and edits the chosen one in the detail
 * fields below the list. Each listed team is kept in rows_ under its team id, and that is the same
 * id the list items carry, so list rows and map entries are matched by id. Work against the
 * services goes out as a TTeamRequest through send(), which returns a quint32. The answer comes
 * back in finished() with a requestId, and showLoaded() applies a load answer to the widgets.
 * Through ITeamForm, other windows can read the selection or point the window at a discipline and
 * age class.
 */
#pragma once

#include <map>
#include <memory>

#include "client/participants/ITeamForm.h"
#include "client/shell/TPLJForm.h"
#include "client/teams/TeamRequestData.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace plj::client {

class TCommResponse;
template <class Request, class Response>
class TeamsAnswerGate;
class TCommunicationThread;
class TTeamRequest;
class TTeamResponse;
class TTeamsTreeWidget;

// "%lcTeam_pl%": the teams of the event with their age class, paying school and squad;
// creates, edits and removes them and takes athletes dropped on a row as members.
class TTeamForm : public TPLJForm, public ITeamForm {
    Q_OBJECT
public:
    explicit TTeamForm(QWidget* parent = nullptr);
    ~TTeamForm() override;

    // TPLJForm
    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // ITeamForm
    int getSelected() const override;
    QList<int> getSelectedIds() const override;
    std::vector<plj::ws::TeamType> getSelectedTeams() const override;
    void showDisc(int disciplineId, int ageClassId) override;
    void discParticipantsUpdated(int disciplineId) override;

    void createTeam();
    void saveChanges();
    void removeSelected();
    void search();
    void exportCsv(bool executeAfterwards);
    // The overview printout of the listed teams, in list order.
    void printOverview();
    std::vector<plj::ws::TeamType> listedTeams() const;
    QString filterPrintText() const;
    // Athletes dropped on the team's row (asks first).
    void assignAthletes(const QList<int>& athleteIds, int teamId);

    int currentTeamId() const { return currentTeamId_; }
    TTeamsTreeWidget* listView() const { return ListView1; }
    QComboBox* ageClassFilterBox() const { return AgeClassFilter; }
    QComboBox* disciplineFilterBox() const { return DisciplineFilter; }
    QLineEdit* nameEdit() const { return NameEdit; }
    QComboBox* ageClassBox() const { return AgeClassBox; }
    QComboBox* clubBox() const { return ClubBox; }
    QLineEdit* coachEdit() const { return CoachEdit; }
    QLineEdit* responsibleEdit() const { return ResponsibleEdit; }
    QLabel* idLabel() const { return IdLabel; }
    QLabel* statusLabel() const { return StatusLabel; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* clubsButton() const { return ClubsButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One listed team, together with the two UI-info texts that a load fetches for each team under
    // TeamCommands' responsible-person and coach keys.
    struct Row {
        plj::ws::TeamType team;
        QString responsiblePerson;
        QString coach;
    };

    quint32 send(std::unique_ptr<TTeamRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TTeamResponse& answer);
    void refreshAfterChange(int kind);
    void setBusy(bool busy);

    const Row* currentRow() const;
    void loadDetail();
    void rowChosen();
    void updateButtons();
    void filterChosen();
    void chooseClub();
    void showContextMenu(const QPoint& position);
    // Builds the inputs of a request of the given kind, for the kinds that act on the detail
    // fields.
    TeamRequestData detailRequest(int kind) const;

    QComboBox* AgeClassFilter;
    QComboBox* DisciplineFilter;
    TTeamsTreeWidget* ListView1;
    QLabel* StatusLabel;
    QPushButton* RemoveButton;
    QLineEdit* NameEdit;
    QComboBox* AgeClassBox;
    QComboBox* ClubBox;
    QPushButton* ClubsButton;
    QLineEdit* ResponsibleEdit;
    QLineEdit* CoachEdit;
    QLabel* IdLabel;
    QPushButton* CreateButton;
    QPushButton* SaveButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    // Keyed by team id; listedTeams() and filterPrintText() read it, and list items whose id has
    // no entry here are left out of the printout.
    std::map<int, Row> rows_;
    // Starts at 0, the value chosenId() returns when no row is chosen.
    int currentTeamId_ = 0;
    int ageClassChoice_ = 0;
    // A value of 0 means no age class filter; filterPrintText() adds the age class only when this
    // is nonzero.
    int ageClassFilter_ = 0;
    // A value of 0 means no discipline filter, as checked in filterPrintText().
    int disciplineFilter_ = 0;
    bool loading_ = false;
    quint32 latestLoadId_ = 0;
    std::unique_ptr<TeamsAnswerGate<TTeamRequest, TTeamResponse>> gate_;
};

}  // namespace plj::client
