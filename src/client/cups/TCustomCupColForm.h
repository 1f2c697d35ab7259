#pragma once

#include "client/cups/CupRequestData.h"
#include "client/cups/ICupWindows.h"
#include "client/shell/TPLJForm.h"

class QListWidgetItem;
class QMenu;

namespace plj::client {

class CupColumnList;
class TCommResponse;
class TCommunicationThread;

// The custom columns of a cup's items: created, renamed, ordered by dragging and removed.
class TCustomCupColForm : public TPLJForm, public ICustomCupColForm {
    Q_OBJECT
public:
    explicit TCustomCupColForm(QWidget* parent = nullptr);
    ~TCustomCupColForm() override;

    void reloadData() override;
    void showCustomCupColForm(int cupId, plj::ws::CupItemType itemType) override;

    // "Neue Spalte": a row to name; it is stored when its editing ends.
    QListWidgetItem* addColumn();
    // Writes a row after its caption was edited.
    void captionEdited(QListWidgetItem* row);
    // The dragged column takes the target column's place.
    void moveColumn(QListWidgetItem* dragged, QListWidgetItem* target);
    void removeSelected();

    int cupId() const { return cupId_; }
    CupColumnList* list() const { return ListView2; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

protected:
    void formShown() override;

private:
    void write(const plj::ws::CustomColumnType& column);
    void send(CupRequestData data);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    static plj::ws::CustomColumnType columnOf(const QListWidgetItem* row);

    CupColumnList* ListView2;
    QMenu* PopupMenu1;
    TCommunicationThread* CommunicationThread1;
    int cupId_ = 0;
    plj::ws::CupItemType itemType_ = plj::ws::CupItemType::Athlete;
    bool filling_ = false;
};

}  // namespace plj::client
