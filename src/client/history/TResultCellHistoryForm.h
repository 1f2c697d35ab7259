#pragma once

#include <QHash>
#include <QPointer>
#include <functional>

#include "client/shell/IResultHistory.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace plj::client {

class ResultChangeModel;
class TCommResponse;
class TCommunicationThread;

// "Verlauf": the changes of one result cell, oldest first (time, entry PC, old → new value),
// and the undo of a cell's newest change for result entry.
class TResultCellHistoryForm : public TPLJForm, public IResultHistory {
    Q_OBJECT
public:
    explicit TResultCellHistoryForm(QWidget* parent = nullptr);

    void reloadData() override;
    void unload() override;

    void showCellHistory(int disciplineId, int participantId, int bib, int attempt,
                         const QString& title) override;
    void undoLastChange(QWidget* parent, int disciplineId, int participantId, int bib, int attempt,
                        std::function<void(bool)> done) override;

    QTreeView* changeList() const { return list_; }
    ResultChangeModel* model() const { return model_; }

private:
    struct Cell {
        int disciplineId = 0;
        int participantId = 0;
        int bib = 0;
        int attempt = 0;
    };
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, quint32 requestId);

    ResultChangeModel* model_;
    QLabel* title_;
    QTreeView* list_;
    QPushButton* undo_;
    TCommunicationThread* comm_;
    Cell cell_;
    // What to tell the caller of an undo when its answer comes.
    QHash<quint32, std::pair<QPointer<QWidget>, std::function<void(bool)>>> pendingUndos_;
};

}  // namespace plj::client
