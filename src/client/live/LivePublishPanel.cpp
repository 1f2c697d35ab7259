/*
 * Group box that shows the event's live switch, its address, a QR code, a hint and a print button.
 * setEvent stores the event, resets the view, binds the switch and starts reading the server key.
 * The switch's stateKnown signal then drives update, which shows the address and QR code only
 * while the event is published. printSheet works out the address again and prints the QR page,
 * plus an optional key page.
 */
#include "client/live/LivePublishPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "client/backend/OwnServerKey.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/live/LiveAddress.h"
#include "client/live/LiveQrSheet.h"
#include "client/live/LiveSwitch.h"
#include "client/live/LiveSwitchCommands.h"
#include "client/platform/Prompter.h"
#include "client/printing/PrintSession.h"

namespace plj::client {

LivePublishPanel::LivePublishPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Live-Ergebnisse"), parent),
      switch_(new LiveSwitch(LiveKeys::kEvent, QStringLiteral("Live-Ergebnisse veröffentlichen"),
                             this)),
      address_(new QLabel(this)),
      hint_(new QLabel(this)),
      qr_(new QLabel(this)),
      printButton_(new QPushButton(QStringLiteral("QR-Code drucken…"), this)),
      ownKey_(new OwnServerKey(this)) {
    setObjectName(QStringLiteral("LivePanel"));
    address_->setObjectName(QStringLiteral("LiveAddress"));
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setTextFormat(Qt::PlainText);
    hint_->setObjectName(QStringLiteral("LiveHint"));
    hint_->setWordWrap(true);
    qr_->setObjectName(QStringLiteral("LiveQr"));
    qr_->setAccessibleName(QStringLiteral("QR-Code der Live-Adresse"));
    printButton_->setObjectName(QStringLiteral("LivePrint"));
    auto* grid = new QGridLayout(this);
    // The switch spans both columns, and the QR code fills column 1 across rows 1–3. Address, hint
    // and button stack in column 0, which takes all the extra width.
    grid->addWidget(switch_, 0, 0, 1, 2);
    grid->addWidget(address_, 1, 0);
    grid->addWidget(qr_, 1, 1, 3, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(hint_, 2, 0);
    grid->addWidget(printButton_, 3, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    connect(switch_, &LiveSwitch::stateKnown, this, &LivePublishPanel::update);
    connect(printButton_, &QPushButton::clicked, this, &LivePublishPanel::printSheet);
    // Starts in the unpublished state: address and QR code are hidden and printing is disabled
    // until the switch reports.
    update(false);
}

QString LivePublishPanel::address() const {
    // Read from the URL holder on each call rather than stored; empty while eventId_ is 0, because
    // liveEventAddress rejects ids below 1.
    return liveEventAddress(TCompetitionUrlHolder::instance().getFullUrl(WEB_UI), eventId_);
}

void LivePublishPanel::setEvent(int eventId, const QString& eventName) {
    eventId_ = eventId;
    eventName_ = eventName;
    // Clears the previous event's address and QR code before the switch is bound to the new event.
    update(false);
    switch_->setObject(eventId);
    // The key is fetched only when a real event is set.
    if (eventId != 0)
        ownKey_->fetch(TCompetitionUrlHolder::instance().getServerUrl());
}

void LivePublishPanel::update(bool published) {
    const QString live = published ? address() : QString();
    address_->setText(live);
    address_->setVisible(!live.isEmpty());
    // The QR code is drawn at 3 pixels per module; an empty address gets an empty pixmap.
    qr_->setPixmap(live.isEmpty() ? QPixmap() : QPixmap::fromImage(liveQrImage(live, 3)));
    qr_->setVisible(!live.isEmpty());
    printButton_->setEnabled(!live.isEmpty());
    // Three hints are possible: a general one when nothing is published, a warning when the
    // address only reaches this computer, and otherwise a pointer to where the published lists are
    // chosen.
    if (live.isEmpty()) {
        hint_->setText(
            QStringLiteral("Eltern und Schüler sehen die veröffentlichten Ergebnisse "
                           "im Netz der Veranstaltung auf dem Handy."));
    } else if (isLocalOnly(live)) {
        hint_->setText(
            QStringLiteral("Der Server ist über eine Adresse dieses Computers "
                           "verbunden: andere Geräte erreichen sie nicht. Bitte mit "
                           "der Netzwerkadresse des Servers verbinden."));
    } else {
        hint_->setText(
            QStringLiteral("In der Urkunden-/Ergebnisauswahl wird festgelegt, welche "
                           "Listen veröffentlicht werden."));
    }
}

bool LivePublishPanel::printSheet() {
    const QString live = address();
    // Nothing is printed without an address or while the switch is unchecked, and the function
    // then returns false.
    if (live.isEmpty() || !switch_->checkBox()->isChecked())
        return false;
    // Only the server on this PC tells its key, so the question comes up only there.
    const QString key = ownKey_->key();
    // Short-circuit: with no key known, the question is never asked and only the QR page is
    // printed.
    const bool withKey =
        !key.isEmpty() &&
        prompter().askYesNo(this, QStringLiteral("Live-Ergebnisse"),
                            QStringLiteral("Den Zugangsschlüssel für die PCs der Organisatoren "
                                           "auf einer zweiten Seite mitdrucken?"));
    // The callback captures the address, key and choice by reference; it runs inside runPrint, and
    // runPrint's result is returned.
    return runPrint(this, QStringLiteral("Live-Ergebnisse"), false, [&](TPrintManager& manager) {
        drawLiveQrSheet(manager.canvas(), eventName_, live);
        if (withKey) {
            manager.canvas().newPage();
            drawAccessKeyPage(manager.canvas(), eventName_, key);
        }
    });
}

}  // namespace plj::client
