#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ServerProcess.h"
#include "client/webui/ThreadedSessionNotifier.h"

// Tests of the browser session: the real server with one competition type in its data folder,
// the address of its pages and a notifier that reaches its session service.
class SessionServerTest : public ::testing::Test {
protected:
    void startServer(const QString& typeXml) {
        QDir().mkpath(data.path() + QStringLiteral("/CompetitionTypes"));
        QFile type(data.path() + QStringLiteral("/CompetitionTypes/Sportfest.pct"));
        ASSERT_TRUE(type.open(QIODevice::WriteOnly));
        type.write(typeXml.toUtf8());
        type.close();
        server =
            std::make_unique<ServerProcess>(QStringList{QStringLiteral("--data"), data.path()});
        ASSERT_TRUE(server->start()) << server->output().toStdString();
        pages = QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/").arg(server->port());
        notifier = std::make_unique<plj::client::ThreadedSessionNotifier>(
            [this] { return server->serviceUrl("UiStoreService"); });
    }

    QTemporaryDir data;
    std::unique_ptr<ServerProcess> server;
    QString pages;
    std::unique_ptr<plj::client::ThreadedSessionNotifier> notifier;
};
