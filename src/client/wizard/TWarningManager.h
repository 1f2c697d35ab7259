#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

#include "client/wizard/TWizardMessage.h"

namespace plj::client::wizard {

// The active messages of all wizard pages. The warning panel shows the most severe active
// type; a page replaces its own messages whenever its state changes and drops them when the
// user goes back from it.
class TWarningManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the messages of one page (origin).
    void setMessages(const QString& origin, const std::vector<TWizardMessage>& messages);
    void removeOrigin(const QString& origin);
    void clear();

    const std::vector<TWizardMessage>& messages() const { return messages_; }
    // The most severe active type (0 error, 1 warning, 2 hint), -1 when none is active.
    int mostSevereType() const;
    bool hasErrors(const QString& origin) const;

    // The panel's caption and colour of a type.
    static QString caption(int type);
    static QColor colour(int type);
    // The text of the panel's "Details": every active message on its own line and what the
    // most severe type means for the event of the competition type typeName.
    QString detailsText(const QString& typeName) const;

signals:
    void changed();

private:
    std::vector<TWizardMessage> messages_;
};

}  // namespace plj::client::wizard
