#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QUdpSocket;

namespace plj::client {

// Finds servers on the local network: a round sends "PelloraRorare_Server_Discovery" to the
// broadcast address of every network interface on the query port (10802); servers answer
// "PelloraRorare_Server_Hello:<scheme>#<http port>" to the reply port (10803), where the
// listener turns the answer into a server address.
//
// The environment variable PLJ_DISCOVERY limits it: "off" sends and listens not at all,
// "loopback" sends only to 127.0.0.1 (tests and CI); unset means every interface. The ports
// can be changed by PLJ_DISCOVERY_PORT and PLJ_DISCOVERY_REPLY_PORT or by setPorts.
class ServerDiscovery : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Loopback, AllInterfaces };

    static constexpr quint16 kQueryPort = 10802;
    static constexpr quint16 kReplyPort = 10803;
    static constexpr int kMaxDatagram = 1024;
    static const QByteArray kQuestion;
    static const QByteArray kHelloPrefix;

    explicit ServerDiscovery(QObject* parent = nullptr);
    ~ServerDiscovery() override;

    static Mode modeFromEnvironment();
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    // replyPort 0 lets the system choose the listener's port (see listenPort()).
    void setPorts(quint16 queryPort, quint16 replyPort);
    quint16 queryPort() const { return queryPort_; }

    // Binds the listener; false when the port is taken. In mode Off nothing is bound.
    bool startListening();
    void stopListening();
    bool isListening() const;
    // The port the listener is bound to (0 when not listening).
    quint16 listenPort() const;
    // Answers are handled only while accepting (the dialog shows and its timer runs).
    void setAccepting(bool accepting) { accepting_ = accepting; }

    // One round: the question to every broadcast address. Errors of an interface are ignored.
    void runRound();

    // The addresses a round sends to: 127.0.0.1 in loopback mode; else, per IPv4 interface,
    // address OR NOT netmask ("255.255.255.255" when either cannot be read).
    static QStringList broadcastAddresses(Mode mode);
    // The server address an answer names: scheme + "://" + sender + ":" + port; none for a
    // datagram that is no answer or has fewer than two fields.
    static std::optional<QString> serverAddressFromHello(const QByteArray& datagram,
                                                         const QHostAddress& sender);

signals:
    void serverFound(const QString& address);

private:
    void readPending();

    Mode mode_;
    quint16 queryPort_ = kQueryPort;
    quint16 replyPort_ = kReplyPort;
    bool accepting_ = false;
    QUdpSocket* listener_;
    QUdpSocket* sender_;
};

}  // namespace plj::client
