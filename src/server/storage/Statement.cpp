/*
 * Wraps one SQLite prepared statement that sits directly on a connection handle. The statement is
 * prepared in the constructor and finalized in the destructor, and a move leaves the source
 * holding a null handle. Each bind returns the statement so that calls can chain, and any failing
 * code becomes a DatabaseError carrying the connection's message. step() reports rows, run() steps
 * a statement to its end and resets it, and the column readers read the current row.
 */
#include "server/storage/Statement.h"

#include <sqlite3.h>

#include "server/storage/DatabaseError.h"

namespace plj::server {
namespace {

// The message is the connection's last error. [[noreturn]] lets callers end on this call without a
// return.
[[noreturn]] void fail(sqlite3* db, int rc) {
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    // -1 tells SQLite to read the SQL up to its terminating NUL. Because the tail pointer is
    // nullptr, only the first statement in the text is compiled.
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
}

// sqlite3_finalize accepts nullptr as a no-op, so destroying a moved-from object has no effect.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::bind(int index, int value) {
    if (const int rc = sqlite3_bind_int(stmt_, index, value); rc != SQLITE_OK) fail(db_, rc);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK) fail(db_, rc);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (const int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK) fail(db_, rc);
    return *this;
}

Statement& Statement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT copies the bytes, because utf8 is destroyed at the end of this method.
    if (const int rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK) {
        fail(db_, rc);
    }
    return *this;
}

Statement& Statement::bind(int index, const QByteArray& value) {
    if (const int rc = sqlite3_bind_blob(stmt_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK) {
        fail(db_, rc);
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (const int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK) fail(db_, rc);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message and the extended code are read before sqlite3_reset, because resetting can
    // change the connection's error state.
    const int extended = sqlite3_extended_errcode(db_);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(stmt_);
    throw DatabaseError(text, extended != 0 ? extended : rc);
}

void Statement::run() {
    // Steps until SQLITE_DONE and discards any rows. A failing step throws before the reset is
    // reached.
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings makes every parameter NULL for the next use.
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
// sqlite3_column_int truncates values wider than 32 bits; columnInt64 reads the full value.
int Statement::columnInt(int column) const { return sqlite3_column_int(stmt_, column); }
std::int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

QString Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null QString, and the length is taken after the text call so it counts
    // the converted bytes.
    return text == nullptr ? QString() : QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

QByteArray Statement::columnBlob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

}  // namespace plj::server
