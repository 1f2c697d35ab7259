#pragma once

#include <QImage>
#include <QString>

namespace plj::client {

class PrintCanvas;
class QrCode;

// The sheet to hang up at the finish line: the event's name, the live address as a large QR
// code and as text. False when the address does not fit into a QR code.
bool drawLiveQrSheet(PrintCanvas& canvas, const QString& eventName, const QString& address);
// A page of its own with the server's access key (normalised) in large groups, for the
// organisers' PCs. Never part of the sheet to hang up.
void drawAccessKeyPage(PrintCanvas& canvas, const QString& eventName, const QString& key);
// The QR code of the address as a picture for the screen (moduleSize pixels per module, with
// a quiet zone of four modules); null when it does not fit.
QImage liveQrImage(const QString& address, int moduleSize);

}  // namespace plj::client
