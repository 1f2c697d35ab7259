#pragma once

namespace plj::client {

// The finish-order capture window as others reach it through the window registry (role
// AquireBibOrderForm): it captures the ranks of one attempt of a rank discipline by bib.
class IBibOrderCapture {
public:
    virtual ~IBibOrderCapture() = default;

    // Loads the discipline's ranking of the attempt and shows the window.
    virtual void showDialog(int disciplineId, int attempt) = 0;
};

}  // namespace plj::client
