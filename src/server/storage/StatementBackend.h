#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace plj::server {

// The type of one value read from a row, whatever the engine calls it.
enum class ValueType { Null, Integer, Real, Text, Blob };

// What an engine implements for a prepared statement; Statement is its handle.
// Parameters are 1-based, columns 0-based.
class StatementBackend {
public:
    virtual ~StatementBackend() = default;

    virtual void bindInt64(int index, std::int64_t value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, const QString& value) = 0;
    virtual void bindBlob(int index, const QByteArray& value) = 0;
    virtual void bindNull(int index) = 0;

    virtual bool step() = 0;
    virtual void reset() = 0;

    virtual ValueType type(int column) const = 0;
    virtual std::int64_t int64(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual QByteArray blob(int column) const = 0;
};

}  // namespace plj::server
