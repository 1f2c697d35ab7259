#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace plj::server {

// One column value as SQLite holds it (its storage class and content), carried unchanged
// through an event file.
struct ExchangeValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QString text;
    QByteArray blob;

    bool isNull() const { return type == Type::Null; }
    static ExchangeValue fromInteger(qint64 v) {
        ExchangeValue out;
        out.type = Type::Integer;
        out.integer = v;
        return out;
    }
    static ExchangeValue fromText(const QString& v) {
        ExchangeValue out;
        out.type = Type::Text;
        out.text = v;
        return out;
    }
};

}  // namespace plj::server
