#pragma once

#include <QString>
#include <functional>

class QObject;

namespace plj::client {

// The certificate document set-up window as the compilation view reaches it through the window
// registry (role CertDocSetupForm). Progress arrives through the status callback with the
// statuses below; the path is the document's full path.
class ICertDocSetup {
public:
    enum Status {
        PathLoaded = 0,
        SavingPath = 1,
        PathSaved = 2,
        RemovingPath = 3,
        PathRemoved = 4,
        SavingFailed = 5,
        RemovingFailed = 6,
    };
    using StatusCallback = std::function<void(int status, const QString& path)>;

    virtual ~ICertDocSetup() = default;

    // Where the callback of the calls below reports; the caller keeps it set while it lives.
    virtual void setCertStatusCallback(StatusCallback callback) = 0;
    // Shows the set-up window modally for this evaluation.
    virtual void showCertDocSetup(const QString& evaluationName, int collectionId, bool isCup) = 0;
    // Reads the stored document path (status PathLoaded).
    virtual void loadCertDocPath(int collectionId) = 0;
    // Stores the empty path (statuses RemovingPath, then PathRemoved or RemovingFailed).
    virtual void removeCertDocPath(int collectionId) = 0;
};

}  // namespace plj::client
