#pragma once

#include <QString>

namespace plj::server {

class Database;

// The event as an XML text (exportCompetition): the event itself first,
//   <xmlCompetition><competition><name>…</name><date>YYYY-MM-DD</date>…</competition>
// then every object the event owns (its id and kind) and every row of every table that
// belongs to the event: a row whose references to objects all point into the event. The
// tables are found in the schema itself, so a table added later is exported without a change
// here; a column that refers to an object is marked ref="1" so that an import can renumber
// it, and a user-interface value stored as an id carries valueAsId.
//
// A template (asTemplate) leaves out participants and results and whatever refers to them.
class CompetitionExport {
public:
    static QString exportXml(Database& db, int competitionId, bool asTemplate);
    // Object kinds a template leaves out.
    static bool isParticipantOrResultKind(const QString& kind);
};

}  // namespace plj::server
