#pragma once

#include <QList>

#include "client/checks/ResultCheckRows.h"
#include "client/shell/IResultChecks.h"
#include "client/shell/TPLJForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace plj::client {

class CheckListModel;
class TCommResponse;
class TCommunicationThread;

// "Plausibilitätsprüfung der Ergebnisse - Übersicht": for the providers behind a result list,
// the athletes without a valid single result, the missing results and the gaps in finish
// orders. A double click leads to the window where the problem is mended.
class TResultCheckForm : public TPLJForm, public IResultChecks {
    Q_OBJECT
public:
    explicit TResultCheckForm(QWidget* parent = nullptr);
    ~TResultCheckForm() override;

    void checkWarnings(const QList<int>& providerIds, bool reportSuccess) override;
    // Repeats the last check.
    void reloadData() override;

    // What a double click on a row of either list does (rows in list order).
    void openAthleteRow(int row);
    void openWarningRow(int row);

    QTreeView* athleteList() const { return athleteView_; }
    QTreeView* warningList() const { return warningView_; }
    QLabel* athletesOkPanel() const { return athletesOk_; }
    QLabel* warningsOkPanel() const { return warningsOk_; }
    QGroupBox* athleteGroup() const { return athleteGroup_; }
    QGroupBox* warningGroup() const { return warningGroup_; }
    QPushButton* closeButton() const { return close_; }
    // Whether a check is under way (tests wait for it).
    bool isBusy() const { return pending_ > 0; }

private:
    void load();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void clearLists();
    // The item model row behind a row of the list as shown.
    static int sourceRow(const QTreeView* view, int row);

    QGroupBox* athleteGroup_;
    QTreeView* athleteView_;
    QLabel* athletesOk_;
    QGroupBox* warningGroup_;
    QTreeView* warningView_;
    QLabel* warningsOk_;
    QPushButton* close_;
    CheckListModel* athleteModel_;
    CheckListModel* warningModel_;
    TCommunicationThread* comm_;

    QList<CheckAthleteRow> athletes_;
    QList<CheckWarningRow> warnings_;
    plj::ws::IDTypes providerIds_;
    bool reportSuccess_ = false;
    bool waitShown_ = false;
    int pending_ = 0;
};

}  // namespace plj::client
