#pragma once

#include <QList>
#include <QStandardItemModel>
#include <set>

#include "client/cups/CupCompare.h"
#include "client/cups/CupItemModel.h"
#include "client/cups/CupRequestData.h"
#include "client/cups/ICupWindows.h"
#include "client/shell/TPLJForm.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;

namespace plj::client {

class CupItemDetail;
class CupItemView;
class TCommResponse;
class TCommunicationThread;
class TCupResponse;

// The cup age classes, teams or athletes of a cup (one window per kind): each cup item with
// the event entries merged into it, differences coloured; entries are moved between cup items
// by dragging, split off, the items' own data corrected and the items marked as reviewed.
class TCupItemsForm : public TPLJForm, public ICupItemsFilter {
    Q_OBJECT
public:
    explicit TCupItemsForm(plj::ws::CupItemType itemType, QWidget* parent = nullptr);
    ~TCupItemsForm() override;

    void reloadData() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;
    void unload() override;
    void setFilter(int cupId, int countFilter, int teamId, int ageClassId, int count) override;

    void chooseCup(int cupId);
    void saveChanges();
    // Moves the event entries selected in source into the cup item of target.
    void moveEntries(CupItemView* source, const QModelIndex& target);
    // Splits the selected event entries of the view off into cup items of their own.
    void splitOff(CupItemView* view);
    void markSelected(CupItemView* view, bool completed);
    void markAllCompleted();
    void flipNames();
    void showTeamAthletes();
    void openImport();
    void applyCountFilter();

    plj::ws::CupItemType itemType() const { return itemType_; }
    int cupId() const { return cupId_; }
    int currentItemId() const { return currentItemId_; }
    CupItemView* completedView() const { return ListView1; }
    CupItemView* pendingView() const { return ListView2; }
    QStandardItemModel* completedModel() const { return model1_; }
    QStandardItemModel* pendingModel() const { return model2_; }
    QComboBox* cupBox() const { return ComboBox1; }
    QComboBox* countFilterBox() const { return ComboBox2; }
    QSpinBox* countBox() const { return UpDown1; }
    QLabel* completedCount() const { return Label12; }
    QLabel* pendingCount() const { return Label13; }
    CupItemDetail* detail() const { return detail_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The model index of a cup item row by id in either list (invalid when not listed).
    QModelIndex itemIndex(int itemId) const;
    // Selects the rows of the ids (cup items or event entries) in the view.
    void select(CupItemView* view, const QList<int>& ids);
    // The row of an item is chosen: its data go into the detail group.
    void chooseItem(int itemId);

protected:
    void formShown() override;

private:
    void send(CupRequestData data);
    void reload(bool full);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showLoaded(const TCupResponse& answer);
    void fillCups(const plj::ws::getCupsResponse& cups);
    void fillFilters(const TCupResponse& answer);
    void fill(QStandardItemModel* model, const QList<CupCompare::Item>& items);
    void loadDetail();
    // Opens the shared search over both lists.
    void search();
    void updateCounts();
    QList<int> selectedIds(CupItemView* view, bool items) const;
    bool onlyItemsSelected(CupItemView* view) const;
    bool onlyEntriesSelected(CupItemView* view) const;
    std::set<int> expandedIds() const;
    void showContextMenu(CupItemView* view, const QPoint& position);

    plj::ws::CupItemType itemType_;
    CupItemView* ListView1;
    CupItemView* ListView2;
    CupItemModel* model1_;
    CupItemModel* model2_;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QSpinBox* UpDown1;
    QComboBox* AgeFilterCombo;
    QComboBox* TeamFilterCombo;
    QLabel* Label12;
    QLabel* Label13;
    CupItemDetail* detail_;
    QAction* ImportAction = nullptr;
    TCommunicationThread* CommunicationThread1;

    int cupId_ = 0;
    int currentItemId_ = 0;
    int ageFilter_ = 0;
    int teamFilter_ = 0;
    QList<CupCompare::Column> columns_;
    plj::ws::getCupsResponse cups_;
    // The items as loaded, for the detail group.
    std::vector<plj::ws::CupAgeClassType> ageClasses_;
    std::vector<plj::ws::CupTeamType> teams_;
    std::vector<plj::ws::CupAthleteType> athletes_;
    plj::ws::getCustomCupColumnsResponse customColumns_;
};

}  // namespace plj::client
