#pragma once

#include <QString>

namespace plj::client {

// The setup wizard (role CompSetupWizardForm) as the browser session reaches it: takes name,
// date and competition type stored in the session under the context id.
class IWizardImport {
public:
    virtual ~IWizardImport() = default;
    virtual void importToWizard(const QString& sessionId, const QString& contextId) = 0;
};

}  // namespace plj::client
