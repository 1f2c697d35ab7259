#pragma once

#include "client/shell/TPLJForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Meldungen Importieren von Excel csv": reads a semicolon-separated file of pupils and
// creates them with their teams, age classes and schools in the current event.
class TCsvImportForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TCsvImportForm(QWidget* parent = nullptr);
    ~TCsvImportForm() override;

    void reloadData() override {}

    void chooseFile();
    void importFile();

    QLineEdit* fileField() const { return Edit1; }
    QPushButton* chooseButton() const { return Button1; }
    QPushButton* importButton() const { return Button2; }
    TCommunicationThread* communicationThread() const { return LagacyCommThread; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters, quint32 requestId);

    QPlainTextEdit* Memo1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    TCommunicationThread* LagacyCommThread;
};

}  // namespace plj::client
