#pragma once

#include <QDate>
#include <QString>

#include "client/printing/IPLPrintObject.h"

namespace plj::client {

// The line at the bottom of every printout: which program made it and when.
class TPLJFooter : public IPLPrintObject {
public:
    static constexpr int kHeight = 175;
    static constexpr int kFontHeight = 25;

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    int getHeight() override { return kHeight; }
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

    static QString footerText(const QDate& date);

protected:
    // Writes the footer text with its top at (x, y).
    void writeFooterText(int x, int y, PrintCanvas& canvas);

    TPrintManager* manager_ = nullptr;
};

}  // namespace plj::client
