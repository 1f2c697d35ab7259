#pragma once

namespace plj::client {

// The analysis window (role AnalyseForm), as other windows open it.
class IAnalyseForm {
public:
    virtual ~IAnalyseForm() = default;
    // Shows the result list of a provider of the discipline; a zero id keeps the current
    // choice. A given provider also shows all intermediate results.
    virtual void ShowAndLoad(int disciplineId, int providerId) = 0;
};

}  // namespace plj::client
