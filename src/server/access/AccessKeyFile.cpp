/*
 * Reads the server's access key from its key file, or creates the file with a fresh key when the
 * file is missing. defaultPath picks where the file lives. loadOrCreate either reads and
 * normalises the file's first line or hands off to create. Every failure goes through fail, so
 * callers get a std::runtime_error with a German message.
 */
#include "server/access/AccessKeyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "protocol/AccessKey.h"
#include "server/storage/Database.h"

Q_DECLARE_LOGGING_CATEGORY(lcAccess)

namespace plj::server {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QString create(const QString& path) {
    const QString key = plj::ws::AccessKey::generate();
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        fail(QStringLiteral("Der Ordner für den Zugangsschlüssel %1 lässt sich nicht anlegen.")
                 .arg(QFileInfo(path).absolutePath()));
    // QSaveFile writes to a temporary file and renames it onto path only on commit, so a failed
    // write leaves no half-written key file behind.
    QSaveFile file(path);
    // Owner-only before the key is written: the temporary file is what gets renamed.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key.toLatin1() + '\n') < 0 || !file.commit())
        fail(QStringLiteral("Der Zugangsschlüssel lässt sich nicht in %1 speichern: %2")
                 .arg(path, file.errorString()));
    qCInfo(lcAccess) << "new access key written to" << path;
    return key;
}

}  // namespace

QString AccessKeyFile::defaultPath(const QString& database) {
    QString dir;
    // Example: --db /srv/pr/events.sqlite gives /srv/pr/access-key. A PostgreSQL URI has no local
    // folder, so the key goes to the user's data folder instead.
    if (Database::isPostgresTarget(database))
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/PelloraRorare");
    else
        dir = QFileInfo(database).absolutePath();
    return dir + QStringLiteral("/access-key");
}

QString AccessKeyFile::loadOrCreate(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return create(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Die Datei mit dem Zugangsschlüssel %1 lässt sich nicht lesen: %2")
                 .arg(path, file.errorString()));
    // A key file is one short line; anything long is not one.
    const QByteArray firstLine = file.readLine(256);
    // normalized gives an empty string for text that is not a key, and the next check turns that
    // into a stop.
    const QString key = plj::ws::AccessKey::normalized(QString::fromUtf8(firstLine).trimmed());
    if (key.isEmpty())
        fail(QStringLiteral("Die Datei %1 enthält keinen gültigen Zugangsschlüssel (erwartet: "
                            "32 Hexadezimalziffern in der ersten Zeile, Bindestriche erlaubt).")
                 .arg(path));
    // Loose permissions only log a warning; the key is still returned and used.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        qCWarning(lcAccess) << "the access key file" << path
                            << "is readable by other users of this machine";
    return key;
}

}  // namespace plj::server
