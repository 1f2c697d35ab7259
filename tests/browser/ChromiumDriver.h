#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <memory>

// Headless Chromium driven through chromedriver's WebDriver HTTP interface on loopback. The
// calls wait for their answer while running the event loop, so that Qt objects of the test
// (the desktop client's session controller) keep working meanwhile.
class ChromiumDriver {
public:
    // WebDriver key codes.
    static constexpr char16_t kTab = u'\uE004';
    static constexpr char16_t kEnter = u'\uE007';

    ChromiumDriver();
    ~ChromiumDriver();  // ends the browser session and chromedriver
    ChromiumDriver(const ChromiumDriver&) = delete;
    ChromiumDriver& operator=(const ChromiumDriver&) = delete;

    // Where the programs are; empty when not installed.
    static QString chromiumBinary();
    static QString chromedriverBinary();

    // Starts chromedriver and a browser session; false with the reason when the browser
    // cannot be had on this machine.
    bool start(QString* why);

    bool navigate(const QString& url);
    // The element's reference, or empty when there is none.
    QString find(const QString& cssSelector);
    int count(const QString& cssSelector);
    QString activeElement();
    bool sendKeys(const QString& element, const QString& keys);
    bool clear(const QString& element);
    bool click(const QString& element);
    QString text(const QString& element);
    QString property(const QString& element, const QString& name);
    // Whether a JavaScript dialog (alert, confirm, prompt) is open in the page.
    bool alertOpen();

    // The last failure of a call, for the test's message.
    const QString& lastError() const { return lastError_; }

private:
    QJsonValue call(const QByteArray& verb, const QString& path,
                    const QJsonObject& body = QJsonObject(), bool* ok = nullptr);
    QString sessionPath(const QString& rest) const;
    void quit();

    std::unique_ptr<QProcess> driver_;
    QNetworkAccessManager network_;
    QString base_;
    QString session_;
    qint64 browserPid_ = 0;
    QString lastError_;
};
