/*
 * Declares the age-class window, a TPLJForm that also implements IAgeClassForm so that other
 * windows can look up an age class by id, read the current choice and open the window modally with
 * a callback that receives an id. Requests leave through send as TAgeRequest objects on the
 * window's TCommunicationThread, and results come back to finished as TCommResponse objects. The
 * loaded records are kept in ageClasses_ and the shown record is identified by currentId_. Public
 * accessors let outside code reach the widgets.
 */
#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/disciplines/AgeClassRules.h"
#include "client/disciplines/TAgeRequest.h"
#include "client/shell/IAgeClassForm.h"
#include "client/shell/TPLJForm.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace plj::client {

class TAgeResponse;

// "%lcAgeClass_pl%": the age classes of the event with their team rules (team size, least
// members per gender, most members per gender); creates, changes and removes them.
class TAgeClassForm : public TPLJForm, public IAgeClassForm {
    Q_OBJECT
public:
    explicit TAgeClassForm(QWidget* parent = nullptr);

    // TPLJForm
    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    // IAgeClassForm
    std::optional<ws::AgeClassType> getAgeClass(int ageClassId) const override;
    // Returns currentId_ directly, so it is 0 until a record is made current.
    int getSelected() const override { return currentId_; }
    // chosen receives an age-class id. The caller in TDisciplinForm ignores 0 and takes any other
    // id as the choice.
    void showModalFor(QWidget* caller, std::function<void(int)> chosen) override;

    void saveChanges();
    void createAgeClass();
    void removeSelected();
    // Makes the listed age class current (0: the empty record), after the unsaved-changes
    // question; false when the user kept the changes.
    bool selectAgeClass(int ageClassId);

    QTreeWidget* listView() const { return ListView1; }
    QLineEdit* nameEdit() const { return Edit1; }
    QLineEdit* feeEdit() const { return Edit2; }
    QSpinBox* minBox() const { return MinUpDown; }
    QSpinBox* maxBox() const { return MaxUpDown; }
    QSpinBox* genderBox() const { return GenderUpDown1; }
    QSpinBox* maleBox() const { return MaxMUpDown; }
    QSpinBox* femaleBox() const { return MaxFUpDown; }
    QLabel* minLabel() const { return MinLabel; }
    QLabel* maxLabel() const { return MaxLabel; }
    QLabel* genderMixLabel() const { return GenderMixLabel; }
    QLabel* maleLabel() const { return MaxMLabel; }
    QLabel* femaleLabel() const { return MaxFLabel; }
    QLabel* idLabel() const { return Label3; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* createButton() const { return CreateButton; }
    QMenu* contextMenu() const { return PopupMenu1; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Both send and finished pass ownership by unique_ptr. The window gives up each request it
    // sends and owns each response it receives.
    void send(std::unique_ptr<TAgeRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showLoaded(const TAgeResponse& answer);
    void refreshAfterChange(const TAgeResponse& answer);

    const ws::AgeClassType* current() const;
    void loadDetail(const ws::AgeClassInfoType& record, int id);
    AgeClassSpins spins() const;
    AgeClassRules::ReadResult readDetail() const;
    void showLabels();
    void minimumChanged(int value);
    void detailEdited();
    void updateButtons();
    void selectRow(int ageClassId);
    void rowChosen();
    int rowId() const;
    void sendChange(TAgeRequestKind kind);

    QTreeWidget* ListView1;
    QLineEdit* Edit1;
    QLabel* Label3;
    QSpinBox* MinUpDown;
    QLabel* MinLabel;
    QSpinBox* MaxUpDown;
    QLabel* MaxLabel;
    QSpinBox* GenderUpDown1;
    QLabel* GenderMixLabel;
    QSpinBox* MaxMUpDown;
    QLabel* MaxMLabel;
    QSpinBox* MaxFUpDown;
    QLabel* MaxFLabel;
    QLineEdit* Edit2;
    QLabel* FeeLabel;
    QPushButton* SaveButton;
    QPushButton* CreateButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    // Holds value records. Pointers or references to its elements become invalid when the vector
    // is reassigned or reallocates.
    std::vector<ws::AgeClassType> ageClasses_;
    // Starts at 0, the id that selectAgeClass treats as the empty record.
    int currentId_ = 0;
    int previousMinimum_ = 0;
    bool loading_ = false;
    bool filling_ = false;
    std::function<void(int)> modalChosen_;
};

}  // namespace plj::client
