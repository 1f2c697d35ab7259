#pragma once

#include <QString>

namespace plj::client {

// The question for a server's access key, through the Prompter.
class AccessKeyQuestion {
public:
    static const QString kCaption;  // "Zugangsschlüssel für diesen Server"

    // Makes AccessKeyGate ask through the Prompter; once at program start.
    static void install();
    // The prompt for server ("host:port"), message (may be empty) first.
    static QString prompt(const QString& server, const QString& message);
};

}  // namespace plj::client
