/*
 * Exports an event, or only its structure as a template, to an event file, and imports such a file
 * as a new event. Exporter and importer both work from an ExchangeSchema built on the same
 * connection. Import parses the whole file first, then settles the name and date, checks the name
 * through CompetitionService, and only after that writes the new event.
 */
#include "server/services/ExchangeService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "server/exchange/EventExporter.h"
#include "server/exchange/EventImporter.h"
#include "server/exchange/ExchangeSchema.h"
#include "server/services/CompetitionService.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/CompetitionStore.h"

namespace plj::server {

using namespace plj::ws;

void ExchangeService::install(ServiceHost& host) {
    host.read<cms::exportCompetition>([](CallContext& ctx, int competitionId, bool asTemplate) {
        // The event is resolved first, so an unknown id faults before any export work starts.
        Lookup(ctx.db()).competition(competitionId);
        const ExchangeSchema schema(ctx.db());
        return exportCompetitionResponse{
            EventExporter(ctx.db(), schema).exportEvent(competitionId, asTemplate)};
    });
    // Both forms of the operation: with a new name and date, or keeping those of the file.
    host.write<cms::importCompetition>([](CallContext& ctx, const QString& name, const QDate& date,
                                          const QString& xmlStream) {
        const ExchangeSchema schema(ctx.db());
        EventImporter importer(ctx.db(), schema);
        importer.read(xmlStream);
        // Both forms of the operation reach this one handler; only whether the call carries a
        // CompetitionName parameter tells them apart. Without a call, the file's name and date are
        // used.
        const bool renamed = ctx.call() != nullptr && ctx.call()->hasParameter("CompetitionName");
        // Trimming applies to the name in both forms, so a name taken from the file is checked the
        // same way as one that was given.
        const QString newName = (renamed ? name : importer.name()).trimmed();
        CompetitionStore store(ctx.db());
        CompetitionService::checkName(store, newName, 0);
        return importCompetitionResponse{importer.write(newName, renamed ? date : importer.date())};
    });
}

}  // namespace plj::server
