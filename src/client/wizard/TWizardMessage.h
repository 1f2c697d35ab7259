#pragma once

#include <QString>

namespace plj::client::wizard {

// A message of a wizard page shown in the warning panel: the page it belongs to (origin), an
// id unique among the messages, the text and its type (0 error, 1 warning, 2 hint). An error
// keeps the page from going on; warnings and hints only inform.
class TWizardMessage {
public:
    enum Type { Error = 0, Warning = 1, Hint = 2 };

    TWizardMessage(QString origin, QString id, QString text, int type)
        : origin_(std::move(origin)), id_(std::move(id)), text_(std::move(text)), type_(type) {}
    virtual ~TWizardMessage() = default;

    const QString& origin() const { return origin_; }
    const QString& id() const { return id_; }
    const QString& text() const { return text_; }
    int type() const { return type_; }

private:
    QString origin_;
    QString id_;
    QString text_;
    int type_;
};

}  // namespace plj::client::wizard
