#include "server/services/AgeClassRemovalService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/DisciplineChangeStore.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using namespace plj::ws;

void AgeClassRemovalService::install(ServiceHost& host) {
    // The age-class window removes without asking, and nothing can force a removal: an age
    // class that disciplines or teams still name stays, so that none of them silently loses
    // its age class (and its team rules).
    host.write<cms::removeAgeClass>([](CallContext& ctx, int ageClassId) {
        const AgeClassRow row = Lookup(ctx.db()).ageClass(ageClassId);
        DisciplineChangeStore uses(ctx.db());
        const int disciplines = uses.disciplinesOf(ageClassId);
        const int teams = uses.teamsOf(ageClassId);
        if (disciplines > 0 || teams > 0) {
            FaultCatalog::raise(
                FaultCatalog::AgeClassInUse,
                {row.ageClass.Name, QString::number(disciplines), QString::number(teams)});
        }
        ObjectStore(ctx.db()).remove(ageClassId);
    });
}

}  // namespace plj::server
