#pragma once

#include <functional>

#include "client/printing/HeightList.h"
#include "client/shell/IHeightListDialog.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// The heights or target distances of a height or target discipline: edited in a list,
// stored with the discipline ("Disciplin_HeightList"), kept in files (*.hls), and handed to
// the competition list printout.
class TPrintHighJumpForm : public TPLJForm, public IHeightListDialog {
    Q_OBJECT
public:
    explicit TPrintHighJumpForm(QWidget* parent = nullptr);

    void openForDiscipline(int disciplineId, const QString& disciplineName, int resultFormat,
                           std::function<void(const QList<int>&)> print = {}) override;
    void reloadData() override;

    // The buttons' actions.
    void insertValue();
    void removeSelected();
    void removeAll();
    void saveToFile();
    void loadFromFile();
    void saveToDiscipline();
    void printList();

    const HeightList& heights() const { return list_; }
    bool hasUnsavedChanges() const { return list_.values() != stored_.values(); }
    QLineEdit* valueEdit() const { return valueEdit_; }
    QLineEdit* stepEdit() const { return stepEdit_; }
    QListWidget* listBox() const { return listBox_; }
    QPushButton* printButton() const { return printButton_; }
    // The folder the file dialogs start in: "Templates" beside the program.
    static QString templatesFolder();

private:
    void showList();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    QString word() const { return HeightList::word(format_); }

    int disciplineId_ = 0;
    QString disciplineName_;
    ResultFormat format_ = ResultFormat::Heights;
    HeightList list_;
    HeightList stored_;
    std::function<void(const QList<int>&)> print_;
    bool printAfterSave_ = false;

    QLabel* valueLabel_;
    QLineEdit* valueEdit_;
    QLineEdit* stepEdit_;
    QListWidget* listBox_;
    QPushButton* insertButton_;
    QPushButton* removeButton_;
    QPushButton* removeAllButton_;
    QPushButton* saveFileButton_;
    QPushButton* loadFileButton_;
    QPushButton* saveButton_;
    QPushButton* printButton_;
    TCommunicationThread* CommunicationThread1;
};

}  // namespace plj::client
