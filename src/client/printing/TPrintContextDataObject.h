#pragma once

namespace plj::client {

// The data a table content carries for the headers and footers of its pages (the discipline
// and heat of a competition sheet, for instance).
class TPrintContextDataObject {
public:
    virtual ~TPrintContextDataObject() = default;
};

}  // namespace plj::client
