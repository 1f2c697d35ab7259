/*
 * Implements the engine interface for one SQLite prepared statement. The constructor borrows a
 * prepared handle from the owning connection, keyed by the SQL text, and the destructor hands the
 * same handle back under that text. Binds and steps call the SQLite C API directly and turn
 * failing codes into DatabaseError through the connection's error factory. Column readers map
 * SQLite's storage classes onto ValueType and read the current row, so they only make sense after
 * step() returned true and before the next step or reset.
 */
#include "server/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "server/storage/DatabaseError.h"
#include "server/storage/SqliteDatabase.h"

namespace plj::server {

SqliteStatement::SqliteStatement(SqliteDatabase& owner, sqlite3* db, const char* sql)
    : owner_(owner), db_(db), sql_(sql) {
    // sql_ was copied in the initializer list, so the key handed back in the destructor matches
    // the text used here even if the caller's buffer changes meanwhile.
    stmt_ = owner.takeStatement(sql);
}

SqliteStatement::~SqliteStatement() {
    // sql_ can be moved out because the object ends here; the cache gets the text back as the key
    // for the same handle.
    owner_.giveBackStatement(std::move(sql_), stmt_);
}

// Only SQLITE_OK counts as success; the bind calls that use this return either OK or an error
// code.
void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        throw SqliteDatabase::error(db_, rc);
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
}

void SqliteStatement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
}

void SqliteStatement::bindText(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because utf8 is
    // destroyed when this method returns. Passing the byte size instead of -1 keeps embedded NUL
    // characters.
    check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindBlob(int index, const QByteArray& value) {
    check(sqlite3_bind_blob(stmt_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The extended code (for example a specific constraint kind rather than plain
    // SQLITE_CONSTRAINT) is preferred; 0 falls back to the step's own code.
    const int extended = sqlite3_extended_errcode(db_);
    DatabaseError e = SqliteDatabase::error(db_, extended != 0 ? extended : rc);
    // The error is built before the reset because resetting can change the connection's error
    // state. The reset leaves the statement reusable after the throw.
    sqlite3_reset(stmt_);
    throw e;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings sets every parameter back to NULL, so no value carries over into the
    // next use of this handle.
    sqlite3_clear_bindings(stmt_);
}

ValueType SqliteStatement::type(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return ValueType::Integer;
        case SQLITE_FLOAT:
            return ValueType::Real;
        case SQLITE_BLOB:
            return ValueType::Blob;
        case SQLITE_NULL:
            return ValueType::Null;
        // SQLITE_TEXT and any code not listed above come out as Text.
        default:
            return ValueType::Text;
    }
}

std::int64_t SqliteStatement::int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null pointer and so a null QString. sqlite3_column_bytes is called
    // after sqlite3_column_text, so the length counts the UTF-8 bytes of the converted text.
    return text == nullptr ? QString()
                           : QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqliteStatement::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // For a NULL or empty blob the pointer is null and the size 0, which gives an empty
    // QByteArray.
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

}  // namespace plj::server
