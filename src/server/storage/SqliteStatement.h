#pragma once

#include <string>

#include "server/storage/StatementBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plj::server {

class SqliteDatabase;

// One prepared statement of a connection. It comes from the connection's cache of prepared
// statements and goes back there, reset, when done.
class SqliteStatement final : public StatementBackend {
public:
    SqliteStatement(SqliteDatabase& owner, sqlite3* db, const char* sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindInt64(int index, std::int64_t value) override;
    void bindDouble(int index, double value) override;
    void bindText(int index, const QString& value) override;
    void bindBlob(int index, const QByteArray& value) override;
    void bindNull(int index) override;
    bool step() override;
    void reset() override;
    ValueType type(int column) const override;
    std::int64_t int64(int column) const override;
    double real(int column) const override;
    QString text(int column) const override;
    QByteArray blob(int column) const override;

private:
    void check(int rc) const;

    SqliteDatabase& owner_;
    sqlite3* db_;
    // The text it was taken for, its key in the cache: a copy, since callers may pass text
    // that is gone (or reused for other SQL) before the statement is.
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace plj::server
