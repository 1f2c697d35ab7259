/*
 * Draws the header of the per-team athlete overview: the title, then the age class, club and team
 * from the page's print context, then the print stamp.
 */
#include "client/overviews/TAthleteListHeader.h"

#include "client/overviews/TAthleteOverviewPrintContext.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/printing/TPrintManager.h"
#include "client/shell/Language.h"

namespace plj::client {

void TAthleteListHeader::renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                                      int) {
    constexpr int kTitleHeight = 45;
    cursorX_ = x + 40;
    // Start position for the text calls that follow: 40 across and 90 back from the given origin.
    cursorY_ = y - 90;
    setFontHeight(canvas, kTitleHeight, false);
    textOutWidth(replaceLanguageString(QStringLiteral("%lcAth_joinedSubPrefix%übersicht")), canvas);

    const auto* context =
        chunk ? dynamic_cast<const TAthleteOverviewPrintContext*>(chunk->printContext()) : nullptr;
    setFontHeight(canvas, kTitleHeight, true);
    const QString separator = QStringLiteral(" - ");
    if (context != nullptr && context->ageClass)
        textOutWidth(separator + context->ageClass->Name, canvas);
    if (context != nullptr && context->club)
        textOutWidth(separator + context->club->Name, canvas);
    // With no team, or no context at all, the line ends with the "Ohne %lcTeam%" text instead.
    if (context != nullptr && context->team)
        textOutWidth(separator + context->team->Name, canvas);
    else
        textOutWidth(separator + replaceLanguageString(QStringLiteral("Ohne %lcTeam%")), canvas);

    setFontHeight(canvas, 40, false);
    // The print stamp needs the manager, so without one it is left out.
    if (manager_)
        textOutWidth(printStamp(*manager_), canvas);
}

}  // namespace plj::client
