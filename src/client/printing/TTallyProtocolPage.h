#pragma once

#include "client/printing/TTallySheetPage.h"

namespace plj::client {

// The capture protocol of one participant's attempt ("Strichlistenprotokoll"): the counts as
// typed per zone, the total computed from them and the points stored on the server.
class TTallyProtocolPage final : public TTallySheetPage {
public:
    struct Values {
        int computedTotal = 0;
        int storedPoints = 0;
        QString teamName;
        QString participantName;
    };

    // counts: one row per zone, each with the count as its only cell.
    TTallyProtocolPage(int rowHeight, int attempt, std::shared_ptr<const TPrintTable> counts,
                       std::shared_ptr<TDisciplinePrintContext> context, Values values);

    int getHeight() override;
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

private:
    void renderResultLine(int x, int top, const QString& label, int value, bool bold,
                          PrintCanvas& canvas) const;

    Values values_;
};

}  // namespace plj::client
