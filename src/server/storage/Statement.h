#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "server/storage/StatementBackend.h"

namespace plj::server {

// A prepared statement of either engine. SQL is written with `?` (or `?N`) placeholders;
// parameters are bound by position (1-based) in the order given to bindAll; columns are read
// by index (0-based).
class Statement {
public:
    explicit Statement(std::unique_ptr<StatementBackend> backend) : backend_(std::move(backend)) {}
    Statement(Statement&& other) noexcept = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    Statement& bind(int index, std::int64_t value) {
        backend_->bindInt64(index, value);
        return *this;
    }
    Statement& bind(int index, double value) {
        backend_->bindDouble(index, value);
        return *this;
    }
    Statement& bind(int index, bool value) { return bind(index, value ? 1 : 0); }
    Statement& bind(int index, const QString& value) {
        backend_->bindText(index, value);
        return *this;
    }
    Statement& bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }
    Statement& bind(int index, const QByteArray& value) {
        backend_->bindBlob(index, value);
        return *this;
    }
    Statement& bindNull(int index) {
        backend_->bindNull(index);
        return *this;
    }
    template <class T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    template <class... T>
    Statement& bindAll(const T&... values) {
        int i = 1;
        (bind(i++, values), ...);
        return *this;
    }

    // Advances to the next row; false when done. Throws DatabaseError.
    bool step() { return backend_->step(); }
    // Runs a statement that returns no rows.
    void run() {
        while (step()) {
        }
        reset();
    }
    // Back to the start, bindings cleared.
    void reset() { backend_->reset(); }

    ValueType valueType(int column) const { return backend_->type(column); }
    bool isNull(int column) const { return valueType(column) == ValueType::Null; }
    int columnInt(int column) const { return int(backend_->int64(column)); }
    std::int64_t columnInt64(int column) const { return backend_->int64(column); }
    double columnDouble(int column) const { return backend_->real(column); }
    QString columnText(int column) const { return backend_->text(column); }
    QByteArray columnBlob(int column) const { return backend_->blob(column); }

private:
    std::unique_ptr<StatementBackend> backend_;
};

}  // namespace plj::server
