#pragma once

#include <QString>

#include "client/cups/TCupResultObj.h"

namespace plj::client {

// A cup team of a finisher in the cup result table, with the results of the team aggregators.
// Every finisher of the team has a TCupTeam of its own.
class TCupTeam : public TCupResultObj {
public:
    TCupTeam(int id, QString name) : id_(id), name_(std::move(name)) {}

    int id() const { return id_; }
    const QString& name() const { return name_; }

private:
    int id_;
    QString name_;
};

}  // namespace plj::client
