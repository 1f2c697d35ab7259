#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty database for one test (or one test server) of the engine the run asks for:
// an SQLite file in a temporary folder, or — with PLJ_TEST_ENGINE=postgresql — a database of
// its own on the PostgreSQL cluster that PLJ_TEST_PG_URI names, dropped again at the end. Every
// test having its own database lets tests run in parallel on one cluster.
class TestDatabase {
public:
    // Requested: the engine of the run; Sqlite: a file whatever the run tests (for moving
    // data from one engine to the other).
    enum class Engine { Requested, Sqlite };

    explicit TestDatabase(Engine engine = Engine::Requested);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // What the server's --db takes: a file path or a connection URI.
    const QString& target() const { return target_; }
    // Empty, or why this engine cannot be tested here (then nothing was created).
    const QString& unavailable() const { return unavailable_; }

    static bool postgresRequested();
    // Why the PostgreSQL variants cannot run here, or empty.
    static QString skipReason();
    // The URI with another database name in place of the one it names.
    static QString withDatabase(const QString& uri, const QString& name);
    // Runs SQL on the cluster's maintenance database; empty on success, else the error.
    static QString execOnCluster(const QString& sql);

private:
    QTemporaryDir dir_;
    QString target_;
    QString name_;
    QString unavailable_;
};
