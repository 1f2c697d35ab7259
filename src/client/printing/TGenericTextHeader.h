#pragma once

#include <QString>

#include "client/printing/IPLPrintObject.h"

namespace plj::client {

// A page header written as a run of texts: each piece starts where the previous one ended.
class TGenericTextHeader : public IPLPrintObject {
public:
    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }

protected:
    // Writes at the cursor and moves it right by the text's width.
    void textOutWidth(const QString& text, PrintCanvas& canvas);
    void setFontHeight(PrintCanvas& canvas, int height, bool bold);

    TPrintManager* manager_ = nullptr;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

}  // namespace plj::client
