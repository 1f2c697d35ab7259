/*
 * Chooses the engine from the connection target and runs the transaction protocol that both
 * engines share. A write transaction first takes the optional WriterGate and then starts the
 * engine transaction, and every exit path of begin, commit and rollback hands the gate back.
 * holdsGate_ records whether this connection holds the gate, and open_ whether a transaction is
 * open.
 */
#include "server/storage/Database.h"

#include "server/storage/DatabaseError.h"
#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/WriterGate.h"

namespace plj::server {

Database::~Database() {
    releaseGate();
}

bool Database::isPostgresTarget(const QString& target) {
    return target.startsWith(QLatin1String("postgresql://")) ||
           target.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<Database> Database::open(const QString& target, WriterGate* writers) {
    if (isPostgresTarget(target))
        return std::make_unique<PostgresDatabase>(target, writers);
    return std::make_unique<SqliteDatabase>(target, writers);
}

void Database::begin(TxMode mode) {
    if (mode == TxMode::Write && writers_ != nullptr) {
        // If the gate is not free within its wait, this throws Busy and nothing is held.
        if (!writers_->acquire(writers_->wait())) {
            throw DatabaseError(
                QStringLiteral("ein anderer Schreibvorgang hält die Datenbank belegt"),
                DatabaseError::Kind::Busy);
        }
        holdsGate_ = true;
    }
    try {
        beginEngine(mode);
    } catch (...) {
        releaseGate();
        throw;
    }
    open_ = true;
}

void Database::commit() {
    try {
        commitEngine();
    } catch (...) {
        try {
            // A broken connection is not rolled back, and a failing rollback is swallowed so that
            // the commit's own error is what gets thrown.
            if (!isBroken())
                rollbackEngine();
        } catch (const DatabaseError&) {
        }
        open_ = false;
        releaseGate();
        throw;
    }
    open_ = false;
    const bool wrote = holdsGate_;
    releaseGate();
    // Only a write transaction that held the gate reports its commit. Read transactions and
    // connections without a gate skip this.
    if (wrote)
        writers_->committed();
}

void Database::rollback() {
    if (!open_)
        return;
    open_ = false;
    try {
        if (!isBroken())
            rollbackEngine();
    } catch (...) {
        releaseGate();
        throw;
    }
    releaseGate();
}

void Database::releaseGate() {
    if (!holdsGate_)
        return;
    holdsGate_ = false;
    writers_->release();
}

}  // namespace plj::server
