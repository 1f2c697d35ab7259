/*
 * Keeps the version of the server in use, together with the address it was read from, in one
 * function-local static record. readFor, version, versionLine and reset all work on that same
 * record. readFor fills it through a web service call, and the other three only read or clear it.
 */
#include "client/connect/ServerVersionInfo.h"

#include "client/backend/AccessKeyCall.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/ShellServices.h"
#include "protocol/ProgrammInfoWebService.h"
#include "protocol/SoapError.h"

namespace plj::client {

namespace {

struct Known {
    QString address;
    std::optional<plj::ws::GenericPljVersion> version;
};

// The static is created on the first call, and all of the class's static methods share it.
Known& known() {
    static Known value;
    return value;
}

}  // namespace

void ServerVersionInfo::readFor(const QString& address) {
    // The call is skipped only when a version is present and the address matches. After a failed
    // read the version is empty, so the next call retries even for the same address.
    if (known().version && known().address == address) {
        return;
    }
    // The old version is cleared before the request, so a failure leaves the new address with no
    // version.
    known() = Known{address, std::nullopt};
    try {
        // The guard lives until the try block is left, whether normally or by an exception.
        TCommunicationThread::ChannelGuard channel;
        // getBackendVersion's version is optional. If the server sends none, the version stays
        // empty and nothing is reported.
        known().version = callWithAccessKey([](plj::ws::HttpTransport& transport) {
            return std::make_shared<plj::ws::ProgrammInfoWebService>(
                       TCompetitionUrlHolder::instance().getFullUrl(PIS), &transport)
                ->getBackendVersion()
                .version;
        });
    } catch (const std::exception& error) {
        // A SoapError is shown by its own message. Any other exception is shown by what(), decoded
        // as local 8-bit text.
        const auto* soap = dynamic_cast<const plj::ws::SoapError*>(&error);
        AddException(0, {},
                     QStringLiteral("Serverversion konnte nicht abgerufen werden: ") +
                         (soap != nullptr ? soap->message() : QString::fromLocal8Bit(error.what())),
                     QStringLiteral("Serverversion abrufen"), nullptr);
    }
}

std::optional<plj::ws::GenericPljVersion> ServerVersionInfo::version() {
    return known().version;
}

QString ServerVersionInfo::versionLine() {
    const std::optional<plj::ws::GenericPljVersion> value = known().version;
    if (!value) {
        return QString();
    }
    // For example, {2,2,13} gives "Server-Version: 2.2.13".
    return QStringLiteral("Server-Version: %1.%2.%3")
        .arg(value->majorVersion)
        .arg(value->minorVersion)
        .arg(value->buildNumber);
}

void ServerVersionInfo::reset() {
    // This clears the address as well, so the next readFor always calls the server.
    known() = Known{};
}

}  // namespace plj::client
