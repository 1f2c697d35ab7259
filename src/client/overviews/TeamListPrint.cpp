/*
 * Prints the team/squad overview. The teams are copied in the order given into a TTeamPrintTable,
 * which goes with a caption header carrying the filter subtitle to renderOverview.
 */
#include "client/overviews/TeamListPrint.h"

#include "client/overviews/OverviewPages.h"
#include "client/overviews/TTeamPrintTable.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/shell/Language.h"

namespace plj::client {

QString TeamListPrint::jobTitle() {
    // The %…% placeholder is resolved by replaceLanguageString before the title is used.
    return replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%-Riegen-Übersicht"));
}

void TeamListPrint::print(TPrintManager& manager, const std::vector<plj::ws::TeamType>& teams,
                          const QString& subtitle) {
    auto table = std::make_shared<TTeamPrintTable>();
    for (const plj::ws::TeamType& team : teams)
        table->addItem(team);
    renderOverview(
        manager,
        std::make_shared<TGenericCaptionStringHeader>(
            replaceLanguageString(QStringLiteral("%lcTeam%/Riegen-Übersicht")), subtitle, 45, 20),
        table);
}

}  // namespace plj::client
