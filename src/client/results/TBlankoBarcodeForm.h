#pragma once

#include "client/shell/TPLJForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Blanko Barcodes erstellen": reserves a number of blank barcodes for late registrations on
// the server and writes them as a CSV list, optionally opening it afterwards. The server
// hands out each number once per event, so every list continues where the last one ended.
class TBlankoBarcodeForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TBlankoBarcodeForm(QWidget* parent = nullptr);

    void reloadData() override {}

    // "Barcodes als csv generieren": checks the count, asks for the file and sends the request.
    void generate();

    QLineEdit* countEdit() const { return Edit1; }
    QCheckBox* showCheck() const { return CheckBox1; }
    QPushButton* generateButton() const { return Button1; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QLineEdit* Edit1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    TCommunicationThread* CommunicationThread1;
};

}  // namespace plj::client
