#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/evaluation/TAggregatorRequest.h"
#include "client/results/DisciplineInfo.h"
#include "protocol/types/AggregatorTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTreeWidget;

namespace plj::client {

class TAggregatorResponse;
class TAggregatorSourceList;
class TAggregatorTree;
class TAggregatorTreeView;
class TCommResponse;
class TCommunicationThread;
class TPLJForm;
class TUiAggregator;

// The evaluation of one discipline as the discipline window edits it: the aggregator tree, the
// opened aggregator's template, parameters, display name, flags and sources, and the actions
// to attach a new aggregator, save changes and remove aggregators with what depends on them.
// Unsaved edits are the host window's part "Ergebnis-Aggregator".
class TAggregatorEditor : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPart = QStringLiteral("Ergebnis-Aggregator");

    TAggregatorEditor(TPLJForm* host, QWidget* parent);
    ~TAggregatorEditor() override;

    // The host's current discipline and the event's disciplines; reloads the tree (the
    // discipline id 0 empties it).
    void setDiscipline(const TDisciplineInfo& discipline,
                       const std::vector<TDisciplineInfo>& disciplines);
    // Opens this aggregator once the next tree is loaded.
    void openAfterLoad(int aggregatorId) { openAfterLoad_ = aggregatorId; }
    void reload();
    // Whether the controls differ from the opened aggregator (or a template is chosen while
    // none is open).
    bool isChanged() const;
    void updateButtons();

    int currentAggregatorId() const { return currentId_; }
    TAggregatorTree* tree() const { return tree_.get(); }
    TAggregatorTreeView* treeView() const { return view_; }
    TAggregatorSourceList* sources() const { return sources_; }
    QTreeWidget* sourceView() const { return sourceView_; }
    QComboBox* templateBox() const { return templateBox_; }
    QTableWidget* parameterTable() const { return parameters_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QCheckBox* analysisBox() const { return analysisBox_; }
    QCheckBox* certificateBox() const { return certificateBox_; }
    QLabel* idLabel() const { return idLabel_; }
    QPushButton* createButton() const { return createButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* showButton() const { return showButton_; }
    QMenu* treeMenu() const { return treeMenu_; }
    TCommunicationThread* communicationThread() const { return thread_; }

    // The actions, as their buttons and menu entries run them.
    void openNode(TUiAggregator* node);
    void createAtSelection();
    void saveChanges();
    void removeSelected();
    void removeSelectedSource();
    void exportEvaluation();
    void showAnalysis();

private:
    void send(std::unique_ptr<TAggregatorRequest> request);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showTree(const TAggregatorResponse& answer);
    void afterChange(const TAggregatorResponse& answer);
    void clearCurrent();
    void chooseTemplate(int templateId);
    void templateChosen();
    void edited();
    // The request of create or modify from the controls, or nullptr after a message.
    std::unique_ptr<TAggregatorRequest> buildRequest(bool create);
    const ws::ResultAggregatorTemplateType* chosenTemplate() const;
    const ws::ResultAggregatorTemplateType* templateById(int id) const;
    std::optional<double> parameterValue(int cupId, const QString& name) const;
    void sourceActivated(int index);
    void informOthers();
    void fillParameterMenu();

    TPLJForm* host_;
    QScrollArea* scroll_;
    TAggregatorTreeView* view_;
    QMenu* treeMenu_;
    QAction* removeAction_;
    QAction* exportAction_ = nullptr;
    QComboBox* templateBox_;
    QTableWidget* parameters_;
    QMenu* parameterMenu_;
    QMenu* insertMenu_;
    QLineEdit* nameEdit_;
    QCheckBox* analysisBox_;
    QCheckBox* certificateBox_;
    QLabel* idLabel_;
    QTreeWidget* sourceView_;
    TAggregatorSourceList* sources_;
    QPushButton* removeSourceButton_;
    QPushButton* createButton_;
    QPushButton* saveButton_;
    QPushButton* showButton_;
    TCommunicationThread* thread_;

    TDisciplineInfo discipline_;
    std::vector<TDisciplineInfo> disciplines_;
    std::unique_ptr<TAggregatorTree> tree_;
    ws::getResultAggregatorsResponse templates_;
    std::map<QString, double> globals_;
    int currentId_ = 0;
    int openAfterLoad_ = 0;
    bool filling_ = false;
};

}  // namespace plj::client
