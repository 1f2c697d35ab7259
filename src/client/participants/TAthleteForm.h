#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteDetail.h"
#include "client/participants/AthleteListTexts.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/TAthleteRequest.h"
#include "client/shell/TPLJForm.h"
#include "client/webui/IParticipantCheck.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidgetItem;

namespace plj::client {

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
    void search();
    void exportCsv(bool executeAfterwards);
    void printOverview();
    void printPerTeam();

    int currentAthleteId() const { return currentAthleteId_; }
    int ageClassFilter() const { return ageClassFilter_; }
    int teamFilter() const { return teamFilter_; }
    int disciplineFilter() const { return disciplineFilter_; }
    const AthleteFilterTexts& filterTexts() const { return filterTexts_; }
    // The id of the last load sent; answers to older loads are dropped.
    quint32 latestLoadId() const { return latestLoadId_; }

    TAthleteListView* listView() const { return ListView1; }
    QComboBox* ageClassFilterBox() const { return AgeClassFilterBox; }
    QLabel* ageClassFixedLabel() const { return AgeClassFixedLabel; }
    QComboBox* teamFilterBox() const { return TeamFilterBox; }
    QComboBox* disciplineFilterBox() const { return DiscFilterBox; }
    QLineEdit* givenNameEdit() const { return GivenNameEdit; }
    QLineEdit* surNameEdit() const { return SurNameEdit; }
    QLineEdit* bibEdit() const { return BibEdit; }
    QLineEdit* yearEdit() const { return YearEdit; }
    QLineEdit* barcodeEdit() const { return BarcodeEdit; }
    QComboBox* genderBox() const { return GenderBox; }
    QComboBox* teamBox() const { return TeamBox; }
    QComboBox* clubBox() const { return ClubBox; }
    QLabel* idLabel() const { return IdLabel; }
    QLabel* statusLabel() const { return StatusLabel; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The entries of the list's context menu, enabled for the current selection.
    QMenu* contextMenu();

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                       void (TAthleteForm::*slot)());
    quint32 send(std::unique_ptr<TAthleteRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void handleFault(TAthleteResponse& answer, const QString& error, int exceptionId,
                     const QStringList& parameters);
    void handleSuccess(TAthleteResponse& answer);
    void showLoaded(const TAthleteResponse& answer);
    void refreshAfterChange();

    // The detail group.
    AthleteDetail detailInputs() const;
    plj::ws::AthleteType currentRecord() const;
    void loadDetail(const plj::ws::AthleteType* stored);
    void detailEdited();
    void updateButtons();
    std::optional<AthleteRequestData> validatedRequest();

    // The list.
    TAthleteListItem* rowOf(int athleteId) const;
    QList<TAthleteListItem*> selectedRows() const;
    void selectRow(TAthleteListItem* row);
    void rowChosen();
    void showContextMenu(const QPoint& position);

    // Filters.
    void filterChosen(QComboBox* box, int& stored);
    void applyTeamFilterLayout();
    void selectById(QComboBox* box, int id);
    void fillChoice(QComboBox* box, const ChoiceItems& items, int& stored);
    // Asks about unsaved changes when there are any; true when the user declined.
    bool dirtyQuestionDeclined();

    static QString kindCaption(int kind);

    QMenuBar* MenuBar1;
    QComboBox* AgeClassFilterBox;
    QLabel* AgeClassFixedLabel;
    QComboBox* TeamFilterBox;
    QComboBox* DiscFilterBox;
    TAthleteListView* ListView1;
    QLabel* StatusLabel;
    QGroupBox* GroupBox1;
    QLineEdit* GivenNameEdit;
    QLineEdit* SurNameEdit;
    QLineEdit* BibEdit;
    QLineEdit* YearEdit;
    QComboBox* GenderBox;
    QComboBox* TeamBox;
    QComboBox* ClubBox;
    QLineEdit* BarcodeEdit;
    QLabel* IdLabel;
    QLabel* BibInfoLabel;
    QPushButton* CreateButton;
    QPushButton* SaveButton;
    QPushButton* RemoveButton;
    QMenu* PopupMenu1;
    QAction* AssignResultsItem;
    QAction* AssignBibsItem;
    QAction* RemoveBibsItem;
    QAction* SwapNamesItem;
    QAction* RemoveItem;
    TCommunicationThread* CommunicationThread1;

    int teamChoice_ = 0;
    int clubChoice_ = 0;
    int ageClassFilter_ = 0;
    int teamFilter_ = 0;
    int disciplineFilter_ = 0;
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
