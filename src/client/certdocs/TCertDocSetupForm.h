#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "client/certdocs/CertDocList.h"
#include "client/printing/TDocSetupForm.h"
#include "client/shell/ICertDocSetup.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTreeView;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Urkunde für Wertung einrichten": links an evaluation with a mail-merge certificate document.
// The document is made from the standard template or from an existing certificate document
// (unpacked, its data source pointed at the evaluation's data file, packed again), or chosen
// by hand; its path is stored on the server. Every service call runs on the command thread and
// reports through the status callbacks.
class TCertDocSetupForm : public TDocSetupForm, public ICertDocSetup {
    Q_OBJECT
public:
    enum class Choice { StandardTemplate, ExistingDocument, Manual };

    explicit TCertDocSetupForm(QWidget* parent = nullptr);
    ~TCertDocSetupForm() override;

    // ICertDocSetup
    void setCertStatusCallback(ICertDocSetup::StatusCallback callback) override;
    void showCertDocSetup(const QString& evaluationName, int collectionId, bool isCup) override;
    void loadCertDocPath(int collectionId) override;
    void removeCertDocPath(int collectionId) override;

    // The list of existing documents is read again when it is shown.
    void reloadData() override;

    void showDialog(const QString& evaluationName, int collectionId, bool isCup);
    void getPath(int collectionId);
    void SetPath(int collectionId, const QString& path);

    void choose(Choice choice);
    // The "Einrichten" button.
    void setUp();

    // The standard template beside the program.
    static QString standardTemplate();

    QTreeView* list() const { return list_; }
    QPushButton* setUpButton() const { return setUpButton_; }
    QGroupBox* group() const { return group_; }
    bool listInInitialOrder() const { return initialOrder_; }

private:
    void loadList();
    void createFromTemplate(const QString& templatePath);
    void showSingleRow(const QString& text);
    void fillList();
    void sortByColumn(int column);
    void report(int status, const QString& path);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QString evaluationName_;
    int collectionId_ = 0;
    bool isCup_ = false;
    QString dataFile_;
    bool initialOrder_ = true;
    ICertDocSetup::StatusCallback certStatus_;

    QGroupBox* group_;
    QRadioButton* standardChoice_;
    QRadioButton* existingChoice_;
    QRadioButton* manualChoice_;
    QTreeView* list_;
    QStandardItemModel* model_;
    QList<CertDocRow> rows_;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    QPushButton* setUpButton_;
    QPushButton* closeButton_;
    TCommunicationThread* CommunicationThread1;
};

}  // namespace plj::client
