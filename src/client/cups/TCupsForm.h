#pragma once

#include <QList>
#include <optional>

#include "client/cups/CupRequestData.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AllTypes.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidgetItem;

namespace plj::client {

class CupTreeWidget;
class TCommResponse;
class TCommunicationThread;
class TCupResponse;

// "Cup-Wertungen": the cups of the server with their events; creates, changes and removes
// cups, and assigns events dropped on a cup or takes them out again.
class TCupsForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TCupsForm(QWidget* parent = nullptr);
    ~TCupsForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    void createCup();
    void saveChanges();
    // The context menu's "Entfernen" on the selected node.
    void removeSelected();
    // A drop of the selected events on a node of the tree.
    void assignSelectedEvents(QTreeWidgetItem* target);
    // Makes the node's cup current (after the unsaved-changes question).
    void chooseNode(QTreeWidgetItem* node);
    void showCustomColumns();

    int currentCupId() const { return currentCupId_; }
    CupTreeWidget* tree() const { return TreeView1; }
    QListWidget* eventList() const { return ListBox1; }
    QLineEdit* nameEdit() const { return Edit1; }
    QSpinBox* minTeamBox() const { return UpDown1; }
    QSpinBox* minAthleteBox() const { return UpDown2; }
    QLabel* idLabel() const { return Label4; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* addButton() const { return AddButton; }
    QPushButton* columnsButton() const { return ColumnsButton; }
    QPushButton* certButton() const { return CertButton; }
    QPushButton* paramsButton() const { return ParamsButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The tree node of a cup, or of an event under it.
    QTreeWidgetItem* cupNode(int cupId) const;
    QTreeWidgetItem* eventNode(int cupId, int eventId) const;

protected:
    void formShown() override;

private:
    void send(CupRequestData data);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showLoaded(const TCupResponse& answer);
    void loadItem();
    void enableButtons();
    plj::ws::CupType currentCup() const;
    void reloadDependents(bool withDisciplines);
    static int cupOf(const QTreeWidgetItem* node);
    static int eventOf(const QTreeWidgetItem* node);

    CupTreeWidget* TreeView1;
    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QLabel* Label4;
    QSpinBox* UpDown1;
    QSpinBox* UpDown2;
    QPushButton* SaveButton;
    QPushButton* AddButton;
    QPushButton* CertButton;
    QPushButton* ColumnsButton;
    QPushButton* ParamsButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    plj::ws::getCupsResponse cups_;
    int currentCupId_ = 0;
};

}  // namespace plj::client
