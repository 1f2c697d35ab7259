/*
 * Implements the Database engine interface on one libpq connection. The constructor connects and
 * sets UTF-8, exec and prepare run SQL, and the begin, commit and rollback hooks drive
 * transactions. failure turns a libpq result into a DatabaseError whose kind comes from the
 * SQLSTATE, and it marks the connection broken when the connection was lost. Statements call
 * failure too, so isBroken sees losses from any query. tableNames and describe read the schema
 * from information_schema.
 */
#include "server/storage/PostgresDatabase.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "server/storage/DatabaseError.h"
#include "server/storage/PostgresStatement.h"

namespace plj::server {
namespace {

// Installed as the notice processor so that server notices are dropped instead of printed.
void dropNotice(void*, const char*) {}

QString trimmed(const char* text) {
    return QString::fromUtf8(text != nullptr ? text : "").trimmed();
}

// Maps SQLSTATE classes: 23 for integrity violations, 22 for data exceptions, 08 for connection
// errors, and 57P for operator interventions such as a server shutdown.
DatabaseError::Kind kindOf(const QByteArray& state) {
    using Kind = DatabaseError::Kind;
    if (state.startsWith("23"))
        return Kind::Constraint;
    if (state.startsWith("22"))
        return Kind::BadValue;
    // Serialization failure, deadlock, lock time-out: another writer was in the way.
    if (state.startsWith("40") || state == "55P03")
        return Kind::Busy;
    if (state.startsWith("08") || state.startsWith("57P"))
        return Kind::ConnectionLost;
    return Kind::Other;
}

}  // namespace

PostgresDatabase::PostgresDatabase(const QString& uri, WriterGate* writers)
    : Database(writers), display_(withoutPassword(uri)) {
    const QByteArray target = uri.toUtf8();
    // Defaults first: what the URI says wins.
    const char* keys[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
    const char* values[] = {"10", "PelloraRorareServer", target.constData(), nullptr};
    // The last argument makes libpq expand the dbname value as a connection URI. Its settings are
    // processed after the two defaults and so replace them.
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        // A null connection means libpq could not allocate one, so there is no connection to read
        // a message from.
        const QString text =
            conn_ != nullptr ? trimmed(PQerrorMessage(conn_)) : QStringLiteral("kein Speicher");
        PQfinish(conn_);
        conn_ = nullptr;
        // The message names display_, the URI with any password masked.
        throw DatabaseError(
            QStringLiteral("Die Datenbank %1 ist nicht erreichbar: %2").arg(display_, text),
            DatabaseError::Kind::Unreachable);
    }
    PQsetNoticeProcessor(conn_, &dropNotice, nullptr);
    // Statements send and read text as UTF-8, so the session must use that encoding.
    if (PQsetClientEncoding(conn_, "UTF8") != 0) {
        const QString text = trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError(
            QStringLiteral("Die Datenbank %1 spricht kein UTF-8: %2").arg(display_, text));
    }
}

PostgresDatabase::~PostgresDatabase() {
    // An open transaction is rolled back first. Errors are swallowed because the destructor must
    // not throw.
    if (inTransaction()) {
        try {
            rollback();
        } catch (const DatabaseError&) {
        }
    }
    PQfinish(conn_);
}

bool PostgresDatabase::uriHasPassword(const QString& uri) {
    char* error = nullptr;
    // A parse failure, where error is set and options is null, counts as no password; only a
    // non-empty value counts as one.
    PQconninfoOption* options = PQconninfoParse(uri.toUtf8().constData(), &error);
    if (error != nullptr)
        PQfreemem(error);
    if (options == nullptr)
        return false;
    bool found = false;
    for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        if (qstrcmp(o->keyword, "password") == 0 && o->val != nullptr && o->val[0] != '\0')
            found = true;
    }
    PQconninfoFree(options);
    return found;
}

QString PostgresDatabase::withoutPassword(const QString& uri) {
    static const QRegularExpression userInfo(
        QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@"));
    QString out = uri;
    out.replace(userInfo, QStringLiteral("\\1@"));
    static const QRegularExpression parameter(QStringLiteral("([?&])password=[^&]*"));
    out.replace(parameter, QStringLiteral("\\1password=…"));
    return out;
}

bool PostgresDatabase::isBroken() const {
    // True when an earlier failure already saw the connection lost, or when libpq reports it down
    // now.
    return broken_ || PQstatus(conn_) != CONNECTION_OK;
}

DatabaseError PostgresDatabase::failure(const pg_result* result) {
    QString text;
    QByteArray state;
    if (result != nullptr) {
        // The primary message comes from the result. With no result or an empty message, the
        // connection's last error is used instead.
        text = trimmed(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        state = QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    }
    if (text.isEmpty())
        text = trimmed(PQerrorMessage(conn_));
    DatabaseError::Kind kind = kindOf(state);
    // A connection found down overrides whatever kind the SQLSTATE gave.
    if (PQstatus(conn_) != CONNECTION_OK) {
        broken_ = true;
        kind = DatabaseError::Kind::ConnectionLost;
    }
    if (kind == DatabaseError::Kind::ConnectionLost) {
        broken_ = true;
        text = QStringLiteral("die Verbindung zur Datenbank ist abgebrochen: %1").arg(text);
    }
    return DatabaseError(text, kind);
}

// PQexec runs every statement in the text and reports the last result. Result rows are accepted
// too, so a trailing SELECT passes.
void PostgresDatabase::exec(const char* sql) {
    PGresult* r = PQexec(conn_, sql);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The error is built before PQclear because building it reads the result.
        DatabaseError e = failure(r);
        PQclear(r);
        throw e;
    }
    PQclear(r);
}

Statement PostgresDatabase::prepare(const char* sql) {
    return Statement(std::make_unique<PostgresStatement>(*this, sql));
}

void PostgresDatabase::beginEngine(TxMode mode) {
    if (mode == TxMode::Read) {
        // Gives one snapshot for the whole read transaction, and READ ONLY rejects any writes.
        exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        return;
    }
    // One round trip: the transaction, the writer wait as long as SQLite's, the writer lock.
    const QByteArray sql =
        "BEGIN; SET LOCAL lock_timeout = '" + QByteArray::number(kBusyTimeoutMs) +
        "ms'; SELECT pg_advisory_xact_lock(" + QByteArray::number(kWriterLockKey) + ")";
    // pg_advisory_xact_lock waits for other writers and is released at commit or rollback.
    // lock_timeout bounds that wait, and a timeout arrives as 55P03, which kindOf reports as Busy.
    try {
        exec(sql.constData());
    } catch (const DatabaseError&) {
        // A failure inside the batch leaves the opened transaction aborted. Rolling it back
        // returns the connection to idle so the next begin starts cleanly. The rollback's own
        // result is ignored and the first error is rethrown.
        if (!isBroken() && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            PGresult* r = PQexec(conn_, "ROLLBACK");
            PQclear(r);
        }
        throw;
    }
}

void PostgresDatabase::commitEngine() {
    PGresult* r = PQexec(conn_, "COMMIT");
    // A COMMIT that the server refuses goes through failure like any other error.
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        DatabaseError e = failure(r);
        PQclear(r);
        throw e;
    }
    // A transaction that had failed answers COMMIT with ROLLBACK: nothing was kept.
    const bool committed = qstrcmp(PQcmdStatus(r), "COMMIT") == 0;
    PQclear(r);
    if (!committed)
        throw DatabaseError(
            QStringLiteral("die Transaktion wurde von der Datenbank zurückgerollt"));
}

void PostgresDatabase::rollbackEngine() {
    // There is nothing to roll back when the connection is already idle, as after beginEngine's
    // own cleanup.
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE)
        return;
    exec("ROLLBACK");
}

QStringList PostgresDatabase::tableNames() {
    // Lists only base tables of the current schema, sorted by name.
    Statement s = prepare(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
        "AND table_type = 'BASE TABLE' ORDER BY table_name");
    QStringList names;
    while (s.step())
        names << s.columnText(0);
    return names;
}

TableShape PostgresDatabase::describe(const QString& table) {
    TableShape shape;
    shape.name = table;
    Statement columns = prepare(
        "SELECT column_name, is_nullable, data_type FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position");
    columns.bindAll(table);
    while (columns.step()) {
        TableShape::Column c;
        c.name = columns.columnText(0);
        // information_schema reports is_nullable as YES or NO. Only bigint and integer columns are
        // marked integer.
        c.notNull = columns.columnText(1) == QLatin1String("NO");
        const QString type = columns.columnText(2);
        c.integer = type == QLatin1String("bigint") || type == QLatin1String("integer");
        shape.columns.push_back(c);
    }
    // Primary key columns get their position inside the key, so a composite key keeps its column
    // order.
    Statement key = prepare(
        "SELECT k.column_name, k.ordinal_position FROM information_schema.table_constraints t "
        "JOIN information_schema.key_column_usage k ON k.constraint_schema = t.constraint_schema "
        "AND k.constraint_name = t.constraint_name AND k.table_name = t.table_name "
        "WHERE t.table_schema = current_schema() AND t.table_name = ? AND t.constraint_type = "
        "'PRIMARY KEY'");
    key.bindAll(table);
    while (key.step()) {
        for (TableShape::Column& c : shape.columns) {
            if (c.name == key.columnText(0))
                c.primaryKeyPosition = key.columnInt(1);
        }
    }
    // Each referencing column is paired with the referenced column at the same position in the
    // unique constraint, so composite foreign keys map column to column.
    Statement keys = prepare(
        "SELECT k.column_name, u.table_name, u.column_name FROM "
        "information_schema.referential_constraints r "
        "JOIN information_schema.key_column_usage k ON k.constraint_schema = r.constraint_schema "
        "AND k.constraint_name = r.constraint_name "
        "JOIN information_schema.key_column_usage u ON u.constraint_schema = "
        "r.unique_constraint_schema "
        "AND u.constraint_name = r.unique_constraint_name AND u.ordinal_position = "
        "k.position_in_unique_constraint "
        "WHERE k.table_schema = current_schema() AND k.table_name = ?");
    keys.bindAll(table);
    while (keys.step())
        shape.foreignKeys.push_back({keys.columnText(0), keys.columnText(1), keys.columnText(2)});
    return shape;
}

}  // namespace plj::server
