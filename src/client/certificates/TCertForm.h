#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "client/certificates/CertItem.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRole.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace plj::client {

class CertDropList;
class LiveCollectionSwitch;
class TCommResponse;
class TCommunicationThread;
class TCertResponse;

// "Urkunden / Ergebniszusammenstellungen": the certificate and result compilations of the
// event, the results they can list, and the editor of one compilation. The cup variant is the
// same window made for a cup (cupId != 0).
class TCertForm : public TPLJForm {
    Q_OBJECT
public:
    static inline const QString kDirtyPart = QStringLiteral("Urkunde");

    explicit TCertForm(QWidget* parent = nullptr);
    ~TCertForm() override;

    // TPLJForm
    void reloadData() override;
    void unload() override;
    bool checkItemChanged(const QString& part) override;
    void dirtyDataChangeCallback(bool dirty, const QString& part) override;

    // Editing, as drag and drop and the keys do it. Providers already listed are only
    // selected; beforeRow -1 means the end.
    void insertAvailable(const QList<int>& providerIds, int beforeRow);
    void moveEdited(const QList<int>& providerIds, int beforeRow);
    void removeSelectedEdited();
    // Loads the compilation of the row after the unsaved-changes question; false when declined.
    bool selectCompilation(int row);
    void newCompilation();
    void saveCompilation();
    void saveAsNewCompilation();
    void removeCompilation();
    void showData(bool testData);
    void checkResults();

    std::vector<int> editedProviders() const;
    const std::vector<TCertItem>& available() const { return available_; }
    const std::vector<TCertificate>& compilations() const { return compilations_; }
    int currentId() const { return currentId_; }
    int cupId() const { return cupId_; }
    bool loading() const { return pending_ > 0; }

    QTreeWidget* availableList() const { return AvailableList; }
    QTreeWidget* editedList() const;
    QListWidget* compilationList() const { return CompilationList; }
    QLineEdit* nameEdit() const { return NameEdit; }
    QPushButton* saveButton() const { return SaveButton; }
    QPushButton* saveAsButton() const { return SaveAsButton; }
    QPushButton* showDataButton() const { return ShowDataButton; }
    QPushButton* testDataButton() const { return TestDataButton; }
    QPushButton* checkButton() const { return CheckButton; }

protected:
    // The cup variant: its own role; the cup is set before the window is shown.
    TCertForm(const WindowRole& role, QWidget* parent);
    void setCupId(int cupId) { cupId_ = cupId; }
    void formShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The available results arrived (before the compilations are asked for).
    virtual void availableLoaded(const TCertResponse& answer) { (void)answer; }

private:
    void build(const WindowRole& role);
    void sendAvailable();
    void sendCompilations();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void showAvailable(TCertResponse& answer);
    void showCompilations(TCertResponse& answer);
    void loadCompilation(const TCertificate* compilation);
    void addEditedRow(const TCertItem& item, int beforeRow);
    const TCertItem* item(int providerId) const;
    const TCertificate& current() const;
    void updateButtons();
    void store(bool asNew);

    QTreeWidget* AvailableList;
    CertDropList* EditedList;
    QListWidget* CompilationList;
    QLineEdit* NameEdit;
    QPushButton* NewButton;
    QPushButton* SaveButton;
    QPushButton* SaveAsButton;
    QPushButton* ShowDataButton;
    QPushButton* TestDataButton;
    QPushButton* CheckButton;
    TCommunicationThread* CommunicationThread1;
    // Whether the shown compilation is on the live result pages.
    LiveCollectionSwitch* LivePublished = nullptr;

    std::vector<TCertItem> available_;
    std::vector<TCertificate> compilations_;
    TCertificate empty_;
    int currentId_ = 0;
    int cupId_ = 0;
    int pending_ = 0;
    bool filling_ = false;
    bool reloadedAfterFault_ = false;
    int availableSortColumn_ = -1;
    bool availableDescending_ = false;
};

}  // namespace plj::client
