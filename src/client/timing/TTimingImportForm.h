#pragma once

#include <QList>
#include <memory>

#include "client/backend/TCommResponse.h"

#include "client/shell/TPLJForm.h"
#include "client/timing/TimingTypes.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace plj::client {

class TCommunicationThread;

// "Zeitmessungsdaten importieren": the runs split from the timing system's result file, newest
// first; a double click imports a run into its discipline in one writing transaction and
// opens result entry on it.
class TTimingImportForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TTimingImportForm(QWidget* parent = nullptr);
    ~TTimingImportForm() override;

    void reloadData() override;

    QTreeWidget* runList() const { return ListView1; }
    const QList<TTimingImportHeat>& runs() const { return runs_; }
    // Imports the run of the row; false when nothing was sent.
    bool importRun(int row);
    int pendingRequests() const { return pending_; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error);

    QTreeWidget* ListView1;
    QLabel* StatusLabel;
    TCommunicationThread* CommunicationThread1;
    QList<TTimingImportHeat> runs_;
    int pending_ = 0;
};

}  // namespace plj::client
