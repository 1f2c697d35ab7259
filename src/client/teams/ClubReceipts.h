#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QMenu;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;
class TPLJForm;

// The club window's receipts: a mail-merge document linked to the event (set up, and the link
// removed, through the receipt set-up window, role BillingDocSetupForm) whose data file
// "Quittungsdaten.csv" is written from the club billing before the document is opened.
class ClubReceipts : public QObject {
    Q_OBJECT
public:
    explicit ClubReceipts(TPLJForm* window);
    ~ClubReceipts() override;

    // Asks the set-up window for the open event's document.
    void reload();
    // Appends the three entries, enabled as the link stands.
    void addEntries(QMenu* menu);

    // "Quittungen drucken/editieren": writes the data file, then opens the document.
    void printReceipts();
    // "Quittungsvorlage einrichten": the set-up window for the open event.
    void setUpReceipts();
    // "Quittungsvorlage verwerfen": removes the link, on request with the files.
    void discardReceipts();

    const QString& documentPath() const { return path_; }
    TCommunicationThread* communicationThread() const { return thread_; }

private:
    void statusChanged(int status, const QString& path, int eventId);
    void written(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                 const QStringList& parameters);
    bool connectSetUp();

    TPLJForm* window_;
    TCommunicationThread* thread_;
    QString path_;
    bool saving_ = false;
    bool removing_ = false;
    QStringList filesToDelete_;
};

}  // namespace plj::client
