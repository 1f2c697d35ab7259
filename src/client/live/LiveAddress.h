#pragma once

#include <QString>

namespace plj::client {

// The address of an event's live result page on the server the client is connected to: the
// same scheme, host and port, so phones on the network reach it as the client does.
QString liveEventAddress(const QString& webPagesUrl, int eventId);
// Whether the address names this computer only (other devices cannot reach it).
bool isLocalOnly(const QString& address);

}  // namespace plj::client
