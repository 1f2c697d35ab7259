#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plj::client {

// One of the backend's message texts: an exception identifier and its text with "%s"
// places for the parameters.
struct TExceptionMsg {
    int id = 0;
    QString text;
};

// The backend's message texts (FExceptionList of the error dialog).
class TExceptionMessages {
public:
    void clear() { messages_.clear(); }
    void append(TExceptionMsg message) { messages_.append(std::move(message)); }
    qsizetype size() const { return messages_.size(); }

    // The text of the first entry for id, formatted with parameters; empty when id has no
    // entry.
    QString getExceptionById(int id, const QStringList& parameters) const;

    // Fills the "%s" places of text with parameters in order ("%%" is one percent sign).
    // Other conversions ("%d", "%5.2f", "%1:s") take the next parameter as it is, since
    // every parameter arrives as text; a place without a parameter stays as written.
    static QString format(const QString& text, const QStringList& parameters);

private:
    QList<TExceptionMsg> messages_;
};

}  // namespace plj::client
