#pragma once

namespace plj::client {

// The compilation window of a cup (role CupCertForm) as the cup window opens it.
class ICupCertForm {
public:
    virtual ~ICupCertForm() = default;
    // Shows the cup's certificate and result compilations, after the unsaved-changes question
    // of the compilation shown; cup 0 does nothing.
    virtual void ShowCertForm(int cupId) = 0;
    // The cup shown, 0 before any.
    virtual int shownCup() const = 0;
};

}  // namespace plj::client
