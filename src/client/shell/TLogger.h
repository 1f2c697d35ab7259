#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

namespace plj::client {

enum TLogLevel { ll_debug, ll_info, ll_warning, ll_error, ll_off };

// The diagnostic log: one line per message, "yyyy-MM-dd hh:mm:ss [LEVEL]: message" ended by
// CR LF and flushed at once. Created switched off; while off, no file is touched.
class TLogger {
public:
    TLogger() = default;
    TLogger(const TLogger&) = delete;
    TLogger& operator=(const TLogger&) = delete;

    // Switches the log on at level, appending to file (created when missing), or off with
    // ll_off. False when the file cannot be opened; the log is then off.
    bool setLevel(TLogLevel level, const QString& file = QString());
    TLogLevel level() const;
    QString fileName() const;

    void log(TLogLevel level, const QString& message);

    // The level's name as written in the log ("DEBUG", "INFO", "WARNING", "ERROR").
    static QString levelName(TLogLevel level);

    // Switches the process's log on when the environment asks for it: PLJ_LOG names the log
    // file (a relative name is taken below the program folder, so PLJ_LOG=PLJlog.txt gives
    // the usual file), PLJ_LOG_LEVEL one of debug, info, warning, error (default debug).
    static void configureFromEnvironment(TLogger& logger);

private:
    mutable QMutex mutex_;
    TLogLevel level_ = ll_off;
    QFile file_;
};

// The logger of the process.
TLogger& PLJ_LOGGER();

}  // namespace plj::client
