#pragma once

#include "client/shell/TPLJForm.h"

class QComboBox;
class QPushButton;
class QTreeView;

namespace plj::client {

class ResultChangeModel;
class TCommResponse;
class TCommunicationThread;

// "Ergebnisänderungen": the latest changes of the event's results, filtered by discipline and
// time, each of which can be undone (as a new change, after asking).
class TResultChangesForm : public TPLJForm {
    Q_OBJECT
public:
    // What the time filter offers.
    enum Period { Quarter, Hour, Today, All };

    explicit TResultChangesForm(QWidget* parent = nullptr);

    void reloadData() override;
    void unload() override;
    // Undoes the change of the list's row, after asking.
    void undoRow(int row);

    QTreeView* changeList() const { return list_; }
    QComboBox* disciplineFilter() const { return discipline_; }
    QComboBox* periodFilter() const { return period_; }
    ResultChangeModel* model() const { return model_; }
    bool isBusy() const { return busy_; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showMenu(const QPoint& at);

    ResultChangeModel* model_;
    QTreeView* list_;
    QComboBox* discipline_;
    QComboBox* period_;
    QPushButton* undo_;
    TCommunicationThread* comm_;
    bool busy_ = false;
};

}  // namespace plj::client
