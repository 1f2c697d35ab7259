/*
 * Prints the club overview: a table filled from the clubs in the given order, a caption header
 * without a subtitle, then the shared page layout of renderOverview.
 */
#include "client/overviews/ClubListPrint.h"

#include "client/overviews/OverviewPages.h"
#include "client/overviews/TClubPrintTable.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/shell/Language.h"

namespace plj::client {

QString ClubListPrint::jobTitle() {
    // The job title uses the _safe placeholder, while the printed caption below uses the plain
    // one.
    return replaceLanguageString(QStringLiteral("%lcClub_joinedSubPrefix_safe%übersicht"));
}

void ClubListPrint::print(TPrintManager& manager, const std::vector<plj::ws::ClubType>& clubs) {
    auto table = std::make_shared<TClubPrintTable>();
    for (const plj::ws::ClubType& club : clubs)
        table->addItem(club);
    renderOverview(manager,
                   std::make_shared<TGenericCaptionStringHeader>(
                       replaceLanguageString(QStringLiteral("%lcClub_joinedSubPrefix%übersicht")),
                       QString(), 45, 20),
                   table);
}

}  // namespace plj::client
