#pragma once

#include "client/imports/ICompImport.h"
#include "client/shell/TPLJForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
class TDateEdit;

// "Veranstaltung importieren": makes a new event on the current server from an event file
// (".pjc", under its own or a new name and date) or an event template (".pjt", always under a
// new name and date).
class TCompImportForm : public TPLJForm, public ICompImport {
    Q_OBJECT
public:
    explicit TCompImportForm(QWidget* parent = nullptr);
    ~TCompImportForm() override;

    void reloadData() override {}

    void showImportDialog() override;
    // Shows the window for that file as showImportDialog does after the file dialog.
    void prepareFor(const QString& fileName);
    void importFile();

    QLineEdit* fileField() const { return Edit1; }
    QGroupBox* nameGroup() const { return RadioGroup1; }
    QRadioButton* originalOption() const { return OriginalOption; }
    QRadioButton* renameOption() const { return RenameOption; }
    QLineEdit* nameField() const { return Edit2; }
    TDateEdit* dateField() const { return DateTimePicker1; }
    QPushButton* importButton() const { return Button1; }
    bool templateImport() const { return TemplateImport; }
    TCommunicationThread* communicationThread() const { return ImportCommunicationThread; }

private:
    void optionChanged();
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);

    QLineEdit* Edit1;
    QGroupBox* RadioGroup1;
    QRadioButton* OriginalOption;
    QRadioButton* RenameOption;
    QLineEdit* Edit2;
    TDateEdit* DateTimePicker1;
    QPushButton* Button1;
    TCommunicationThread* ImportCommunicationThread;
    bool TemplateImport = false;
};

}  // namespace plj::client
