#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "client/shell/IAnalyseForm.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/AllTypes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTreeView;

namespace plj::client {

class ListViewSortModel;
class TAggregatorTree;
class TAnalyseListModel;
class TAnalyseResponse;
class TCommResponse;
class TCommunicationThread;

// "Ergebnisse": the current result list of one provider of a discipline (its own results or
// an evaluation fed by it), one row per participant, to print or to export as CSV.
class TAnalyseForm : public TPLJForm, public IAnalyseForm {
    Q_OBJECT
public:
    // An evaluation offered in "Auswertung:".
    struct ProviderInfo {
        int id = 0;
        QString name;
        int type = 0;
        int cupId = 0;
    };

    explicit TAnalyseForm(QWidget* parent = nullptr);
    ~TAnalyseForm() override;

    // TPLJForm
    void reloadData() override;
    void unload() override;
    // IAnalyseForm
    void ShowAndLoad(int disciplineId, int providerId) override;

    // Chooses a discipline (clears the evaluation and reloads) or an evaluation (loads it).
    void chooseDiscipline(int disciplineId);
    void chooseProvider(int providerId);
    void setShowAll(bool on);
    // The title of the printout for the chosen evaluation.
    QString printTitle() const;
    bool printList(bool ask = true);
    // Writes the list as CSV; the file is asked for unless fileName is given.
    bool exportCsv(bool execute, const QString& fileName = QString());

    int disciplineId() const { return disciplineId_; }
    int providerId() const { return providerId_; }
    const std::vector<ProviderInfo>& providers() const { return providers_; }
    QComboBox* disciplineBox() const { return DisciplineBox; }
    QComboBox* evaluationBox() const { return EvaluationBox; }
    QCheckBox* showAllBox() const { return ShowAllBox; }
    QTreeView* listView() const { return ListView1; }
    QLabel* emptyLabel() const { return EmptyLabel; }
    QAction* printAction() const { return PrintAction; }
    QAction* csvAction() const { return CsvAction; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    bool loading() const { return loading_; }

protected:
    void formShown() override;

private:
    void sendTree();
    void sendList();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showTree(TAnalyseResponse& answer);
    void showList(TAnalyseResponse& answer);
    void rebuildProviders();
    void setLoading(bool on);
    void dropAll();
    QString disciplineName() const;
    const ProviderInfo* provider(int id) const;

    QMenuBar* MenuBar1;
    QAction* PrintAction;
    QAction* CsvAction;
    QAction* CsvRunAction;
    QComboBox* DisciplineBox;
    QComboBox* EvaluationBox;
    QCheckBox* ShowAllBox;
    QPushButton* EditButton;
    QTreeView* ListView1;
    QLabel* EmptyLabel;
    TAnalyseListModel* model_;
    ListViewSortModel* sortModel_;
    TCommunicationThread* CommunicationThread1;

    std::vector<ws::DisciplinType> disciplines_;
    std::unique_ptr<TAggregatorTree> tree_;
    ws::getResultAggregatorsResponse templates_;
    std::map<QString, double> globals_;
    std::vector<ProviderInfo> providers_;
    int disciplineId_ = 0;
    int providerId_ = 0;
    bool loading_ = false;
    bool retried_ = false;
    bool filling_ = false;
};

}  // namespace plj::client
