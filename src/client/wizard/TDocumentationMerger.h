#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plj::client::wizard {

// Joins the documentation PDFs of an event into one document with the server's PDF tool.
class TDocumentationMerger {
public:
    // Reads the files, sends them Base64-encoded in this order to mergePDF at address (on a
    // transport of its own) and returns the decoded document. Throws ETemplateError when a
    // file cannot be read or the answer is no document; service faults propagate.
    static QByteArray merge(const QStringList& files, const QString& address);
};

}  // namespace plj::client::wizard
