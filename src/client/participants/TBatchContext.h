#pragma once

#include <QList>

namespace plj::client {

// What the user answered for a whole chain of requests: the exception ids to confirm or to
// decline without asking again ("Auswahl für alle übernehmen"). Shared by the requests of one
// chain and freed with the last of them.
class TBatchContext {
public:
    bool isConfirmed(int exceptionId) const { return confirmed_.contains(exceptionId); }
    bool isDeclined(int exceptionId) const { return declined_.contains(exceptionId); }
    void setConfirmed(int exceptionId);
    void setDeclined(int exceptionId);

private:
    QList<int> confirmed_;
    QList<int> declined_;
};

}  // namespace plj::client
