#pragma once

namespace plj::client {

// The global parameter window (role GlobalParameterForm): the parameters of the open event,
// or those of a cup.
class IGlobalParameterForm {
public:
    virtual ~IGlobalParameterForm() = default;
    // Shows the window for the cup (0: for the open event) and loads its parameters.
    virtual void showParameters(int cupId) = 0;
    // The cup shown, 0 for the event.
    virtual int shownCup() const = 0;
};

}  // namespace plj::client
