/*
 * Parses the launcher's start arguments into a StartParams and keeps one process-wide instance.
 * Each argument is matched against four prefixes and its value checked by isAcceptable. The
 * competition value is then split into the server address and the event identifier.
 */
#include "client/shell/StartParams.h"

#include "client/shell/TLogger.h"

namespace plj::client {

namespace {

// Rejects a value over kMaxValueLength characters or one holding any character of category
// Other_Control; an empty value passes.
bool isAcceptable(const QString& value) {
    if (value.size() > StartParams::kMaxValueLength) {
        return false;
    }
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

}  // namespace

StartParams getStartParams(const QStringList& arguments) {
    StartParams params;
    QString competition;
    const struct {
        QLatin1String prefix;
        QString* target;
    } prefixes[] = {
        {QLatin1String("sessionId="), &params.paramSessionId},
        {QLatin1String("formId="), &params.paramFormId},
        {QLatin1String("contextId="), &params.paramContextId},
        {QLatin1String("competitionId="), &competition},
    };
    for (const QString& argument : arguments) {
        for (const auto& [prefix, target] : prefixes) {
            if (!argument.startsWith(prefix, Qt::CaseInsensitive)) {
                continue;
            }
            const QString value = argument.mid(prefix.size());
            if (isAcceptable(value)) {
                *target = value;
            } else {
                // A rejected value also clears what an earlier argument with the same prefix set.
                // The log shows only its length, not its content.
                target->clear();
                PLJ_LOGGER().log(ll_warning,
                                 QStringLiteral("Start parameter ignored: ") + prefix +
                                     QStringLiteral(" (%1 characters)").arg(value.size()));
            }
            break;
        }
    }
    if (!competition.isEmpty()) {
        const QStringList fields = competition.split(u':');
        if (fields.size() == 4) {
            params.paramServerURL = fields[0] + QStringLiteral("://") + fields[1];
            if (!fields[2].isEmpty()) {
                params.paramServerURL += u':' + fields[2];
            }
            params.paramCompetitionId = fields[3];
        }
    }
    return params;
}

StartParams& startParams() {
    static StartParams params;
    return params;
}

}  // namespace plj::client
