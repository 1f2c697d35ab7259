/*
 * Declares the squad-creation window: its controls, the loaded age classes, teams and squads, and
 * the preview rows computed from them. Public accessors expose the controls and the rows, and
 * recompute and createChecked can be called directly. Requests leave through send and return
 * through finished. targetChanged keeps the maximum's floor tied to the target before it
 * recomputes.
 */
#pragma once

#include "client/shell/TPLJForm.h"
#include "client/teams/SquadPreview.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
class TSquadCreateRequest;

// "Riegen anlegen": proposes squads from the teams without one (and fills existing squads) as
// a checked preview; creates the checked ones.
class TSquadCreateForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TSquadCreateForm(QWidget* parent = nullptr);
    ~TSquadCreateForm() override;

    void reloadData() override;

    // The limits the controls stand for (0: unlimited).
    SquadPreviewLimits limits() const;
    // Call this after the loaded data or the controls change; it also resets every check mark.
    void recompute();
    void createChecked();
    // Checks or unchecks the selected preview rows.
    void markSelected(bool checked);

    const std::vector<TSquadListItem>& rows() const { return rows_; }
    QSpinBox* targetBox() const { return TargetBox; }
    QSpinBox* maximumBox() const { return MaximumBox; }
    QCheckBox* fillBox() const { return FillBox; }
    QTreeWidget* previewList() const { return PreviewList; }
    QLabel* largestLabel() const { return LargestLabel; }
    QPushButton* createButton() const { return CreateButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;

private:
    void send(std::unique_ptr<TSquadCreateRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void targetChanged();
    void render();

    QSpinBox* TargetBox;
    QSpinBox* MaximumBox;
    QCheckBox* FillBox;
    QTreeWidget* PreviewList;
    QLabel* LargestLabel;
    QPushButton* CreateButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    std::vector<plj::ws::AgeClassType> ageClasses_;
    std::vector<plj::ws::TeamType> teams_;
    std::vector<plj::ws::SquadType> squads_;
    // Holds one entry per preview item, in the same order, which createChecked relies on.
    std::vector<TSquadListItem> rows_;
};

}  // namespace plj::client
