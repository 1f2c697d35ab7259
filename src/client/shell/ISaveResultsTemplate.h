#pragma once

#include <vector>

namespace plj::client {

// The evaluation template export window (role SaveResultsTemplateForm).
class ISaveResultsTemplate {
public:
    virtual ~ISaveResultsTemplate() = default;
    // Shows the window with these aggregators of the open event chosen (with everything they
    // feed) and reads the event.
    virtual void exportEvaluation(const std::vector<int>& aggregatorIds) = 0;
};

}  // namespace plj::client
