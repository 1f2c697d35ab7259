/*
 * Runs a one-thread HTTP/1.1 test server on 127.0.0.1. The constructor binds and listens on a port
 * the system picks, then starts run(). run() polls the listener and hands each accepted connection
 * to serve(). serve() reads the headers and the Content-Length body, records the Request under
 * mutex_, asks the responder for a Response and writes it back before run() closes the socket. The
 * destructor sets stopping_, waits for the thread to finish and only then closes the listener.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QList>
#include <stdexcept>

namespace plj::ws::test {
namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Binds a new TCP socket to 127.0.0.1 and a free port; returns the socket and the port.
std::pair<int, quint16> bindLoopback() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    // Port 0 lets bind() choose a free port, which getsockname then reports in network byte order,
    // hence the ntohs.
    sockaddr_in a = loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("bind(127.0.0.1:0) failed");
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return {fd, ntohs(a.sin_port)};
}

// send() may write only part of the buffer, so this loops until every byte is out. MSG_NOSIGNAL
// makes a closed peer give an error return instead of SIGPIPE.
bool sendAll(int fd, const QByteArray& data) {
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Any other status gets the generic phrase, e.g. 201 gives "HTTP/1.1 201 Status".
QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

// HTTP header names are case-insensitive; with duplicate names the first one found decides, here
// and in header().
bool LoopbackHttpServer::Request::hasHeader(const QByteArray& name) const {
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer(Responder responder) : responder_(std::move(responder)) {
    std::tie(listener_, port_) = bindLoopback();
    // A backlog of 8 lets clients queue while serve() handles one connection at a time.
    if (::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen() failed");
    }
    thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The listener is closed only after join, so run() never polls a closed descriptor.
    thread_.join();
    ::close(listener_);
}

QString LoopbackHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

// Returns a copy taken under the lock, since the server thread may be appending.
std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The port is released at once, so a connect to it is normally refused, though another process
// could take it in between.
quint16 LoopbackHttpServer::closedPort() {
    const auto [fd, port] = bindLoopback();
    ::close(fd);
    return port;
}

void LoopbackHttpServer::run() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout bounds how long stopping_ goes unseen; timeouts and errors just loop
        // again.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // The 10 s receive timeout makes recv fail for a silent client, so one stuck connection
        // cannot block the thread and the destructor's join.
        timeval timeout{10, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        serve(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::serve(int connection) {
    QByteArray data;
    char buf[4096];
    // Returns false on error, timeout or close, and serve() then returns without recording or
    // answering.
    auto receive = [&] {
        const ssize_t n = ::recv(connection, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        data.append(buf, n);
        return true;
    };
    qsizetype headerEnd = -1;
    // Body bytes that arrived with the headers stay in data after the blank line.
    while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
        if (!receive())
            return;
    }

    Request request;
    // Splitting on \n and trimming each line also removes the \r of CRLF endings.
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are skipped.
        if (colon <= 0)
            continue;
        request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    // A missing or non-numeric Content-Length gives 0, so no body is awaited.
    contentLength = request.header("Content-Length").toLongLong();
    // +4 skips the blank line; e.g. headerEnd 120 puts the body at 124.
    const qsizetype bodyStart = headerEnd + 4;
    while (data.size() - bodyStart < contentLength) {
        if (!receive())
            return;
    }
    request.body = data.mid(bodyStart, contentLength);

    {
        // Recorded before the responder runs, so requests() shows it even if the responder throws.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    Response response;
    // A throwing responder becomes a 500 text answer instead of ending the server thread.
    try {
        response = responder_(request);
    } catch (const std::exception& e) {
        response = {500, QByteArray("responder failed: ") + e.what(), "text/plain"};
    }
    // Connection: close matches run() closing the socket after this one answer; a failed send is
    // ignored.
    sendAll(connection, "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                            reason(response.status) + "\r\nContent-Type: " + response.contentType +
                            "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + response.body);
}

}  // namespace plj::ws::test
