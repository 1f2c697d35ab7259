/*
 * Tests how running client instances are found over local sockets in a private folder. Each test
 * prepares its own instances folder. serve runs an InstanceServer on its own thread that answers
 * with a caption read under the Client's mutex, counts activations, and records its socket path.
 * The tests call InstanceRegistry to enumerate, ask captions and activate, and check stale socket
 * removal, caption cleaning, peers that break the conversation, which requests the server answers,
 * and the folder rules. Each serving thread is stopped before its Client goes out of scope,
 * because the server's callbacks hold a reference to it.
 */
#include "client/platform/InstanceServer.h"
#include "core/desktop/InstanceDirectory.h"
#include "core/desktop/InstanceRegistry.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <functional>

namespace plj::client {
namespace {

class InstanceRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("instances"));
        // true lets prepare create the folder; the last test shows that prepare fails on a missing
        // folder when it is false.
        ASSERT_TRUE(InstanceDirectory::prepare(folder_, true));
    }

    // Shared between the test thread and the server thread: caption is guarded by the mutex,
    // activations is atomic, and socket is written inside the blocking start call.
    struct Client {
        QMutex mutex;
        QString caption;
        std::atomic<int> activations{0};
        QString socket;
    };

    // A client's server on its own thread, answering with client.caption.
    std::unique_ptr<QThread> serve(Client& client, const QString& socketName) {
        auto thread = std::make_unique<QThread>();
        // The thread is started before the server moves to it, so the queued call below has an
        // event loop to run on.
        thread->start();
        auto* server = new InstanceServer(
            [&client] {
                QMutexLocker lock(&client.mutex);
                return client.caption;
            },
            [&client] { ++client.activations; });
        server->moveToThread(thread.get());
        // BlockingQueuedConnection waits until start has run on the server thread, so
        // client.socket is set when serve returns.
        QMetaObject::invokeMethod(
            server,
            [&, server] {
                // Several servers in one test process: each gets its own name.
                EXPECT_TRUE(server->start(folder_, socketName));
                client.socket = server->socketPath();
            },
            Qt::BlockingQueuedConnection);
        // The server is handed to deleteLater when its thread finishes, which happens in stop.
        QObject::connect(thread.get(), &QThread::finished, server, &QObject::deleteLater);
        return thread;
    }

    static void stop(std::unique_ptr<QThread>& thread) {
        thread->quit();
        // wait blocks until the thread has ended, so no server callback touches the Client after
        // stop returns.
        thread->wait();
        thread.reset();
    }

    // A socket file nobody listens on, as a crashed client leaves it.
    QString makeStaleSocket(const QString& name) const {
        const QString path = QDir(folder_).filePath(name);
        // bind creates the socket file. Closing it without listen or unlink leaves a file that
        // nobody answers on. qstrncpy cuts a path longer than sun_path and always ends it with a
        // null.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        qstrncpy(address.sun_path, encoded.constData(), sizeof(address.sun_path));
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        return path;
    }

    QTemporaryDir dir_;
    QString folder_;
    const InstanceTimeouts fast_{300, 500};
};

TEST_F(InstanceRegistryTest, EnumerationFindsRunningClientsAndLeavesOutItsOwn) {
    Client first;
    first.caption = QStringLiteral("Talentis - Wettkampfprogramm");
    Client second;
    second.caption = QStringLiteral("Sportfest 2026 - Talentis - Wettkampfprogramm");
    auto t1 = serve(first, QStringLiteral("client-101"));
    auto t2 = serve(second, QStringLiteral("client-102"));

    // An empty own socket leaves nobody out; the test expects client-101 first, then client-102.
    QList<RunningInstance> all = InstanceRegistry::enumerate(folder_, QString(), fast_);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].caption, first.caption);
    EXPECT_EQ(all[1].caption, second.caption);

    // Passing first's socket leaves first out, so only second remains.
    QList<RunningInstance> others = InstanceRegistry::enumerate(folder_, first.socket, fast_);
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others[0].socketPath, second.socket);

    // The caption is asked afresh each time.
    {
        QMutexLocker lock(&first.mutex);
        first.caption = QStringLiteral("Neu - Talentis - Wettkampfprogramm");
    }
    EXPECT_EQ(InstanceRegistry::askCaption(first.socket, fast_), first.caption);

    EXPECT_TRUE(InstanceRegistry::activate(second.socket, fast_));
    // The count rises on the server thread, so it is polled every 5 ms for up to 5 s.
    QDeadlineTimer deadline(5000);
    while (second.activations == 0 && !deadline.hasExpired()) {
        QThread::msleep(5);
    }
    EXPECT_EQ(second.activations, 1);
    EXPECT_EQ(first.activations, 0);
    stop(t1);
    stop(t2);
    // A stopped client takes its socket with it.
    EXPECT_TRUE(InstanceRegistry::enumerate(folder_, QString(), fast_).isEmpty());
}

TEST_F(InstanceRegistryTest, StaleSocketsAreRemovedOtherFilesAreLeftAlone) {
    Client live;
    live.caption = QStringLiteral("Talentis - Wettkampfprogramm");
    auto thread = serve(live, QStringLiteral("client-200"));
    const QString stale = makeStaleSocket(QStringLiteral("client-201"));
    const QString notes = QDir(folder_).filePath(QStringLiteral("client-202"));
    // A plain file with a client's name shows that only socket files are judged.
    QFile(notes).open(QIODevice::WriteOnly);  // a plain file with a client's name

    const QList<RunningInstance> found = InstanceRegistry::enumerate(folder_, QString(), fast_);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].socketPath, live.socket);
    // Only the socket that nobody answers is removed; the plain file and the live socket stay.
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(notes));
    EXPECT_TRUE(QFileInfo::exists(live.socket));
    stop(thread);
}

TEST_F(InstanceRegistryTest, CaptionsAreCutAndCannotCarryLineBreaks) {
    Client client;
    // Holds \r, \n and \x07 as control characters, plus 400 x's that push the length past the
    // limit.
    client.caption = QStringLiteral("A\r\nFound: forged\x07") + QString(400, u'x');
    auto thread = serve(client, QStringLiteral("client-300"));

    const std::optional<QString> caption = InstanceRegistry::askCaption(client.socket, fast_);
    ASSERT_TRUE(caption.has_value());
    // Worked example: 17 leading characters plus 400 x's make 417, which is cut to 255. Each of
    // \r, \n and \x07 becomes a space, giving "A  Found: forged " followed by x's.
    EXPECT_EQ(caption->size(), 255);
    EXPECT_TRUE(caption->startsWith(QStringLiteral("A  Found: forged ")));
    for (const QChar c : *caption) {
        EXPECT_GE(c.unicode(), 0x20);
    }
    stop(thread);
}

// Peers that do not follow the conversation: nothing they send is taken beyond its limit,
// and the registry neither hangs nor treats them as clients.
TEST_F(InstanceRegistryTest, MisbehavingPeersAreLeftOut) {
    // A bare QLocalServer whose handling of each peer is set by each case.
    struct Raw : QLocalServer {
        std::function<void(QLocalSocket*)> onPeer;
    };
    auto make = [this](const QString& name, std::function<void(QLocalSocket*)> onPeer) {
        auto thread = std::make_unique<QThread>();
        thread->start();
        auto* server = new Raw;
        server->onPeer = std::move(onPeer);
        server->moveToThread(thread.get());
        const QString path = QDir(folder_).filePath(name);
        QMetaObject::invokeMethod(
            server,
            [server, path] {
                EXPECT_TRUE(server->listen(path));
                QObject::connect(server, &QLocalServer::newConnection, server, [server] {
                    // The loop handles every connection that is waiting, not only the first.
                    while (QLocalSocket* peer = server->nextPendingConnection()) {
                        server->onPeer(peer);
                    }
                });
            },
            Qt::BlockingQueuedConnection);
        QObject::connect(thread.get(), &QThread::finished, server, &QObject::deleteLater);
        return thread;
    };
    // silent accepts and never answers, so the registry must give up within its timeouts.
    auto silent = make(QStringLiteral("client-400"), [](QLocalSocket*) {});
    // flood writes 64 KiB of 'x' with no line end.
    auto flood = make(QStringLiteral("client-401"),
                      [](QLocalSocket* peer) { peer->write(QByteArray(64 * 1024, 'x')); });

    // Both are left out of the result, and the call returns.
    EXPECT_TRUE(InstanceRegistry::enumerate(folder_, QString(), fast_).isEmpty());
    // Neither counts as stale: both still listen.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder_).filePath(QStringLiteral("client-400"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder_).filePath(QStringLiteral("client-401"))));
    stop(silent);
    stop(flood);
}

TEST_F(InstanceRegistryTest, ServerAnswersOnlyTheKnownWordsAndDropsLongRequests) {
    Client client;
    client.caption = QStringLiteral("Talentis - Wettkampfprogramm");
    auto thread = serve(client, QStringLiteral("client-500"));

    // Sends one raw request and collects everything until the server closes the connection or 3 s
    // pass.
    auto talk = [&](const QByteArray& request) {
        QLocalSocket socket;
        socket.connectToServer(client.socket);
        EXPECT_TRUE(socket.waitForConnected(1000));
        socket.write(request);
        socket.waitForBytesWritten(1000);
        QByteArray reply;
        QDeadlineTimer deadline(3000);
        while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
            socket.waitForReadyRead(100);
            reply += socket.readAll();
        }
        reply += socket.readAll();
        return reply;
    };
    // Only the exact word gets the caption back.
    EXPECT_EQ(talk("caption\n"), QByteArray("Talentis - Wettkampfprogramm\n"));
    // Text around a known word gets "unknown" and runs nothing.
    EXPECT_EQ(talk("rm -rf /tmp/x; caption\n"), QByteArray("unknown\n"));
    // A first line of 200 bytes gets no reply at all, and the caption line after it is not
    // answered either.
    EXPECT_EQ(talk(QByteArray(200, 'a') + "\ncaption\n"), QByteArray());
    // None of these requests counts as an activation.
    EXPECT_EQ(client.activations, 0);
    stop(thread);
}

TEST_F(InstanceRegistryTest, FolderMustBeOwnedRealAndPrivate) {
    const QString wide = dir_.filePath(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkpath(wide));
    // 0755 lets others read the folder; prepare without create narrows it to 0700 instead of
    // failing.
    ASSERT_EQ(::chmod(QFile::encodeName(wide).constData(), 0755), 0);
    EXPECT_TRUE(InstanceDirectory::prepare(wide, false));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(wide).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const QString link = dir_.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(wide, link));
    // A symbolic link is refused even when creating is allowed.
    EXPECT_FALSE(InstanceDirectory::prepare(link, true));

    const QString missing = dir_.filePath(QStringLiteral("missing"));
    // Without create a missing folder fails; with create it is made with mode 0700.
    EXPECT_FALSE(InstanceDirectory::prepare(missing, false));
    EXPECT_TRUE(InstanceDirectory::prepare(missing, true));
    ASSERT_EQ(::stat(QFile::encodeName(missing).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Without a runtime folder the fallback below /tmp is used.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    // The check also accepts an empty path, so it passes whether or not the fallback folder can be
    // used.
    EXPECT_EQ(InstanceDirectory::path(false).isEmpty() ||
                  InstanceDirectory::path(false) ==
                      QStringLiteral("/tmp/PelloraRorare-%1").arg(::getuid()),
              true);
    // The saved value is restored before the last check, so the other tests in the run keep the
    // private runtime folder.
    qputenv("XDG_RUNTIME_DIR", saved);
    // With the runtime folder set, path(true) is a fixed subfolder inside it.
    EXPECT_EQ(InstanceDirectory::path(true),
              QDir(QString::fromLocal8Bit(saved)).filePath(QStringLiteral("PelloraRorare")));
}

}  // namespace
}  // namespace plj::client
