#pragma once

#include "client/cups/ICupWindows.h"
#include "client/shell/TPLJForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Importieren von benutzerdefinierten Spalten": fills the custom columns of a cup's athletes
// from a CSV file (given name, surname, then one cell per column named in the header).
class TCustomColImportForm : public TPLJForm, public ICustomColImportForm {
    Q_OBJECT
public:
    explicit TCustomColImportForm(QWidget* parent = nullptr);
    ~TCustomColImportForm() override;

    void reloadData() override {}
    void showImportForm(int cupId) override;

    // "Öffnen": asks for the file and imports it.
    void openFile();
    // Imports the file (what "Öffnen" does after the choice).
    void importFile(const QString& path);

    int cupId() const { return cupId_; }
    QLineEdit* fileEdit() const { return Edit1; }
    QPushButton* openButton() const { return Button1; }
    QPlainTextEdit* memo() const { return Memo1; }
    TCommunicationThread* communicationThread() const { return CommunicationThread1; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void fail(const QString& message);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    TCommunicationThread* CommunicationThread1;
    int cupId_ = 0;
};

}  // namespace plj::client
