/*
 * Declares the club window: a list of clubs with their start fees and a detail group for one club,
 * backed by a communication thread whose answers pass through a gate before the form acts on them.
 * rows_ holds the last loaded records by id, currentClubId_ picks the one shown in the detail
 * group, and the dirty check compares the edits against that record.
 */
#pragma once

#include <map>
#include <memory>

#include "client/participants/IClubForm.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRole.h"
#include "client/teams/ClubRequestData.h"
#include "protocol/types/ParticipantTypes.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace plj::client {

class ClubReceipts;
class TClubRequest;
class TClubResponse;
class TCommResponse;
template <class Request, class Response>
class TeamsAnswerGate;
class TCommunicationThread;
class TTeamsTreeWidget;

// "%lcClub_pl%": the schools of the event with what each pays; creates, edits and removes
// them, and takes athletes or teams dropped on a row.
class TClubForm : public TPLJForm, public IClubForm {
    Q_OBJECT
public:
    explicit TClubForm(QWidget* parent = nullptr);
    ~TClubForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // Returns the club shown in the detail group, 0 when none.
    int getSelected() const override { return currentClubId_; }

    void createClub();
    void saveChanges();
    void removeSelected();
    void search();
    void exportCsv(bool executeAfterwards);
    // The overview printout of the listed clubs, in list order.
    void printOverview();
    std::vector<plj::ws::ClubType> listedClubs() const;
    void assignAthletes(const QList<int>& athleteIds, int clubId);
    void assignTeams(const QList<int>& teamIds, int clubId);

    // The billing address keeps at most this many characters.
    static constexpr int kMaxAddressLength = 500;
    // The start fees of a club as the list shows them ("12,50 €", "-" for nothing to pay).
    static QString feeText(double amount);

    TTeamsTreeWidget* listView() const { return ListView1; }
    QLineEdit* nameEdit() const { return NameEdit; }
    QLineEdit* commentEdit() const { return CommentEdit; }
    QPlainTextEdit* addressEdit() const { return AddressEdit; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }
    QLabel* statusLabel() const { return StatusLabel; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    ClubReceipts* receipts() const { return receipts_; }

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint32 send(std::unique_ptr<TClubRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TClubResponse& answer);
    void reloadOthers(const QList<WindowRole>& roles);
    void rowChosen();
    void loadDetail();
    void updateButtons();
    ClubRequestData detailRequest(int kind) const;
    void showContextMenu(const QPoint& position);

    TTeamsTreeWidget* ListView1;
    QLabel* StatusLabel;
    QPushButton* RemoveButton;
    QLineEdit* NameEdit;
    QLineEdit* CommentEdit;
    QPlainTextEdit* AddressEdit;
    QLabel* IdLabel;
    QPushButton* CreateButton;
    QPushButton* SaveButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;
    ClubReceipts* receipts_;

    // The clubs of the latest load by id; loadDetail and checkItemChanged read from it, and
    // showLoaded rebuilds it.
    std::map<int, plj::ws::ClubType> rows_;
    // 0 means no club: the detail group is empty, saving is off and no edit counts as dirty.
    int currentClubId_ = 0;
    // Set while a load is pending and while loadDetail fills the fields, so the address handler
    // does not treat programmatic text as an edit.
    bool loading_ = false;
    // The id of the last load request, handed to the gate with every answer.
    quint32 latestLoadId_ = 0;
    // Filters the thread's answers for this window; finished acts only on the non-null answers it
    // returns.
    std::unique_ptr<TeamsAnswerGate<TClubRequest, TClubResponse>> gate_;
};

}  // namespace plj::client
