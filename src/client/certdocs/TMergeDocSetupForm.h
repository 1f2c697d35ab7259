#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "client/certdocs/DocSetupKind.h"
#include "client/certdocs/EventDocList.h"
#include "client/printing/TDocSetupForm.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// The set-up of a mail-merge document (certificates, receipts, running orders): the document
// is made from the standard template or from an existing document of the same kind (unpacked,
// its data source pointed at the data file, packed again), or chosen by hand; its path is
// stored on the server for its owner (an evaluation or an event). Every service call runs on
// the command thread and reports its progress through the status callbacks. What differs
// between the kinds is in DocSetupKind and the three virtual functions below.
class TMergeDocSetupForm : public TDocSetupForm {
    Q_OBJECT
public:
    enum class Choice { StandardTemplate, ExistingDocument, Manual };
    // The progress of the path requests, as reported to the status callbacks.
    enum Status {
        PathLoaded = 0,
        SavingPath = 1,
        PathSaved = 2,
        RemovingPath = 3,
        PathRemoved = 4,
        SavingFailed = 5,
        RemovingFailed = 6,
    };

    explicit TMergeDocSetupForm(const DocSetupKind& kind, QWidget* parent = nullptr);
    ~TMergeDocSetupForm() override;

    // The list of existing documents is read again when it is shown.
    void reloadData() override;

    void getPath(int ownerId);
    void SetPath(int ownerId, const QString& path);
    void removePath(int ownerId);

    void choose(Choice choice);
    // The "Einrichten" button.
    void setUp();

    // The kind's standard template beside the program.
    static QString templatePath(const DocSetupKind& kind);

    const DocSetupKind& kind() const { return kind_; }
    int ownerId() const { return ownerId_; }
    QTreeView* list() const { return list_; }
    QPushButton* setUpButton() const { return setUpButton_; }
    QGroupBox* group() const { return group_; }
    bool listInInitialOrder() const { return initialOrder_; }

protected:
    // Clears the list and chooses the standard template, for owner.
    void prepare(const QString& caption, const QString& groupTitle, const QString& ownerName,
                 int ownerId);
    // The data file of a document (probed before the document is written).
    virtual QString dataFileFor(const QString& document) const = 0;
    // The document name the save dialog proposes, without folder and extension.
    virtual QString proposedBaseName() const = 0;
    // The running order's kind to store with the path ("TEAM"/"SQUAD"); empty when none is
    // chosen. Only asked when the kind has a type key.
    virtual QString chosenType() const { return {}; }
    // A kind loaded with the path (running orders).
    virtual void typeLoaded(const QString& type) { (void)type; }
    // Every status of a path request, after notifyStatusChange.
    virtual void statusReported(int status, const QString& path, const QString& type,
                                int ownerId) = 0;
    // The value notifyStatusChange passes on: the owner's id unless a kind says otherwise.
    virtual int statusValue(int ownerId, const QString& type) const {
        (void)type;
        return ownerId;
    }

    // The layout of the choices, for a kind's own controls above them.
    QVBoxLayout* choicesLayout() const { return choices_; }
    const QString& ownerName() const { return ownerName_; }

private:
    void loadList();
    void createFromTemplate(const QString& templateFile);
    void showSingleRow(const QString& text);
    void fillList();
    void sortByColumn(int column);
    void report(int status, const QString& path, const QString& type, int ownerId);
    bool typeMissing();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    const DocSetupKind& kind_;
    QString ownerName_;
    int ownerId_ = 0;
    QString dataFile_;
    bool initialOrder_ = true;

    QGroupBox* group_;
    QVBoxLayout* choices_;
    QRadioButton* standardChoice_;
    QRadioButton* existingChoice_;
    QRadioButton* manualChoice_;
    QTreeView* list_;
    QStandardItemModel* model_;
    QList<DocRow> rows_;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    QPushButton* setUpButton_;
    QPushButton* closeButton_;
    TCommunicationThread* CommunicationThread1;
};

}  // namespace plj::client
