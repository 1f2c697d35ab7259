/*
 * Sets up the print manager with the header, footer and spacings that all overviews share, then
 * renders the table.
 */
#include "client/overviews/OverviewPages.h"

#include "client/printing/TPLJFooter.h"
#include "client/printing/TPrintManager.h"

namespace plj::client {

void renderOverview(TPrintManager& manager, std::shared_ptr<IPLPrintObject> header,
                    std::shared_ptr<IPLPrintSplitableContent> table) {
    manager.setPageHeader(std::move(header));
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
    manager.setPageFooter(std::make_shared<TPLJFooter>());
    manager.setContent(std::move(table));
    // Every setting above comes before render(), so the pages are drawn with them.
    manager.render();
}

}  // namespace plj::client
