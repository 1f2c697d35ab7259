#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace plj::client::wizard {

// The quick creation of an empty event, without the wizard: one createCompetition made
// synchronously on a plain transport of its own (without the session header), holding a
// request slot for the call.
class TQuickCompCreation {
public:
    struct Result {
        int competitionId = 0;  // 0 when it failed
        QString error;
        int exceptionId = 0;
        QStringList parameters;
    };

    static Result createSimpleComp(const QString& name, const QDate& date);
};

}  // namespace plj::client::wizard
