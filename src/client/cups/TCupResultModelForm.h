#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "client/cups/CupResultRequest.h"
#include "client/cups/CupResultRows.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AllTypes.h"

class QAction;
class QComboBox;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace plj::client {

class CupResultResponse;
class TCommResponse;
class TCommunicationThread;

// "Cup-Ergebnismodellierung": the evaluations of a cup. An aggregator box dragged from a
// discipline window's tree and dropped on free space becomes an evaluation of the chosen cup;
// dropped on a row it becomes a source of that cup evaluation.
class TCupResultModelForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TCupResultModelForm(QWidget* parent = nullptr);
    ~TCupResultModelForm() override;

    void reloadData() override;
    void unload() override;

    void setCups(const plj::ws::getCupsResponse& cups);
    // Connects a source to a cup evaluation (kind 3).
    void assignSourceAgg(int aggregatorId, int providerId);
    // Makes an aggregator an evaluation of the cup (kind 1).
    void promoteCup(int aggregatorId, int cupId, bool resolveParameters);
    // Whether the list takes the dragged data, and the drop of it on a row (invalid index: on
    // free space).
    bool acceptsDrag(const QMimeData& mime) const;
    void dropped(const QMimeData& mime, int row);
    // The context menu's states for the selection, and its two entries.
    void updateMenu();
    void showSelectedInDisciplineWindow();
    void removeSelectedFromCup();

    int cupId() const { return cupId_; }
    QComboBox* cupBox() const { return ComboBox1; }
    QTreeView* list() const { return ListView1; }
    QStandardItemModel* model() const { return model_; }
    QAction* showAction() const { return showAction_; }
    QAction* removeAction() const { return removeAction_; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The row data of a list row, in the list's order.
    const CupResultRow* rowData(int row) const;

protected:
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(CupResultRequest r);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showLoaded(const CupResultResponse& answer);
    void cupChosen();
    void afterChange(const CupResultResponse& answer);
    std::vector<const CupResultRow*> selectedRows() const;

    QComboBox* ComboBox1;
    QPushButton* ShowDisciplinesButton;
    QPlainTextEdit* Memo1;
    QTreeView* ListView1;
    QStandardItemModel* model_;
    QMenu* PopupMenu1;
    QAction* showAction_;
    QAction* removeAction_;
    TCommunicationThread* CommunicationThread1;

    int cupId_ = 0;
    plj::ws::getCupsResponse cups_;
    std::vector<CupResultRow> rows_;
};

}  // namespace plj::client
