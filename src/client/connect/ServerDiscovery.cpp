/*
 * Finds servers on the local network over UDP. runRound sends the question from a sender socket to
 * each broadcast address the mode yields. A separate listener socket, bound to the reply port,
 * turns hello datagrams into server addresses and emits them through serverFound. Mode and ports
 * are read from the environment at construction and can be changed later. Answers reach the
 * listener only while it is bound, and they are acted on only while setAccepting(true) is in
 * effect.
 */
#include "client/connect/ServerDiscovery.h"

#include <QNetworkAddressEntry>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace plj::client {

namespace {

// A variable that is unset, not a number, or outside 0 to 65535 gives the fallback; 0 is accepted.
quint16 portFromEnvironment(const char* name, quint16 fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 && value < 65536 ? quint16(value) : fallback;
}

}  // namespace

const QByteArray ServerDiscovery::kQuestion = QByteArrayLiteral("PelloraRorare_Server_Discovery");
const QByteArray ServerDiscovery::kHelloPrefix = QByteArrayLiteral("PelloraRorare_Server_Hello:");

ServerDiscovery::ServerDiscovery(QObject* parent)
    : QObject(parent),
      mode_(modeFromEnvironment()),
      queryPort_(portFromEnvironment("PLJ_DISCOVERY_PORT", kQueryPort)),
      replyPort_(portFromEnvironment("PLJ_DISCOVERY_REPLY_PORT", kReplyPort)),
      listener_(new QUdpSocket(this)),
      sender_(new QUdpSocket(this)) {
    // Both sockets are children of this object, so they are deleted with it.
    connect(listener_, &QUdpSocket::readyRead, this, &ServerDiscovery::readPending);
}

ServerDiscovery::~ServerDiscovery() = default;

ServerDiscovery::Mode ServerDiscovery::modeFromEnvironment() {
    const QString value = qEnvironmentVariable("PLJ_DISCOVERY").trimmed().toLower();
    if (value == QLatin1String("off")) {
        return Mode::Off;
    }
    if (value == QLatin1String("loopback")) {
        return Mode::Loopback;
    }
    return Mode::AllInterfaces;
}

void ServerDiscovery::setMode(Mode mode) {
    mode_ = mode;
}

void ServerDiscovery::setPorts(quint16 queryPort, quint16 replyPort) {
    queryPort_ = queryPort;
    replyPort_ = replyPort;
}

bool ServerDiscovery::startListening() {
    // A listener that is already bound counts as success, so a second call binds nothing new. In
    // mode Off the call reports success without binding.
    if (mode_ == Mode::Off || isListening()) {
        return true;
    }
    const QHostAddress address =
        mode_ == Mode::Loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress::AnyIPv4;
    return listener_->bind(address, replyPort_);
}

void ServerDiscovery::stopListening() {
    listener_->close();
}

bool ServerDiscovery::isListening() const {
    return listener_->state() == QAbstractSocket::BoundState;
}

quint16 ServerDiscovery::listenPort() const {
    return isListening() ? listener_->localPort() : 0;
}

QStringList ServerDiscovery::broadcastAddresses(Mode mode) {
    if (mode == Mode::Off) {
        return {};
    }
    if (mode == Mode::Loopback) {
        return {QStringLiteral("127.0.0.1")};
    }
    QStringList result;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) {
                continue;
            }
            bool addressOk = false;
            bool maskOk = false;
            const quint32 ip = entry.ip().toIPv4Address(&addressOk);
            const quint32 mask = entry.netmask().toIPv4Address(&maskOk);
            // When the address or the mask can't be read, the limited broadcast address is used
            // instead.
            if (!addressOk || !maskOk || entry.netmask().isNull()) {
                result.append(QStringLiteral("255.255.255.255"));
                continue;
            }
            const quint32 broadcast = ip | ~mask;
            result.append(QStringLiteral("%1.%2.%3.%4")
                              .arg((broadcast >> 24) & 0xFF)
                              .arg((broadcast >> 16) & 0xFF)
                              .arg((broadcast >> 8) & 0xFF)
                              .arg(broadcast & 0xFF));
        }
    }
    return result;
}

void ServerDiscovery::runRound() {
    for (const QString& address : broadcastAddresses(mode_)) {
        // A failing interface does not stop the others.
        sender_->writeDatagram(kQuestion, QHostAddress(address), queryPort_);
    }
}

std::optional<QString> ServerDiscovery::serverAddressFromHello(const QByteArray& datagram,
                                                               const QHostAddress& sender) {
    if (!datagram.startsWith(kHelloPrefix)) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = datagram.mid(kHelloPrefix.size()).split('#');
    if (fields.size() < 2) {
        return std::nullopt;
    }
    QHostAddress host = sender;
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    if (isV4) {
        host = QHostAddress(v4);
    }
    return QString::fromLatin1(fields[0].trimmed()) + QStringLiteral("://") + host.toString() +
           QLatin1Char(':') + QString::fromLatin1(fields[1].trimmed());
}

void ServerDiscovery::readPending() {
    while (listener_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = listener_->receiveDatagram(kMaxDatagram);
        // Datagrams are read even when not accepting, so stale answers are discarded rather than
        // delivered once accepting resumes.
        if (!accepting_) {
            continue;
        }
        if (const std::optional<QString> address =
                serverAddressFromHello(datagram.data(), datagram.senderAddress())) {
            emit serverFound(*address);
        }
    }
}

}  // namespace plj::client
