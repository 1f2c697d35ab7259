/*
 * Runs headless Chromium under chromedriver and talks to it through WebDriver's HTTP interface on
 * loopback. start finds both programs, launches chromedriver on a port it picks itself, reads that
 * port from its output and opens a browser session. Every later method builds a path under that
 * session and goes through call, which blocks in a local event loop until the answer or a timeout.
 * Failures come back as false, empty strings or zero, with the reason kept in lastError_. quit,
 * run by the destructor, ends the session, then the browser by its process id if needed, then
 * chromedriver.
 */
#include "ChromiumDriver.h"

#include <signal.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Key under which WebDriver answers hold an element reference; an error answer lacks it, which
// yields an empty reference.
constexpr char kElementKey[] = "element-6066-11e4-a52e-4f735466cecf";
// Upper bound for one WebDriver request; starting chromedriver and waiting for its port line each
// get kDriverStartMs.
constexpr int kCallTimeoutMs = 60000;
constexpr int kDriverStartMs = 30000;

// The flags this machine needs: no sandbox (root, containers), no GPU, nothing that reaches
// out to the network on its own.
const QStringList kChromiumFlags{
    QStringLiteral("--headless"),
    QStringLiteral("--no-sandbox"),
    QStringLiteral("--disable-gpu"),
    QStringLiteral("--no-first-run"),
    QStringLiteral("--disable-background-networking"),
    QStringLiteral("--disable-component-update"),
    QStringLiteral("--disable-sync"),
    QStringLiteral("--window-size=1000,800"),
};

}  // namespace

ChromiumDriver::ChromiumDriver() {
    // Requests go straight to the loopback chromedriver, never through a proxy set up on the
    // machine.
    network_.setProxy(QNetworkProxy::NoProxy);
}

ChromiumDriver::~ChromiumDriver() {
    quit();
}

QString ChromiumDriver::chromiumBinary() {
    // The first name found on the PATH wins; empty when neither is installed.
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString ChromiumDriver::chromedriverBinary() {
    return QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
}

bool ChromiumDriver::start(QString* why) {
    const QString browser = chromiumBinary();
    const QString driver = chromedriverBinary();
    if (browser.isEmpty() || driver.isEmpty()) {
        *why = QStringLiteral("chromium and chromedriver are not installed (scripts/install-deps)");
        return false;
    }
    driver_ = std::make_unique<QProcess>();
    driver_->setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets chromedriver choose a free port, which it reports only in its output.
    driver_->start(driver, {QStringLiteral("--port=0")});
    if (!driver_->waitForStarted(kDriverStartMs)) {
        *why = QStringLiteral("chromedriver does not start: ") + driver_->errorString();
        return false;
    }
    // "ChromeDriver was started successfully on port 40821."
    static const QRegularExpression ready(QStringLiteral("started successfully on port (\\d+)"));
    // Output is accumulated because the port line can arrive over several reads; the loop polls in
    // 200 ms steps and stops early once the process has ended, e.g. "... started successfully on
    // port 40821." gives port 40821.
    QString output;
    QElapsedTimer clock;
    clock.start();
    int port = 0;
    while (port == 0 && clock.elapsed() < kDriverStartMs) {
        if (!driver_->waitForReadyRead(200) && driver_->state() != QProcess::Running)
            break;
        output += QString::fromLocal8Bit(driver_->readAll());
        const QRegularExpressionMatch m = ready.match(output);
        if (m.hasMatch())
            port = m.captured(1).toInt();
    }
    if (port == 0) {
        *why = QStringLiteral("chromedriver did not report its port: ") + output;
        return false;
    }
    base_ = QStringLiteral("http://127.0.0.1:%1").arg(port);

    // Asks for Chrome with this binary and the fixed flags; chromedriver starts the browser when
    // the session is created.
    const QJsonObject options{{QStringLiteral("binary"), browser},
                              {QStringLiteral("args"), QJsonArray::fromStringList(kChromiumFlags)}};
    const QJsonObject capabilities{
        {QStringLiteral("alwaysMatch"),
         QJsonObject{{QStringLiteral("browserName"), QStringLiteral("chrome")},
                     {QStringLiteral("goog:chromeOptions"), options}}}};
    bool ok = false;
    const QJsonValue value = call("POST", QStringLiteral("/session"),
                                  {{QStringLiteral("capabilities"), capabilities}}, &ok);
    // An error answer has no sessionId, so an empty session marks failure as well as ok being
    // false.
    session_ = value.toObject().value(QLatin1String("sessionId")).toString();
    if (!ok || session_.isEmpty()) {
        *why = QStringLiteral("the browser does not start: ") + lastError_;
        return false;
    }
    // Chromium's process id, kept so quit can end the browser when deleting the session fails;
    // zero when the answer does not carry it.
    browserPid_ = value.toObject()
                      .value(QLatin1String("capabilities"))
                      .toObject()
                      .value(QLatin1String("goog:processID"))
                      .toInteger();
    return true;
}

void ChromiumDriver::quit() {
    if (!session_.isEmpty()) {
        bool ok = false;
        // Deleting the session normally ends the browser through chromedriver.
        call("DELETE", sessionPath(QString()), {}, &ok);
        // The browser belongs to this test: end it by its id when the driver could not.
        if (!ok && browserPid_ > 0)
            ::kill(pid_t(browserPid_), SIGTERM);
        // With the session cleared, a second quit skips this step.
        session_.clear();
    }
    if (driver_ && driver_->state() != QProcess::NotRunning) {
        // Terminate first and kill after five seconds, so chromedriver does not outlive the test.
        driver_->terminate();
        if (!driver_->waitForFinished(5000)) {
            driver_->kill();
            driver_->waitForFinished(5000);
        }
    }
}

// rest starts with a slash or is empty, e.g. "/url" gives /session/<id>/url.
QString ChromiumDriver::sessionPath(const QString& rest) const {
    return QStringLiteral("/session/") + session_ + rest;
}

QJsonValue ChromiumDriver::call(const QByteArray& verb, const QString& path,
                                const QJsonObject& body, bool* ok) {
    // ok starts false so every early return reports failure.
    if (ok != nullptr)
        *ok = false;
    QNetworkRequest request{QUrl(base_ + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // GET and DELETE go without a body; other verbs send the JSON object, an empty {} when none is
    // given.
    const QByteArray payload =
        verb == "GET" || verb == "DELETE" ? QByteArray() : QJsonDocument(body).toJson();
    std::unique_ptr<QNetworkReply> reply(network_.sendCustomRequest(request, verb, payload));
    // A local event loop waits for the reply so Qt objects of the test keep handling events
    // meanwhile; the timer bounds the wait at kCallTimeoutMs.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(kCallTimeoutMs);
    loop.exec();
    // On timeout the request is aborted and an undefined value is returned.
    if (!reply->isFinished()) {
        reply->abort();
        lastError_ = QStringLiteral("no answer from chromedriver: ") + path;
        return {};
    }
    // WebDriver wraps every answer in a value member; for errors it holds an object with a
    // message.
    const QJsonValue value =
        QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String("value"));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status other than 200 records verb, path, status and message, e.g. "POST
    // /session/x/element: 404 no such element", and returns the error value with ok still false.
    if (status != 200) {
        lastError_ = QStringLiteral("%1 %2: %3 %4")
                         .arg(QString::fromLatin1(verb), path)
                         .arg(status)
                         .arg(value.toObject().value(QLatin1String("message")).toString());
        return value;
    }
    if (ok != nullptr)
        *ok = true;
    return value;
}

bool ChromiumDriver::navigate(const QString& url) {
    bool ok = false;
    call("POST", sessionPath(QStringLiteral("/url")), {{QStringLiteral("url"), url}}, &ok);
    return ok;
}

QString ChromiumDriver::find(const QString& cssSelector) {
    const QJsonValue v = call("POST", sessionPath(QStringLiteral("/element")),
                              {{QStringLiteral("using"), QStringLiteral("css selector")},
                               {QStringLiteral("value"), cssSelector}});
    // A missing element gives an error object without the key, hence an empty reference.
    return v.toObject().value(QLatin1String(kElementKey)).toString();
}

int ChromiumDriver::count(const QString& cssSelector) {
    const QJsonValue v = call("POST", sessionPath(QStringLiteral("/elements")),
                              {{QStringLiteral("using"), QStringLiteral("css selector")},
                               {QStringLiteral("value"), cssSelector}});
    // An error value is not an array, so a failed call counts zero.
    return int(v.toArray().size());
}

QString ChromiumDriver::activeElement() {
    const QJsonValue v = call("GET", sessionPath(QStringLiteral("/element/active")));
    return v.toObject().value(QLatin1String(kElementKey)).toString();
}

bool ChromiumDriver::sendKeys(const QString& element, const QString& keys) {
    bool ok = false;
    call("POST", sessionPath(QStringLiteral("/element/%1/value").arg(element)),
         {{QStringLiteral("text"), keys}}, &ok);
    return ok;
}

bool ChromiumDriver::clear(const QString& element) {
    bool ok = false;
    call("POST", sessionPath(QStringLiteral("/element/%1/clear").arg(element)), {}, &ok);
    return ok;
}

bool ChromiumDriver::click(const QString& element) {
    bool ok = false;
    call("POST", sessionPath(QStringLiteral("/element/%1/click").arg(element)), {}, &ok);
    return ok;
}

QString ChromiumDriver::text(const QString& element) {
    // An error answer is an object and turns into an empty string.
    return call("GET", sessionPath(QStringLiteral("/element/%1/text").arg(element))).toString();
}

QString ChromiumDriver::property(const QString& element, const QString& name) {
    // Going through QVariant turns numbers and booleans into text too; a null property gives an
    // empty string.
    return call("GET", sessionPath(QStringLiteral("/element/%1/property/%2").arg(element, name)))
        .toVariant()
        .toString();
}

bool ChromiumDriver::alertOpen() {
    bool ok = false;
    // Reading the dialog text succeeds only while a dialog is open, so the call's success is the
    // answer.
    call("GET", sessionPath(QStringLiteral("/alert/text")), {}, &ok);
    return ok;
}
