/*
 * Answers UDP discovery datagrams on a thread of its own. start binds the socket to host_, or to
 * any address when host_ is empty or not a dotted IPv4 address. It records the port actually
 * bound, then launches run. run polls in 200 ms slices, so a stop(), which sets stopping_ and
 * joins, takes effect within about that time. Only an exact question, ignoring surrounding
 * whitespace, gets the hello reply.
 */
#include "server/discovery/DiscoveryResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <stdexcept>

namespace plj::server {
namespace {

constexpr char kQuestion[] = "PelloraRorare_Server_Discovery";

}  // namespace

DiscoveryResponder::DiscoveryResponder(QString host, int port, int replyPort, int httpPort)
    : host_(std::move(host)), port_(port), replyPort_(replyPort), httpPort_(httpPort) {}

DiscoveryResponder::~DiscoveryResponder() {
    // The thread is joined here before the members go away; destroying a still-joinable
    // std::thread would terminate the program.
    stop();
}

void DiscoveryResponder::start() {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        throw std::runtime_error("discovery: no UDP socket");
    const int one = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port_));
    const QByteArray host = host_.toLatin1();
    if (host.isEmpty() || ::inet_pton(AF_INET, host.constData(), &addr.sin_addr) != 1) {
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    }
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(socket_);
        socket_ = -1;
        throw std::runtime_error("discovery: cannot bind UDP port " + std::to_string(port_));
    }
    socklen_t len = sizeof addr;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is read back so that port() reports the real one when port_ is 0 and the system
    // picked it.
    boundPort_ = ntohs(addr.sin_port);
    // The flag is reset so that a start after stop() runs the loop again.
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void DiscoveryResponder::stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

void DiscoveryResponder::run() {
    const QByteArray hello = "PelloraRorare_Server_Hello:http#" + QByteArray::number(httpPort_);
    char buffer[512];
    while (!stopping_) {
        pollfd pfd{socket_, POLLIN, 0};
        if (::poll(&pfd, 1, 200) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer - 1, 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0)
            continue;
        // The received text is trimmed first, so a question followed by a newline or spaces still
        // matches.
        if (QByteArray(buffer, int(n)).trimmed() != kQuestion)
            continue;
        // The answer goes to the sender's address but at replyPort_, not at the port the question
        // came from.
        from.sin_port = htons(quint16(replyPort_));
        ::sendto(socket_, hello.constData(), size_t(hello.size()), 0,
                 reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
}

}  // namespace plj::server
