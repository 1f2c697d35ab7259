/*
 * Turns an uploaded participant table into athletes of one event in a single writing call. The
 * stream is either a Base64 zip archive, from which ParticipantArchive takes the table, or the
 * table itself as text. ParticipantCsv then parses it, and a parse error or an empty result raises
 * InvalidParticipantFile before anything is written. NameIds resolves each record's age class,
 * school and team names to ids and inserts the ones the event lacks, and AthleteChange adds each
 * record as an athlete. ListSync runs last, after every athlete has been added.
 */
#include "server/services/ParticipantImportService.h"

#include <map>
#include <utility>

#include "core/ParticipantCsv.h"
#include "protocol/CompetitionManagementPortType.h"
#include "server/services/AthleteChange.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantArchive.h"
#include "server/services/ServiceHost.h"
#include "server/storage/AgeClassStore.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ClubStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Every value other than Male and Female maps to NotSpecified.
GenderType genderOf(ParticipantCsv::Gender gender) {
    switch (gender) {
        case ParticipantCsv::Gender::Male:
            return GenderType::MALE;
        case ParticipantCsv::Gender::Female:
            return GenderType::FEMALE;
        default:
            return GenderType::NotSpecified;
    }
}

// Ids of the event's age classes, schools and teams by name, creating what is missing.
class NameIds {
public:
    // The event's existing names are read once here. try_emplace keeps the first id when two rows
    // share a name, so later lookups get that one.
    NameIds(Database& db, int competitionId) : db_(db), competitionId_(competitionId) {
        for (const AgeClassRow& a : AgeClassStore(db).all(competitionId))
            ageClasses_.try_emplace(a.ageClass.Name, a.ageClass.AgeClassID);
        for (const ClubRow& c : ClubStore(db).all(competitionId))
            clubs_.try_emplace(c.name, c.id);
        for (const TeamRow& t : TeamStore(db).all(competitionId))
            teams_.try_emplace({t.name, t.ageClassId}, t.id);
    }

    // An empty name means no age class and gives 0. An unknown name is inserted once and cached,
    // so ten records naming "U12" create one age class.
    int ageClass(const QString& name) {
        if (name.isEmpty())
            return 0;
        if (const auto found = ageClasses_.find(name); found != ageClasses_.end())
            return found->second;
        AgeClassInfoType info;
        info.Name = name;
        const int id = AgeClassStore(db_).insert(competitionId_, info).ageClass.AgeClassID;
        ageClasses_.emplace(name, id);
        return id;
    }
    int club(const QString& name) {
        if (name.isEmpty())
            return 0;
        if (const auto found = clubs_.find(name); found != clubs_.end())
            return found->second;
        ClubRow row;
        row.name = name;
        const int id = ClubStore(db_).insert(competitionId_, row).id;
        clubs_.emplace(name, id);
        return id;
    }
    // A team needs an age class; the file's rules give every team one.
    int team(const QString& name, int ageClassId) {
        // Teams are keyed by name and age class id, so "Team A" under U12 and "Team A" under U14
        // are two teams. A missing name or age class gives 0, which means no team.
        if (name.isEmpty() || ageClassId == 0)
            return 0;
        const std::pair<QString, int> key{name, ageClassId};
        if (const auto found = teams_.find(key); found != teams_.end())
            return found->second;
        TeamRow row;
        row.name = name;
        row.ageClassId = ageClassId;
        const int id = TeamStore(db_).insert(competitionId_, row).id;
        teams_.emplace(key, id);
        return id;
    }

private:
    Database& db_;
    int competitionId_;
    std::map<QString, int> ageClasses_;
    std::map<QString, int> clubs_;
    std::map<std::pair<QString, int>, int> teams_;
};

}  // namespace

void ParticipantImportService::install(ServiceHost& host) {
    host.write<cms::importParticipants>([](CallContext& ctx, int competitionId,
                                           ParticipantsImportStreamFormatType format,
                                           const QString& importStream) {
        Lookup(ctx.db()).competition(competitionId);
        QByteArray table;
        if (format == ParticipantsImportStreamFormatType::Portalis_ZIP) {
            // The archive comes Base64-encoded, as the operation takes text.
            const auto zip = QByteArray::fromBase64Encoding(
                importStream.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // This text is kept when Base64 decoding fails; when decoding succeeds,
            // ParticipantArchive::table may replace it with its own reason.
            QString reason = QStringLiteral("Das Zip-Archiv ist nicht Base64-kodiert.");
            std::optional<QByteArray> member;
            if (zip)
                member = ParticipantArchive::table(*zip, reason);
            if (!member)
                FaultCatalog::raise(FaultCatalog::InvalidParticipantFile, {reason});
            table = std::move(*member);
        } else {
            table = importStream.toUtf8();
        }
        const ParticipantCsv::Result read = ParticipantCsv::read(table);
        if (!read.error.isEmpty())
            FaultCatalog::raise(FaultCatalog::InvalidParticipantFile, {read.error});
        if (read.participants.isEmpty()) {
            FaultCatalog::raise(FaultCatalog::InvalidParticipantFile,
                                {QStringLiteral("Keine gültigen Datensätze gefunden.")});
        }
        NameIds ids(ctx.db(), competitionId);
        AthleteChange change(ctx, competitionId);
        for (const ParticipantCsv::Participant& p : read.participants) {
            AthleteRow row;
            row.givenName = p.givenName;
            row.surName = p.surName;
            row.gender = genderOf(p.gender);
            // A year outside 0 to 9999 stops the call with that number, but records before it have
            // already been passed to change.apply.
            if (p.yearOfBirth < 0 || p.yearOfBirth > 9999) {
                FaultCatalog::raise(FaultCatalog::InvalidYearOfBirth,
                                    {QString::number(p.yearOfBirth)});
            }
            row.yearOfBirth = p.yearOfBirth;
            // The age class is resolved before the team because the team key needs its id.
            const int ageClassId = ids.ageClass(p.ageClass);
            row.clubId = ids.club(p.club);
            row.teamId = ids.team(p.team, ageClassId);
            // The old row is empty, so each record is passed as a new athlete and never as a
            // change to an existing one.
            change.apply(AthleteRow{}, row, AthleteChangeFlags{});
        }
        // New members of teams in squads join the lists those squads feed.
        ListSync(ctx.db(), ctx.sessionId()).competition(competitionId, ListSync::keepWithResults());
    });
}

}  // namespace plj::server
