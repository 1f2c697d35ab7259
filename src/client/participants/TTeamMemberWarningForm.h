#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plj::client {

// A repeat of the stored team member check.
struct TTeamMemberCheckRequest : TCommRequest {
    plj::ws::IDTypes providerIds;
    int competitionId = 0;
};

struct TTeamMemberCheckResponse : TCommResponse {
    plj::ws::checkParticipantConstraintsResponse invalid;
};

// "%lcTeam_joinedSubPrefix%mitglieder prüfen": the teams that break the member rules of their
// age class, one row per broken rule. A double click lists the team's members in the athlete
// window. The window lives only while it has rows.
class TTeamMemberWarningForm : public TPLJForm, public ITeamMemberWarning {
    Q_OBJECT
public:
    explicit TTeamMemberWarningForm(QWidget* parent = nullptr);
    ~TTeamMemberWarningForm() override;

    void showParticipantWarning(const plj::ws::checkParticipantConstraintsResponse& invalid,
                                const plj::ws::IDTypes& providerIds, int competitionId) override;
    // Repeats the stored check.
    void reloadData() override;

    QTreeWidget* listView() const { return ListView1; }
    QPushButton* closeButton() const { return CloseButton; }
    // Whether a check is under way (tests wait for it).
    bool isBusy() const { return pending_ > 0; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void openTeam(QTreeWidgetItem* item);

    QLabel* Label1;
    QTreeWidget* ListView1;
    QLabel* Label2;
    QPushButton* CloseButton;
    TCommunicationThread* CommunicationThread1;

    plj::ws::IDTypes providerIds_;
    int competitionId_ = 0;
    int pending_ = 0;
};

}  // namespace plj::client
