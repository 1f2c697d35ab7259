#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace plj::client {

class LiveSwitch;
class OwnServerKey;

// The event details window's part for the live result pages: the switch "Live-Ergebnisse
// veröffentlichen", the page's address with its QR code, and the printed sheet with both.
class LivePublishPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit LivePublishPanel(QWidget* parent = nullptr);

    // The event shown (0: none) and its name for the sheet.
    void setEvent(int eventId, const QString& eventName);

    LiveSwitch* publishSwitch() const { return switch_; }
    QPushButton* printButton() const { return printButton_; }
    QLabel* addressLabel() const { return address_; }
    // The live address of the shown event on the server in use.
    QString address() const;
    // "QR-Code drucken…": the sheet through the print dialog (or PDF); false when nothing was
    // printed. On the server's own PC, once its key is known, the Prompter asks whether a
    // second page with the key for the organisers' PCs is printed too.
    bool printSheet();
    // Reads the key of the server on this PC (for the second page).
    OwnServerKey* ownServerKey() const { return ownKey_; }

private:
    void update(bool published);

    LiveSwitch* switch_;
    QLabel* address_;
    QLabel* hint_;
    QLabel* qr_;
    QPushButton* printButton_;
    OwnServerKey* ownKey_;
    int eventId_ = 0;
    QString eventName_;
};

}  // namespace plj::client
