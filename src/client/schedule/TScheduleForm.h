#pragma once

#include <QStringList>
#include <memory>

#include "client/schedule/RunningOrderLink.h"
#include "client/schedule/ScheduleEditPanel.h"
#include "client/shell/IScheduleForm.h"
#include "client/shell/TPLJForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace plj::client {

class ScheduleModel;
class TCommResponse;
class TCommunicationThread;
class TScheduleResponse;

// "Zeitplan": a column per squad with its start times at the places of its disciplines, edited
// cell by cell in a panel laid over the grid; saving sends what changed (removals before the
// entries that replace them). Exports the schedule as CSV and fills the linked running-order
// document with it.
class TScheduleForm : public TPLJForm, public IScheduleForm {
    Q_OBJECT
public:
    explicit TScheduleForm(QWidget* parent = nullptr);
    ~TScheduleForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    void save();
    void checkCompleteness();
    // "als csv pro Riege" / "als csv pro %lcTeam%". True when a file was written.
    bool exportCsv(bool perTeam);
    // The linked running-order document.
    void printDocument();
    void setUpDocument();
    void discardDocument();
    void documentStatusChanged(int status, const QString& path, const QString& type,
                               int eventId) override;

    ScheduleModel* model() const { return model_; }
    QTableView* grid() const { return StringGrid1; }
    ScheduleEditPanel* editPanel() const { return Panel; }
    QComboBox* ageClassBox() const { return AgeClassBox; }
    QPushButton* saveButton() const { return SaveButton; }
    QLabel* statusLabel() const { return StatusLabel; }
    QAction* printDocumentAction() const { return PrintDocAction; }
    QAction* setUpDocumentAction() const { return SetupDocAction; }
    QAction* discardDocumentAction() const { return DiscardDocAction; }
    const RunningOrderLink& documentLink() const { return link_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TScheduleResponse& answer);
    void cellChosen(const QModelIndex& index);
    void placePanel();
    void hidePanel();
    void commitPanel(ScheduleEditPanel::Move move);
    void applyStoredEntry();
    // False (with a warning when tell) when the column has the chosen pairing in another row.
    bool acceptsPlace(const QModelIndex& index, bool tell);
    void moveCursor(int dx, int dy);
    void ageClassChosen(int index);
    void markChanged();
    void updateButtons();
    void updateDocumentMenu();
    // Asks what to do with unsaved changes before an export; true when it may go on.
    bool readyToExport(const QString& unsavedQuestion, const QString& incompleteQuestion);
    bool writeSchedule(const QString& path, bool perTeam, bool fixedWords);
    void removeLink();

    QComboBox* AgeClassBox;
    QTableView* StringGrid1;
    ScheduleModel* model_;
    ScheduleEditPanel* Panel;
    QCheckBox* OwnPlacesBox;
    QPushButton* SaveButton;
    QPushButton* CheckButton;
    QPushButton* ScheduleButton;
    QMenu* ScheduleMenu;
    QAction* PrintDocAction;
    QAction* SetupDocAction;
    QAction* DiscardDocAction;
    QLabel* StatusLabel;
    TCommunicationThread* CommunicationThread1;

    int ageClassFilter_ = 0;
    QString ageClassName_;
    quint32 latestLoadId_ = 0;
    RunningOrderLink link_;
    QString lastExportFile_;
    // Discarding with its files: deleted once the link is removed.
    QStringList filesToDelete_;
};

}  // namespace plj::client
