#pragma once

#include <QList>
#include <QString>

namespace plj::client {

// A warning fault a team, club or squad window answers with a question and a forced retry
// that adds `bit` to the force flags of the failed request. Removals (batch) are answered
// through the confirmation batch of their chain.
struct TeamsWarning {
    int kind = 0;
    int exceptionId = 0;
    QString question;  // with placeholders
    QString caption;
    unsigned bit = 0;
    bool batch = false;
};

// The warning tables of the team, club and squad windows, and their error captions.
class TeamsWarnings {
public:
    static const QList<TeamsWarning>& team();
    static const QList<TeamsWarning>& club();
    static const QList<TeamsWarning>& squad();
    // The rows of a kind in table order.
    static QList<TeamsWarning> forKind(const QList<TeamsWarning>& table, int kind);

    static QString teamCaption(int kind);
    static QString clubCaption(int kind);
    static QString squadCaption(int kind);
};

}  // namespace plj::client
