#include "client/printing/TGenericListTableContent.h"

#include <algorithm>

namespace plj::client {

int TGenericListTableContent::rowsForNextPage(int remaining, int availableHeight, int rowHeight) {
    if (remaining <= 0)
        return 0;
    const int rowsPerPage = rowHeight > 0 ? availableHeight / rowHeight : 0;
    // One row goes to the column header line. A page too low for a header and a body row
    // still takes one body row (and overflows), so that printing ends.
    const int bodyRows = std::max(1, rowsPerPage - 1);
    const int pagesNeeded = (remaining + bodyRows - 1) / bodyRows;
    return (remaining + pagesNeeded - 1) / pagesNeeded;
}

std::shared_ptr<IPLPrintObject> TGenericListTableContent::getChunk(int availableHeight) {
    const int count = rowsForNextPage(itemCount() - currentIndex_, availableHeight, rowHeight_);
    if (count == 0)
        return nullptr;
    std::shared_ptr<IPLPrintObject> page = makePage(currentIndex_, count);
    currentIndex_ += count;
    return page;
}

}  // namespace plj::client
