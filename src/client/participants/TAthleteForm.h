#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteDetail.h"
#include "client/participants/AthleteListTexts.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/TAthleteRequest.h"
#include "client/shell/IParticipantCheck.h"
#include "client/shell/TPLJForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace plj::client {

class AthleteFormMenus;
class TAthleteDetailGroup;
class TAthleteFilterBar;
class TAthleteListItem;
class TAthleteListView;
class TAthleteResponse;

// "%lcAth_pl%": every athlete of the event, filtered by age class, team or discipline (the
// athletes not yet in its list); creates, edits and removes athletes. It is the drag source
// for team, club and competition lists, and the cache other windows look athletes up in.
class TAthleteForm : public TPLJForm, public IAthleteForm, public IParticipantCheck {
    Q_OBJECT
public:
    explicit TAthleteForm(QWidget* parent = nullptr);
    ~TAthleteForm() override;

    // TPLJForm
    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // IAthleteForm
    void showAthlete(int athleteId, int teamId) override;
    void showTeamMembers(int teamId) override;
    void showDisc(int disciplineId, int ageClassId) override;
    void selectAthlete(int athleteId) override;
    void createNewAthleteWithBarcode(int blankBarcodeId) override;
    std::unique_ptr<plj::ws::AthleteType> getCachedAthleteByID(int athleteId) const override;
    std::unique_ptr<plj::ws::AthleteType> getCachedAthlete(int barcode) const override;
    QList<int> getSelectedIds() const override;
    void discParticipantsUpdated(int disciplineId) override;
    // IAthleteForm and IParticipantCheck
    void checkParticipantContraints(bool reportSuccess) override;

    // The window's actions.
    void saveChanges();
    void createAthlete();
    void removeSelected();
    void swapNames();
    void removeBibs();
    void assignBibs();
    void assignResults();
    void search() override;
    void exportCsv(bool executeAfterwards);
    void printOverview();
    void printPerTeam();

    int currentAthleteId() const { return currentAthleteId_; }
    // The blank barcode a new athlete will carry (0: none).
    int newEntryBarcode() const { return newEntryBarcode_; }
    int ageClassFilter() const;
    int teamFilter() const;
    int disciplineFilter() const;
    const AthleteFilterTexts& filterTexts() const { return filterTexts_; }
    // The id of the last load sent; answers to older loads are dropped.
    quint32 latestLoadId() const { return latestLoadId_; }

    TAthleteListView* listView() const { return ListView1; }
    QComboBox* ageClassFilterBox() const;
    QLabel* ageClassFixedLabel() const;
    QComboBox* teamFilterBox() const;
    QComboBox* disciplineFilterBox() const;
    QLineEdit* givenNameEdit() const;
    QLineEdit* surNameEdit() const;
    QLineEdit* bibEdit() const;
    QLineEdit* yearEdit() const;
    QLineEdit* barcodeEdit() const;
    QComboBox* genderBox() const;
    QComboBox* teamBox() const;
    QComboBox* clubBox() const;
    QLabel* idLabel() const;
    QLabel* statusLabel() const { return StatusLabel; }
    QPushButton* createButton() const;
    QPushButton* saveButton() const;
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The entries of the list's context menu, enabled for the current selection.
    QMenu* contextMenu();

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint32 send(std::unique_ptr<TAthleteRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void handleFault(TAthleteResponse& answer, const QString& error, int exceptionId,
                     const QStringList& parameters);
    void handleSuccess(TAthleteResponse& answer);
    void showLoaded(TAthleteResponse& answer);
    void refreshAfterChange();

    // The detail group.
    plj::ws::AthleteType currentRecord() const;
    void loadDetail(const plj::ws::AthleteType* stored);
    void detailEdited();
    void updateButtons();
    std::optional<AthleteRequestData> validatedRequest();

    // The list.
    // Makes the athlete's row the current and only selected one, quietly (0: no row).
    void selectRow(int athleteId);
    void rowChosen();
    void showContextMenu(const QPoint& position);

    // Filters.
    void filterChosen(QComboBox* box);
    // Asks about unsaved changes when there are any; true when the user declined.
    bool dirtyQuestionDeclined();

    QMenuBar* MenuBar1;
    TAthleteFilterBar* FilterBar;
    TAthleteListView* ListView1;
    QLabel* StatusLabel;
    TAthleteDetailGroup* GroupBox1;
    QLabel* BibInfoLabel;
    QPushButton* RemoveButton;
    QMenu* PopupMenu1;
    std::unique_ptr<AthleteFormMenus> menus_;
    TCommunicationThread* CommunicationThread1;

    int currentAthleteId_ = 0;
    bool loading_ = false;
    bool selecting_ = false;
    AthleteFilterTexts filterTexts_;
    quint32 latestLoadId_ = 0;
    // The bib field of the new entry: set only by a successful create.
    QString nextBibText_;
    // A blank barcode the new entry carries (createNewAthleteWithBarcode) until it is created.
    int newEntryBarcode_ = 0;
};

}  // namespace plj::client
