/*
 * Hooks the access-key question into AccessKeyGate at the FormsCreated startup point. The
 * registered asker builds the prompt from the server and the gate's message, shows it as a text
 * input over the active window with an empty default, and returns what the prompter gives back.
 */
#include "client/connect/AccessKeyQuestion.h"

#include <QApplication>

#include "client/backend/AccessKeyGate.h"
#include "client/platform/Prompter.h"
#include "client/shell/StartupHooks.h"

namespace plj::client {

namespace {

// Before the choice of server makes its first call.
const bool installed = StartupHooks::add(StartupHooks::Point::FormsCreated, [] {
    AccessKeyQuestion::install();
    return true;
});

}  // namespace

const QString AccessKeyQuestion::kCaption = QStringLiteral("Zugangsschlüssel für diesen Server");

void AccessKeyQuestion::install() {
    AccessKeyGate::instance().setAsker([](const QString& server, const QString& message) {
        return prompter().inputText(QApplication::activeWindow(), kCaption, prompt(server, message),
                                    QString());
    });
}

QString AccessKeyQuestion::prompt(const QString& server, const QString& message) {
    QString text;
    // An empty message adds no blank lines, so the prompt starts with the fixed request. Otherwise
    // the message comes first, then a blank line, then the request.
    if (!message.isEmpty())
        text = message + QStringLiteral("\n\n");
    text += QStringLiteral(
                "Der Server %1 lässt nur die PCs der Organisatoren Veranstaltungen bearbeiten. "
                "Bitte den Zugangsschlüssel des Servers eingeben. Er steht im Info-Fenster "
                "des Programms auf dem PC des Servers.")
                .arg(server);
    return text;
}

}  // namespace plj::client
