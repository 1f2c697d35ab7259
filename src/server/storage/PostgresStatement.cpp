/*
 * Runs one SQL text with ? placeholders on a PostgresDatabase. The constructor rewrites the
 * placeholders to $N and sizes the parameter list, and the bind methods fill parameters as text or
 * binary values. The first step executes the statement with PQexecParams and keeps the full
 * result; later steps walk that result row by row. The column readers convert libpq's text values
 * into integers, reals, texts and blobs. Binding again or calling reset drops the result, so the
 * next step runs the statement anew.
 */
#include "server/storage/PostgresStatement.h"

#include <libpq-fe.h>

#include <cmath>
#include <limits>

#include "server/storage/DatabaseError.h"
#include "server/storage/PostgresDatabase.h"

namespace plj::server {
namespace {

// Type oids of the built-in types we bind and read.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

}  // namespace

// Copies the SQL one character at a time, passing quoted literals, quoted names and comments
// through unchanged so a ? inside them stays as it is. Example: a = ? AND b = ?3 AND c = ? becomes
// a = $1 AND b = $3 AND c = $4. parameterCount gets 4, the highest number used.
QByteArray PostgresStatement::translate(const char* sql, int* parameterCount) {
    QByteArray out;
    int highest = 0;
    const char* p = sql;
    while (*p != '\0') {
        const char c = *p;
        if (c == '\'' || c == '"') {
            // A literal or a quoted name, with its doubled quotes.
            out += *p++;
            while (*p != '\0') {
                // A doubled quote is an escaped quote and does not end the literal.
                if (*p == c && p[1] == c) {
                    out += *p++;
                    out += *p++;
                } else if (*p == c) {
                    out += *p++;
                    break;
                } else {
                    out += *p++;
                }
            }
        } else if (c == '-' && p[1] == '-') {
            while (*p != '\0' && *p != '\n')
                out += *p++;
        } else if (c == '/' && p[1] == '*') {
            out += *p++;
            out += *p++;
            while (*p != '\0' && !(*p == '*' && p[1] == '/'))
                out += *p++;
            if (*p != '\0') {
                out += *p++;
                out += *p++;
            }
        } else if (c == '?') {
            ++p;
            int number = 0;
            bool numbered = false;
            while (*p >= '0' && *p <= '9') {
                number = number * 10 + (*p++ - '0');
                numbered = true;
            }
            // A bare ? takes the number after the highest one seen so far.
            if (!numbered)
                number = highest + 1;
            highest = std::max(highest, number);
            out += '$' + QByteArray::number(number);
        } else {
            out += *p++;
        }
    }
    if (parameterCount != nullptr)
        *parameterCount = highest;
    return out;
}

PostgresStatement::PostgresStatement(PostgresDatabase& db, const char* sql) : db_(db) {
    int count = 0;
    sql_ = translate(sql, &count);
    // Slots left unbound are sent the same way as after bindNull.
    params_.resize(std::size_t(count));
}

PostgresStatement::~PostgresStatement() {
    clearResult();
}

void PostgresStatement::clearResult() {
    if (result_ != nullptr)
        PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    rows_ = 0;
}

PostgresStatement::Param& PostgresStatement::param(int index) {
    // Indexes are 1-based as in the SQL; one outside 1..count throws BadValue.
    if (index < 1 || index > int(params_.size())) {
        throw DatabaseError(
            QStringLiteral("Parameter %1 gibt es in der Anweisung nicht").arg(index),
            DatabaseError::Kind::BadValue);
    }
    // Binding starts a new run, as it does on the other engine after a reset.
    clearResult();
    return params_[std::size_t(index - 1)];
}

void PostgresStatement::bindInt64(int index, std::int64_t value) {
    Param& p = param(index);
    // Values go out in text format with a declared type, and int8 holds every int64.
    p = Param{kInt8, QByteArray::number(qlonglong(value)), false};
}

void PostgresStatement::bindDouble(int index, double value) {
    Param& p = param(index);
    QByteArray text;
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "Infinity" : "-Infinity";
    } else {
        // max_digits10 significant digits let the server read back exactly the same double. NaN
        // and the infinities use the spellings that float8 input accepts.
        text = QByteArray::number(value, 'g', std::numeric_limits<double>::max_digits10);
    }
    p = Param{kFloat8, text, false};
}

void PostgresStatement::bindText(int index, const QString& value) {
    Param& p = param(index);
    // Left to the server to type: a text may fill any column, as on SQLite.
    p = Param{0, value.toUtf8(), false};
}

void PostgresStatement::bindBlob(int index, const QByteArray& value) {
    Param& p = param(index);
    // Sent in binary format, so the bytes need no escaping.
    p = Param{kBytea, value, true};
}

void PostgresStatement::bindNull(int index) {
    Param& p = param(index);
    p = Param{};
}

bool PostgresStatement::step() {
    if (result_ == nullptr) {
        // Runs only on the first step after a bind or reset, and the whole result is fetched at
        // once.
        const int n = int(params_.size());
        const std::size_t count = params_.size();
        std::vector<Oid> types(count);
        std::vector<const char*> values(count);
        std::vector<int> lengths(count);
        std::vector<int> formats(count);
        for (int i = 0; i < n; ++i) {
            const Param& p = params_[std::size_t(i)];
            types[std::size_t(i)] = p.type;
            values[std::size_t(i)] = p.value ? p.value->constData() : nullptr;
            lengths[std::size_t(i)] = p.value ? int(p.value->size()) : 0;
            formats[std::size_t(i)] = p.binary ? 1 : 0;
        }
        // The final 0 asks for text results, which the column readers then parse.
        PGresult* r = PQexecParams(db_.connection(), sql_.constData(), n, types.data(),
                                   values.data(), lengths.data(), formats.data(), 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            DatabaseError e = db_.failure(r);
            PQclear(r);
            throw e;
        }
        result_ = r;
        rows_ = PQntuples(r);
        row_ = -1;
    }
    // Past the last row, row_ is parked at rows_, so the readers return empty values and further
    // steps keep returning false until a bind or reset. A statement without rows returns false on
    // its first step.
    if (row_ + 1 >= rows_) {
        row_ = rows_;
        return false;
    }
    ++row_;
    return true;
}

void PostgresStatement::reset() {
    clearResult();
    // Bindings are cleared too, so a rerun must bind every parameter again.
    for (Param& p : params_)
        p = Param{};
}

const char* PostgresStatement::raw(int column) const {
    // No current row, a column out of range and SQL NULL all give nullptr, which each reader turns
    // into its empty value.
    if (result_ == nullptr || row_ < 0 || row_ >= rows_ || column < 0 ||
        column >= PQnfields(result_))
        return nullptr;
    if (PQgetisnull(result_, row_, column) != 0)
        return nullptr;
    return PQgetvalue(result_, row_, column);
}

ValueType PostgresStatement::type(int column) const {
    if (raw(column) == nullptr)
        return ValueType::Null;
    switch (PQftype(result_, column)) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return ValueType::Integer;
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return ValueType::Real;
        case kBytea:
            return ValueType::Blob;
        // Any other type, such as text or a date, is reported as Text.
        default:
            return ValueType::Text;
    }
}

std::int64_t PostgresStatement::int64(int column) const {
    const char* v = raw(column);
    if (v == nullptr)
        return 0;
    // Conditions come back as t/f; SQLite answers 1/0.
    if (v[0] == 't' && v[1] == '\0')
        return 1;
    if (v[0] == 'f' && v[1] == '\0')
        return 0;
    bool ok = false;
    const qlonglong n = QByteArray(v).toLongLong(&ok);
    if (ok)
        return n;
    // For a value that is not integer text, such as numeric 2.5, it is read as a real and
    // truncated toward zero, giving 2.
    return std::int64_t(real(column));
}

double PostgresStatement::real(int column) const {
    const char* v = raw(column);
    if (v == nullptr)
        return 0.0;
    const QByteArray text(v);
    if (text == "t")
        return 1.0;
    if (text == "f")
        return 0.0;
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    // Text that is not a number gives 0.0.
    return text.toDouble();
}

QString PostgresStatement::text(int column) const {
    const char* v = raw(column);
    if (v == nullptr)
        return QString();
    // The byte length comes from libpq rather than from a scan for the terminator.
    return QString::fromUtf8(v, PQgetlength(result_, row_, column));
}

QByteArray PostgresStatement::blob(int column) const {
    const char* v = raw(column);
    if (v == nullptr)
        return QByteArray();
    // Columns of other types give their text bytes unchanged.
    if (PQftype(result_, column) != kBytea)
        return QByteArray(v, PQgetlength(result_, row_, column));
    std::size_t length = 0;
    // bytea arrives escaped in text format. PQunescapeBytea decodes it into a buffer that must be
    // freed with PQfreemem, and a null return gives an empty array.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &length);
    if (bytes == nullptr)
        return QByteArray();
    QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
    PQfreemem(bytes);
    return out;
}

}  // namespace plj::server
