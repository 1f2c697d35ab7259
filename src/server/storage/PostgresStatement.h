#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "server/storage/StatementBackend.h"

struct pg_result;

namespace plj::server {

class PostgresDatabase;

// A statement run through libpq's extended protocol: the `?` placeholders become $n, values
// travel as text (blobs as binary) with the type of the bound value, and the result is read
// as a whole on the first step.
class PostgresStatement final : public StatementBackend {
public:
    PostgresStatement(PostgresDatabase& db, const char* sql);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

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

    // `?` and `?N` placeholders as $N (outside literals, quoted names and comments); sets the
    // number of parameters the statement takes.
    static QByteArray translate(const char* sql, int* parameterCount);

private:
    struct Param {
        unsigned type = 0;  // 0: the server infers it from where it is used
        std::optional<QByteArray> value;
        bool binary = false;
    };
    Param& param(int index);
    void clearResult();
    const char* raw(int column) const;

    PostgresDatabase& db_;
    QByteArray sql_;
    std::vector<Param> params_;
    pg_result* result_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
};

}  // namespace plj::server
