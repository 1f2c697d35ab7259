#pragma once

#include <QString>

namespace plj::client {

// The running-order document linked to an event: its path and kind ("TEAM": a sheet per team,
// "SQUAD": a sheet per squad), the state of the schedule window's document entries and the
// name of the data file written next to the document.
struct RunningOrderLink {
    enum Kind { NoKind = 0, PerTeam = 1, PerSquad = 2 };

    QString path;
    QString type;

    Kind kind() const;
    bool linked() const { return !path.isEmpty(); }

    // The caption of the print entry; enabled only when it is the entry's own caption.
    QString printCaption(bool documentExists) const;
    static QString printEntry();

    // "%lcTeam_joinedSubPrefix%ablaufplan" or "Riegenablaufplan" (not yet expanded).
    static QString baseName(bool perTeam);
    // The document's folder + the kind's expanded name + "daten.csv"; empty without a kind.
    QString dataFile() const;
};

}  // namespace plj::client
