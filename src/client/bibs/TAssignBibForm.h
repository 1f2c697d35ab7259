#pragma once

#include "client/participants/IBibAssignment.h"
#include "client/shell/TPLJForm.h"

class QLineEdit;
class QPushButton;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// "Startnummern vergeben": gives the athletes selected in the athlete window consecutive free
// bibs from a first bib on, all in one writing transaction.
class TAssignBibForm : public TPLJForm, public IBibAssignment {
    Q_OBJECT
public:
    explicit TAssignBibForm(QWidget* parent = nullptr);

    void reloadData() override {}
    void ShowBibAssignDialog(int firstBib, const QList<int>& athleteIds) override;
    // "Zuordnen": checks the first bib and sends the request.
    void assign();

    QLineEdit* firstBibEdit() const { return Edit1; }
    QPushButton* assignButton() const { return Button1; }
    bool busy() const { return busy_; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    TCommunicationThread* CommunicationThread1;
    QList<int> athleteIds_;
    bool busy_ = false;
};

}  // namespace plj::client
