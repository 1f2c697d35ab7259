#pragma once

#include <optional>

#include "client/backend/TCommunicationThread.h"
#include "client/parameters/TemplateCommands.h"
#include "client/shell/TPLJForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace plj::client::parameters {

// "Disziplinvorlage importieren": reads a "*.pdt" file and makes its discipline, with the
// aggregators and the global parameters it needs, in the open event (for an age class or
// none). Everything is made in one transaction: a failure leaves nothing behind.
class TLoadDiscTemplateForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TLoadDiscTemplateForm(QWidget* parent = nullptr);

    void reloadData() override;
    void unload() override;

    // Asks for a file, then reads it.
    void chooseFile();
    // Reads the file; false (after the message naming it) when it is no discipline template.
    bool loadFile(const QString& fileName);
    // Sends the import of the file read.
    void importTemplate();

    QLineEdit* nameEdit() const { return NameEdit; }
    QComboBox* ageClassBox() const { return AgeClassBox; }
    QTreeWidget* listView() const { return ListView1; }
    QLabel* statusLabel() const { return StatusLabel; }
    QPushButton* importButton() const { return ImportButton; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }
    // The discipline the last import made, 0 before.
    int importedDiscipline() const { return imported_; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QLabel* FileLabel;
    QPushButton* FileButton;
    QLineEdit* NameEdit;
    QComboBox* AgeClassBox;
    QTreeWidget* ListView1;
    QLabel* StatusLabel;
    QPushButton* ImportButton;
    TCommunicationThread* CommunicationThread1;
    QString fileName_;
    std::optional<templates::TDisciplineTemplate> content_;
    int imported_ = 0;
};

}  // namespace plj::client::parameters
