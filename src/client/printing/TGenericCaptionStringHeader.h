#pragma once

#include <QString>

#include "client/printing/TGenericTextHeader.h"

namespace plj::client {

// "Title - Subtitle (Druck: 14:05, Seite 1/3)" across the top of every page.
class TGenericCaptionStringHeader : public TGenericTextHeader {
public:
    TGenericCaptionStringHeader(QString title, QString subtitle, int titleFontHeight = 60,
                                int extraHeight = 0);

    int getHeight() override;
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

private:
    QString title_;
    QString subtitle_;
    int titleFontHeight_;
    int extraHeight_;
};

// " (Druck: hh:mm" + ", Seite n/m" with page numbering + ")": the print stamp of a header.
QString printStamp(const TPrintManager& manager, bool withVersion = false, int version = 0);

}  // namespace plj::client
