#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "client/certificates/CertActionState.h"
#include "client/certificates/IDataView.h"
#include "client/shell/TPLJForm.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace plj::client {

struct CsvColumns;
class DataViewModel;
class TCommResponse;
class TCommunicationThread;
class TCupAthleteList;
class TDataViewResponse;

// "Daten anzeigen": one compilation as a single table (one row per athlete, one column per
// provider, the team members), sorted as the compilation says or as chosen, exported as CSV,
// published as one HTML page, and the data source of the compilation's certificate document.
// A cup's compilation is shown in the cup layout (one row per finisher) with a filter by the
// number of teams with results.
class TDataViewForm : public TPLJForm, public IDataView {
    Q_OBJECT
public:
    explicit TDataViewForm(QWidget* parent = nullptr);
    ~TDataViewForm() override;

    // TPLJForm
    void reloadData() override;
    void unload() override;
    // IDataView
    void ShowData(const QString& name, int collectionId, int cupId, bool isCup, bool testData,
                  const std::vector<int>& orderIndices,
                  const std::vector<TAggInfo>& providers) override;

    // A click on a column header: sorts by it, or appends it in column-choice mode.
    void headerClicked(int column);
    // "Spaltenreihenfolge wählen" / "Sortieren".
    void toggleColumnChoice();
    bool exportCsv(bool execute);
    // "HTML Publikation"; true when the page was written.
    bool publishHtml();
    // The certificate actions.
    void setupCertDoc();
    bool printCertificates();
    void discardCertDoc();
    void certStatus(int status, const QString& path);

    // The style sheet of the page; by default "resultList.css" in "Templates" beside the
    // program.
    QString styleSheetPath() const;
    void setStyleSheetPath(const QString& path) { styleSheetPath_ = path; }
    // The data file of the certificate document: its folder, the compilation's name made safe,
    // ".csv".
    QString certDataFile() const;

    QTreeView* listView() const { return ListView1; }
    DataViewModel* model() const { return model_; }
    bool loading() const { return loading_; }
    bool columnChoice() const { return columnChoice_; }
    const std::vector<int>& primaryColumns() const { return primary_; }
    bool descending() const { return descending_; }
    const QString& certDocPath() const { return certDocPath_; }
    const CertActionState& certState() const { return certState_; }
    QAction* csvAction() const { return CsvAction; }
    QAction* htmlAction() const { return HtmlAction; }
    QAction* setupAction() const { return SetupAction; }
    QAction* printAction() const { return PrintAction; }
    QAction* discardAction() const { return DiscardAction; }
    QPushButton* sortButton() const { return SortButton; }
    QLabel* statusLabel() const { return StatusLabel; }
    QLabel* linkLabel() const { return LinkLabel; }
    QLabel* missingLabel() const { return MissingLabel; }
    const QString& compilationName() const { return name_; }
    QGroupBox* filterGroup() const { return FilterGroup; }
    QCheckBox* filterCheck() const { return FilterCheck; }
    QSpinBox* filterSpin() const { return FilterSpin; }
    // The cup's name for a cup compilation, once loaded.
    const QString& cupName() const { return cupName_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildCertActions();
    void sendLoad();
    void sendCertPath();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void sortFinished(std::unique_ptr<TCommResponse> response, const QString& error,
                      int exceptionId, const QStringList& parameters);
    void showTable(TDataViewResponse& answer);
    std::vector<int> storedOrderColumns() const;
    void applyOrderIndices();
    void sortTable();
    void setLoading(bool on);
    void fitColumns();
    void setCertPath(const QString& path);
    void updateCertActions();
    void cancelLoad();
    // The cup layout (TDataViewFormCup.cpp).
    QGroupBox* buildFilterGroup();
    void updateFilterCaption();
    void showCupTable(TDataViewResponse& answer);
    void applyCupFilter();
    void applyCupOrder();
    // The CSV of the cup layout: only the result columns are read as results; the certificate
    // data names the surname and the first team as the document's fields expect.
    CsvColumns cupCsvLayout(bool certificate) const;

    QMenuBar* MenuBar1;
    QAction* CsvAction;
    QAction* CsvRunAction;
    QAction* HtmlAction;
    QAction* SetupAction;
    QAction* PrintAction;
    QAction* DiscardAction;
    QTreeView* ListView1;
    QLabel* LoadingLabel;
    QPushButton* SortButton;
    QLabel* HintLabel;
    QLabel* StatusLabel;
    QGroupBox* LinkGroup;
    QLabel* LinkLabel;
    QLabel* MissingLabel;
    QGroupBox* FilterGroup;
    QCheckBox* FilterCheck;
    QSpinBox* FilterSpin;
    DataViewModel* model_;
    TCommunicationThread* CommunicationThread1;
    TCommunicationThread* SortThread;

    QString name_;
    int collectionId_ = 0;
    int cupId_ = 0;
    bool isCup_ = false;
    bool testData_ = false;
    std::vector<int> orderIndices_;
    std::vector<TAggInfo> providers_;
    std::vector<int> primary_;
    std::vector<int> fallback_;
    bool descending_ = false;
    bool columnChoice_ = false;
    bool loading_ = false;
    int generation_ = 0;
    std::shared_ptr<std::atomic_bool> cancel_;
    QString place_;
    QString certDocPath_;
    CertActionState certState_;
    bool savingPath_ = false;
    bool removingPath_ = false;
    // Files to delete once the link is removed ("Urkundenvorlage verwerfen", Yes).
    QStringList deleteWhenUnlinked_;
    QString styleSheetPath_;
    // A cup compilation: the cup result table the rows are laid out from, the cup's name.
    std::unique_ptr<TCupAthleteList> cupTable_;
    QString cupName_;
};

}  // namespace plj::client
