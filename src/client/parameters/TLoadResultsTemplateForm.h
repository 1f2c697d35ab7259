#pragma once

#include <optional>
#include <vector>

#include "client/backend/TCommunicationThread.h"
#include "client/parameters/TemplateCommands.h"
#include "client/shell/TPLJForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace plj::client::parameters {

// "Gesamtwertungsvorlage importieren": reads a "*.prt" file and makes its evaluation in the
// open event over the ticked disciplines, whose offered results (by label) feed it. Made in one
// transaction; when no ticked discipline offers what it takes, nothing is made.
class TLoadResultsTemplateForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TLoadResultsTemplateForm(QWidget* parent = nullptr);

    void reloadData() override;
    void unload() override;

    void chooseFile();
    // Reads the file; false (after the message naming it) when it is no evaluation template.
    bool loadFile(const QString& fileName);
    void importTemplate();
    std::vector<int> chosenDisciplines() const;

    QLineEdit* nameEdit() const { return NameEdit; }
    QTreeWidget* disciplineView() const { return ListView1; }
    QLabel* statusLabel() const { return StatusLabel; }
    QPushButton* importButton() const { return ImportButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The aggregators the last import made, in the order they were made.
    const std::vector<int>& importedAggregators() const { return imported_; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QLabel* FileLabel;
    QPushButton* FileButton;
    QLineEdit* NameEdit;
    QTreeWidget* ListView1;
    QLabel* StatusLabel;
    QPushButton* ImportButton;
    TCommunicationThread* CommunicationThread1;
    QString fileName_;
    std::optional<templates::TResultsTemplate> content_;
    std::vector<int> imported_;
};

}  // namespace plj::client::parameters
