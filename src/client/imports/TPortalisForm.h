#pragma once

#include "client/shell/TPLJForm.h"

class QLineEdit;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Portal": hands a registration portal export (the table or its zip archive) to the server,
// which creates the pupils with their teams, age classes and schools in the current event.
class TPortalisForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TPortalisForm(QWidget* parent = nullptr);
    ~TPortalisForm() override;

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
    void setBusy(bool busy);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    TCommunicationThread* LagacyCommThread;
};

}  // namespace plj::client
