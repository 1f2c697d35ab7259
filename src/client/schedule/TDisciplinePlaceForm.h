/*
 * Declares the places window: a form that loads places and disciplines through its own
 * communication thread, lists them with a discipline filter, and edits one place in a detail
 * group. The public methods start create, save, remove and export, and the accessors hand out the
 * widgets, the thread and the current place id.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "client/schedule/PlaceRequestData.h"
#include "client/schedule/PlaceRows.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AllTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
class TDPRequest;
class TDPResponse;
class TTeamsTreeWidget;
template <class Request, class Response>
class TeamsAnswerGate;

// "Wettkampfanlagen": the places of the event with the disciplines held at each; creates,
// changes and removes them. Changing or removing a place whose pairings the schedule uses asks
// first and then takes those schedule items along.
class TDisciplinePlaceForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TDisciplinePlaceForm(QWidget* parent = nullptr);
    ~TDisciplinePlaceForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;

    void createPlace();
    void saveChanges();
    void removeSelected();
    void exportCsv(bool executeAfterwards);

    int currentPlaceId() const { return currentPlaceId_; }
    TTeamsTreeWidget* listView() const { return ListView1; }
    QTreeWidget* disciplineList() const { return ListView2; }
    QLineEdit* nameEdit() const { return Edit1; }
    QLineEdit* commentEdit() const { return Edit2; }
    QLabel* idLabel() const { return IdLabel; }
    QComboBox* filterBox() const { return ComboBox5; }
    QPushButton* createButton() const { return CreateButton; }
    QPushButton* saveButton() const { return SaveButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint32 send(std::unique_ptr<TDPRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);
    void showLoaded(TDPResponse& answer);
    void fillFilter();
    void fillList();
    void rowChosen();
    void loadDetail();
    void filterChosen(int index);
    void setBusy(bool busy);
    void updateButtons();
    PlaceDraft draft() const;
    std::optional<plj::ws::DisciplinePlaceType> current() const;
    PlaceRequestData detailRequest(int kind) const;
    void showContextMenu(const QPoint& position);
    void reloadSchedule();

    TTeamsTreeWidget* ListView1;
    QComboBox* ComboBox5;
    QGroupBox* DetailGroup;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* IdLabel;
    QTreeWidget* ListView2;
    QPushButton* SaveButton;
    QPushButton* CreateButton;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;

    // The places as the last load returned them for filterId_; fillList and current() read only
    // this list.
    std::vector<plj::ws::DisciplinePlaceType> places_;
    // Every discipline of the last load; both the filter combo and the checklist are built from
    // it.
    std::vector<plj::ws::DisciplinType> disciplines_;
    // 0 means no place is shown; the id survives reloads and fillList reselects it while the place
    // is still there.
    int currentPlaceId_ = 0;
    // 0 means no filter, matching the item data of "Kein Filter".
    int filterId_ = 0;
    // Set from reloadData until showLoaded has finished; while it is set the edit handler ignores
    // changes.
    bool loading_ = false;
    // The request id of the newest load, handed to gate_ with every answer.
    quint32 latestLoadId_ = 0;
    // Created in the constructor and used by finished for every answer.
    std::unique_ptr<TeamsAnswerGate<TDPRequest, TDPResponse>> gate_;
};

}  // namespace plj::client
