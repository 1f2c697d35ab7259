/*
 * Prints the athlete overviews: each one fills a print table from the athletes, then hands a
 * header and the table to renderOverview, which sets the shared page layout and renders.
 */
#include "client/overviews/AthleteListPrint.h"

#include "client/overviews/OverviewPages.h"
#include "client/overviews/TAthleteListHeader.h"
#include "client/overviews/TAthletePrintTable.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/shell/Language.h"

namespace plj::client {

QString AthleteListPrint::jobTitle() {
    return QStringLiteral("Teilnehmendenübersicht");
}

QString AthleteListPrint::perTeamJobTitle() {
    // The %...% placeholders are replaced by replaceLanguageString before the text is used.
    return replaceLanguageString(QStringLiteral("%lcAth_pl%-%lcTeam_joinedSubPrefix%übersicht"));
}

void AthleteListPrint::print(TPrintManager& manager,
                             const std::vector<plj::ws::AthleteType>& athletes,
                             const QString& subtitle) {
    // The rows keep the order of the athletes vector, because no sort is applied here.
    auto table = std::make_shared<TAthletePrintTable>();
    for (const plj::ws::AthleteType& athlete : athletes)
        table->addItem(athlete);
    renderOverview(manager,
                   std::make_shared<TGenericCaptionStringHeader>(
                       replaceLanguageString(QStringLiteral("%lcAth_joinedSubPrefix%übersicht")),
                       subtitle, 45, 20),
                   table);
}

void AthleteListPrint::printPerTeam(TPrintManager& manager,
                                    const std::vector<plj::ws::AthleteType>& athletes) {
    // The per-team table variant is sorted by perTeamLess. TAthleteListHeader, unlike the plain
    // caption header, reads each page's context to name the age class, club and team.
    auto table = std::make_shared<TAthletePrintTable>(true);
    for (const plj::ws::AthleteType& athlete : athletes)
        table->addItem(athlete);
    table->sort(&TAthletePrintTable::perTeamLess);
    renderOverview(manager, std::make_shared<TAthleteListHeader>(), table);
}

}  // namespace plj::client
