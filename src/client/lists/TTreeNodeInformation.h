#pragma once

#include <QList>
#include <QString>

namespace plj::client {

// What a node of the competition list tree stands for.
struct TTreeNodeInformation {
    enum class Kind { Root, Heat, Entry, Member };
    Kind kind = Kind::Root;
    bool member = false;    // an athlete shown as member of a team node
    bool team = false;      // a team node
    int heatNo = 0;         // 0 for the root
    int position = 0;       // 1-based index in the heat's list (members: their team's)
    int participantId = 0;  // athlete or team; 0 for root, heats and free slots
    int barcode = 0;
    QString givenName;
    QString surName;
    QString label;
    QString teamName;
    int teamId = 0;  // the athlete's team (0 for teams and athletes without one)
    QString squadText;
    int squadId = 0;
    QList<int> bibs;  // a team's: those of all listed members, in member order
};

}  // namespace plj::client
