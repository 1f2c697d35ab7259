#pragma once

#include "client/printing/TGenericTextHeader.h"
#include "client/results/ResultFormat.h"

namespace plj::client {

class TDisciplinePrintContext;

// The page header of a competition sheet: the time-and-place block on a heat's first page,
// the barcode leading back to the heat, the event, the title line and the notation legend.
class TDisciplineListHeader : public TGenericTextHeader {
public:
    enum class Barcode { None = 0, List = 1, ListAlt = 2, Tally = 3 };
    enum class EventLine { None = 0, BesideBarcode = 1, OwnLine = 2 };

    struct Options {
        Barcode barcode = Barcode::List;
        ResultFormat format = ResultFormat::Default;
        EventLine eventLine = EventLine::BesideBarcode;
        bool timeAndPlace = true;
    };

    static constexpr int kBarcodeHeight = 120;

    explicit TDisciplineListHeader(const Options& options) : options_(options) {}

    int getHeight() override;
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

    // The barcode text of the page showing chunk; empty when the page carries none.
    QString barcodeText(const TDisciplinePrintContext& context, IPLPrintObject* chunk) const;
    // The notation legend of a result format; empty for formats without one.
    static QString legend(ResultFormat format);

private:
    void renderTimeAndPlace(int top, const TDisciplinePrintContext& context, PrintCanvas& canvas,
                            int pageWidth);
    void renderEventLines(int x, int y, const TDisciplinePrintContext& context, PrintCanvas& canvas,
                          bool bold);

    Options options_;
};

// The context of the page showing chunk, or null.
TDisciplinePrintContext* disciplineContextOf(IPLPrintObject* chunk);

}  // namespace plj::client
