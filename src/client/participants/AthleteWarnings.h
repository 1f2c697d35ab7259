#pragma once

#include <QList>
#include <QString>

namespace plj::client {

// A warning fault the athlete window answers with a question and a forced retry.
struct AthleteWarning {
    int kind = 0;
    int exceptionId = 0;
    QString question;  // with placeholders
    // The force flag set on Yes. Removals (kind 3) go through the confirmation batch and are
    // resent with exactly this flag; the others add it to the flags of the failed request.
    unsigned flag = 0;
    bool batch = false;
};

class AthleteWarnings {
public:
    // The table, in the order its rows are tried.
    static const QList<AthleteWarning>& table();
    // The rows for a request kind, in table order.
    static QList<AthleteWarning> forKind(int kind);
    // Caption of the Yes/No questions of the kinds that are not batches.
    static QString questionCaption();
    // The caption of a request kind's errors (and of the removal questions).
    static QString kindCaption(int kind);
};

}  // namespace plj::client
