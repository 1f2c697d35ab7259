#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/disciplines/DisciplineDetail.h"
#include "client/disciplines/TDisciplinRequest.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/TPLJForm.h"

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;

namespace plj::client {

class TAggregatorEditor;
class TDisciplinResponse;

// "Disziplinen verwalten": the disciplines of the event and the properties of one of them.
// Two instances exist, so that two disciplines can be open side by side. Risky changes are
// refused by the server with a warning; the window asks its own question and repeats the call
// with the force flags gathered so far.
class TDisciplinForm : public TPLJForm, public IDisciplinForm {
    Q_OBJECT
public:
    explicit TDisciplinForm(bool second, QWidget* parent = nullptr);

    // TPLJForm
    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // IDisciplinForm
    void ShowDisciplinForm(QWidget* caller, int disciplineId, int aggregatorId) override;
    void reloadDisciplinForms(bool visibleOnly) override;
    int getCurrentSelectedAgeClass() const override;
    QString getCurrentSelectedAgeClassName() const override;
    bool isDiscVisible() const override;

    // Opens the discipline in this window (0: keeps the current one), after the unsaved-changes
    // question; false when the user kept the changes.
    bool openDiscipline(int disciplineId);
    void saveChanges();
    void createDiscipline();
    // Asks, then removes the discipline of the row (0: the selected row).
    void removeDiscipline(int disciplineId = 0);
    // Switching expert mode on asks first; the mode applies to both windows.
    void setExpertMode(bool on);
    static bool expertMode();

    qint64 lastActivated() const { return lastActivated_; }
    int currentDisciplineId() const { return currentId_; }
    const std::vector<TDisciplineInfo>& disciplines() const { return records_; }

    QTreeWidget* listView() const { return ListView1; }
    QLineEdit* nameEdit() const { return NameEdit; }
    QSpinBox* attemptsBox() const { return AttemptsSpin; }
    QLabel* attemptsLabel() const { return AttemptsLabel; }
    QCheckBox* teamBox() const { return TeamCheck; }
    QComboBox* assignmentBox() const { return AssignmentBox; }
    QComboBox* resultTypeBox() const { return ResultTypeBox; }
    QComboBox* ageClassBox() const { return AgeClassBox; }
    QComboBox* squadModeBox() const { return SquadModeBox; }
    QSpinBox* heatSizeBox() const { return HeatSizeSpin; }
    QLabel* idLabel() const { return IdLabel; }
    QPushButton* heightsButton() const { return HeightsButton; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* ageClassButton() const { return AgeClassButton; }
    QLabel* problemLabel() const { return ProblemLabel; }
    QGroupBox* analysisGroup() const { return AnalysisGroup; }
    TAggregatorEditor* analysisEditor() const { return AnalysisEditor; }
    QMenu* contextMenu() const { return PopupMenu1; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;
    void changeEvent(QEvent* event) override;

private:
    void send(std::unique_ptr<TDisciplinRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    bool answerWarning(const TDisciplinResponse& answer, int exceptionId);
    void showLoaded(const TDisciplinResponse& answer);
    void refreshAfterChange(const TDisciplinResponse& answer);

    const TDisciplineInfo* record(int disciplineId) const;
    TDisciplineInfo currentRecord() const;
    void loadDetail();
    DisciplineDetail readDetail() const;
    // The checked request of the detail group, or nullptr after showing the problem.
    std::unique_ptr<TDisciplinRequest> checkedRequest(TDisciplinRequestKind kind);
    void showProblem(const DisciplineDetail::Problem& problem);
    void detailEdited();
    void updateButtons();
    void resultTypeChosen();
    void teamToggled(bool team);
    void squadModeChosen();
    void chooseAgeClass();
    void editHeightList();
    void applyExpertMode();

    void selectRow(int disciplineId);
    void rowClicked();
    void loadChosenRow();

    QMenuBar* MenuBar1;
    QAction* ExpertAction;
    QList<QAction*> expertActions_;
    QTreeWidget* ListView1;
    QGroupBox* GroupBox1;
    QLineEdit* NameEdit;
    QLabel* AttemptsLabel;
    QSpinBox* AttemptsSpin;
    QCheckBox* TeamCheck;
    QComboBox* AssignmentBox;
    QComboBox* ResultTypeBox;
    QComboBox* AgeClassBox;
    QPushButton* AgeClassButton;
    QComboBox* SquadModeBox;
    QSpinBox* HeatSizeSpin;
    QLabel* IdLabel;
    QLabel* ProblemLabel;
    QPushButton* HeightsButton;
    QPushButton* SaveButton;
    QPushButton* CreateButton;
    QPushButton* ImportButton;
    QPushButton* ExportButton;
    QPushButton* OtherWindowButton;
    QGroupBox* AnalysisGroup;
    TAggregatorEditor* AnalysisEditor;
    QMenu* PopupMenu1;
    QTimer* SelectTimer;
    TCommunicationThread* CommunicationThread1;

    std::vector<TDisciplineInfo> records_;
    ws::getAgeClassesResponse ageClasses_;
    int currentId_ = 0;
    int menuRowId_ = 0;
    ws::SquadAssignmentType rememberedSquadMode_ = ws::SquadAssignmentType::teamDistributed;
    bool loading_ = false;
    qint64 lastActivated_ = 0;
};

}  // namespace plj::client
