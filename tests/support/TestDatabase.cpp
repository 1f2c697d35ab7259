/*
 * Gives each test its own empty database: either an SQLite file in a temporary folder, or, when
 * PostgreSQL is requested, a uniquely named database created on the cluster and dropped in the
 * destructor. The static helpers read the environment and talk to the cluster through a fresh
 * libpq connection for each statement.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <atomic>

namespace {

QString clusterUri() {
    return qEnvironmentVariable("PLJ_TEST_PG_URI");
}

}  // namespace

bool TestDatabase::postgresRequested() {
    return qEnvironmentVariable("PLJ_TEST_ENGINE") == QLatin1String("postgresql");
}

QString TestDatabase::skipReason() {
    // A skip is reported only when PostgreSQL is asked for and no cluster URI is set.
    if (!postgresRequested() || !clusterUri().isEmpty())
        return QString();
    return QStringLiteral(
        "PostgreSQL-Variante übersprungen: PLJ_TEST_PG_URI ist nicht gesetzt (scripts/test startet "
        "dafür einen "
        "eigenen PostgreSQL-Cluster)");
}

QString TestDatabase::withDatabase(const QString& uri, const QString& name) {
    const qsizetype scheme = uri.indexOf(QLatin1String("://"));
    const qsizetype query = uri.indexOf(QLatin1Char('?'));
    const qsizetype end = query < 0 ? uri.size() : query;
    const qsizetype slash = uri.indexOf(QLatin1Char('/'), scheme + 3);
    if (slash < 0 || slash > end)
        return uri.left(end) + QLatin1Char('/') + name + uri.mid(end);
    return uri.left(slash + 1) + name + uri.mid(end);
}

QString TestDatabase::execOnCluster(const QString& sql) {
    PGconn* conn = PQconnectdb(clusterUri().toUtf8().constData());
    QString error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = QString::fromUtf8(PQerrorMessage(conn));
    } else {
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    // Called even when connecting failed, because PQconnectdb returns a connection object that
    // must be freed.
    PQfinish(conn);
    return error;
}

TestDatabase::TestDatabase(Engine engine) {
    if (engine == Engine::Sqlite || !postgresRequested()) {
        target_ = dir_.path() + QStringLiteral("/events.sqlite");
        return;
    }
    unavailable_ = skipReason();
    if (!unavailable_.isEmpty())
        return;
    // The process id, a per-process counter and a random number keep names apart across parallel
    // test processes and across databases in one process.
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("plj_test_%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(++counter)
                .arg(QRandomGenerator::global()->bounded(1000000));
    const QString error = execOnCluster(QStringLiteral("CREATE DATABASE \"%1\"").arg(name_));
    if (!error.isEmpty()) {
        unavailable_ = QStringLiteral("CREATE DATABASE %1: %2").arg(name_, error);
        // Cleared so the destructor does not drop a database this object never created.
        name_.clear();
        return;
    }
    target_ = withDatabase(clusterUri(), name_);
}

TestDatabase::~TestDatabase() {
    // FORCE ends sessions the server still holds so the drop can proceed. Errors are ignored here.
    if (!name_.isEmpty())
        execOnCluster(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name_));
}
