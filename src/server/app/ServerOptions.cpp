/*
 * Turns the command line into a ServerOptions value and fills in the paths left empty. parse walks
 * the arguments once. Each flag sets its field, and each option with a value takes the next
 * argument through the value lambda. The first unknown option or bad value ends parsing with
 * nullopt, and with a German message in error when error is given. applyDefaults runs afterwards
 * and only fills database, dataDir and webroot when they are still empty.
 */
#include "server/app/ServerOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "server/storage/Database.h"
#include "server/storage/PostgresDatabase.h"

namespace plj::server {
namespace {

// Accepts only a whole number from min to max, both included; on failure out keeps its earlier
// value.
bool toInt(const QString& text, int min, int max, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        return false;
    out = v;
    return true;
}

}  // namespace

QString ServerOptions::usage() {
    return QStringLiteral(
        "PelloraRorareServer [--port 8080] [--host 0.0.0.0] [--db "
        "FILE|postgresql://USER@HOST/DBNAME]\n"
        "                    [--data DIR] [--webroot DIR]\n"
        "                    [--discovery-port 10802] [--discovery-reply-port 10803] "
        "[--no-discovery]\n"
        "                    [--log-level info] [--max-body BYTES] [--threads N] [--keep-alive-ms "
        "MS]\n"
        "                    [--transaction-idle-ms MS] [--write-idle-ms MS] [--writer-wait-ms "
        "MS]\n"
        "                    [--report-version MAJOR.MINOR.BUILD]\n"
        "                    [--seed-demo] [--live-viewers 250]\n"
        "                    [--report-compatibility "
        "FULL|UNKNOWN|FEATURE_RESTRICTED|NO_COMPATIBILITY]\n"
        "                    [--access-key-file FILE] [--no-access-key] [--key-on-loopback]\n"
        "                    [--key-retry-delay-ms 1000]\n");
}

std::optional<ServerOptions> ServerOptions::parse(const QStringList& args, QString* error) {
    ServerOptions o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Moves i past the value it takes, so the loop's own ++i goes on to the next option. An
        // option that needs a value but comes last in the list fails.
        auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args.at(++i);
            return true;
        };
        QString v;
        bool ok = true;
        if (a == QLatin1String("--no-discovery")) {
            o.discovery = false;
        } else if (a == QLatin1String("--seed-demo")) {
            o.seedDemo = true;
        } else if (a == QLatin1String("--access-key-file")) {
            // An empty file name is refused rather than falling back to the default path.
            ok = value(o.accessKeyFile) && !o.accessKeyFile.isEmpty();
        } else if (a == QLatin1String("--no-access-key")) {
            o.accessKey = false;
        } else if (a == QLatin1String("--key-on-loopback")) {
            o.keyOnLoopback = true;
        } else if (a == QLatin1String("--key-retry-delay-ms")) {
            ok = value(v) && toInt(v, 0, 600000, o.keyRetryDelayMs);
        } else if (a == QLatin1String("--port")) {
            // Example: --port 70000 fails the range, and parse stops with "Ungültiger oder
            // fehlender Wert für --port".
            ok = value(v) && toInt(v, 0, 65535, o.port);
        } else if (a == QLatin1String("--host")) {
            ok = value(o.host);
        } else if (a == QLatin1String("--db")) {
            ok = value(o.database);
            // The command line is visible to every user of the machine.
            if (ok && Database::isPostgresTarget(o.database) &&
                PostgresDatabase::uriHasPassword(o.database)) {
                // This case writes its own message and returns at once, instead of using the
                // generic bad-value message.
                if (error != nullptr)
                    *error = QStringLiteral(
                        "Das Passwort der Datenbank gehört nicht auf die Befehlszeile: bitte in "
                        "PGPASSFILE, "
                        "~/.pgpass oder PGPASSWORD angeben und aus --db entfernen.");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--data")) {
            ok = value(o.dataDir);
        } else if (a == QLatin1String("--webroot")) {
            ok = value(o.webroot);
        } else if (a == QLatin1String("--discovery-port")) {
            ok = value(v) && toInt(v, 0, 65535, o.discoveryPort);
        } else if (a == QLatin1String("--discovery-reply-port")) {
            ok = value(v) && toInt(v, 1, 65535, o.discoveryReplyPort);
        } else if (a == QLatin1String("--log-level")) {
            ok = value(o.logLevel);
        } else if (a == QLatin1String("--max-body")) {
            ok = value(v);
            o.maxBodyBytes = v.toLongLong(&ok);
            ok = ok && o.maxBodyBytes > 0;
        } else if (a == QLatin1String("--threads")) {
            // At least 2 threads; ServerApp::start adds the live viewers on top.
            ok = value(v) && toInt(v, 2, 1000, o.threads);
        } else if (a == QLatin1String("--live-viewers")) {
            ok = value(v) && toInt(v, 0, 2000, o.liveViewers);
        } else if (a == QLatin1String("--keep-alive-ms")) {
            ok = value(v) && toInt(v, 0, 3600000, o.keepAliveMs);
        } else if (a == QLatin1String("--transaction-idle-ms")) {
            ok = value(v) && toInt(v, 10, 24 * 3600000, o.transactionIdleMs);
        } else if (a == QLatin1String("--write-idle-ms")) {
            ok = value(v) && toInt(v, 10, 24 * 3600000, o.writeTransactionIdleMs);
        } else if (a == QLatin1String("--writer-wait-ms")) {
            ok = value(v) && toInt(v, 10, 3600000, o.writerWaitMs);
        } else if (a == QLatin1String("--report-version")) {
            ok = value(v);
            // Example: "3.1.200" gives three parts, each from 0 to 1000000. "3.1" or "3.1.x" is
            // refused, and reportVersion stays unset.
            const QStringList parts = v.split(QLatin1Char('.'));
            plj::ws::GenericPljVersion ver;
            ok = ok && parts.size() == 3 && toInt(parts[0], 0, 1000000, ver.majorVersion) &&
                 toInt(parts[1], 0, 1000000, ver.minorVersion) &&
                 toInt(parts[2], 0, 1000000, ver.buildNumber);
            if (ok)
                o.reportVersion = ver;
        } else if (a == QLatin1String("--report-compatibility")) {
            ok = value(v);
            // enumFromName gives nullopt for an unknown name, which makes the option fail.
            o.reportCompatibility = plj::ws::enumFromName<plj::ws::CompatibilityInformation>(v);
            ok = ok && o.reportCompatibility.has_value();
        } else {
            // Any argument not matched above, including a stray value, ends parsing here.
            if (error != nullptr)
                *error = QStringLiteral("Unbekannte Option: %1").arg(a);
            return std::nullopt;
        }
        if (!ok) {
            if (error != nullptr)
                *error = QStringLiteral("Ungültiger oder fehlender Wert für %1").arg(a);
            return std::nullopt;
        }
    }
    // An option given twice keeps its last value.
    return o;
}

void ServerOptions::applyDefaults(const QString& programDir) {
    if (database.isEmpty()) {
        // Only the default path is set here; ServerApp::start creates its folder for SQLite.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/PelloraRorare");
        database = dir + QStringLiteral("/events.sqlite");
    }
    // The build tree keeps the browser pages beside the program and the competition types in
    // its parent; an installed server (<prefix>/bin) finds both in
    // <prefix>/share/pellora-rorare-server. The layout beside the program wins when it is there.
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/pellora-rorare-server"));
    const auto isDir = [](const QString& path) { return QFileInfo(path).isDir(); };
    // Example: a program in /opt/pr/bin looks for /opt/pr/CompetitionTypes. Without it, it uses
    // /opt/pr/share/pellora-rorare-server when that folder has CompetitionTypes. If neither has
    // it, the path beside the program stays.
    if (dataDir.isEmpty()) {
        dataDir = QDir(programDir + QStringLiteral("/..")).absolutePath();
        if (!isDir(dataDir + QStringLiteral("/CompetitionTypes")) &&
            isDir(installed + QStringLiteral("/CompetitionTypes")))
            dataDir = installed;
    }
    if (webroot.isEmpty()) {
        webroot = programDir + QStringLiteral("/webroot");
        // The same choice for the browser pages: programDir/webroot is kept unless only the
        // installed copy exists.
        if (!isDir(webroot) && isDir(installed + QStringLiteral("/webroot")))
            webroot = installed + QStringLiteral("/webroot");
    }
}

}  // namespace plj::server
