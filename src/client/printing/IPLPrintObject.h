#pragma once

#include "client/printing/PrintCanvas.h"

namespace plj::client {

class TPrintContextDataObject;
class TPrintManager;

// What every part of a printed page gets first: the print job it belongs to.
class IPLPrintBaseObject {
public:
    virtual ~IPLPrintBaseObject() = default;
    virtual void setPrintcontext(TPrintManager* manager) = 0;
};

// A block of a page: the page header, the page footer or one page's share of the content.
// Rendering starts at (x, y), the block's top-left corner; y grows upwards. chunk is the
// content block of the page being printed (headers and footers read their page from it).
class IPLPrintObject : public virtual IPLPrintBaseObject {
public:
    virtual int getHeight() = 0;
    virtual void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                              int pageWidth) = 0;
    // The data of the content this page block belongs to, for the page's header and footer.
    virtual TPrintContextDataObject* printContext() const { return nullptr; }
};

}  // namespace plj::client
