#pragma once

#include <QString>
#include <mutex>

#include "client/backend/TPLJWebServices.h"

namespace plj::client {

// The address of the backend server in use, for the whole process, and the endpoint
// addresses derived from it. Read by the worker threads while the user-interface thread may
// set it, so every access to the address holds the holder's lock.
class TCompetitionUrlHolder {
public:
    static constexpr const char* kDefaultPort = ":8080";
    static constexpr const char* kServicePrefix = "PelloraRorare/services/";

    static TCompetitionUrlHolder& instance();

    QString getServerUrl() const;
    // Stored as given, without checks.
    void setServerUrl(const QString& url);

    // The endpoint address of a service. Normalises the stored address in place (scheme and
    // default port) unless another address was stored meanwhile.
    QString getFullUrl(TPLJWebServices webService);
    // Port of the browser pages' address; 0 when missing or not a number.
    int getPort();
    // Host of the browser pages' address.
    QString getHost();

    TCompetitionUrlHolder(const TCompetitionUrlHolder&) = delete;
    TCompetitionUrlHolder& operator=(const TCompetitionUrlHolder&) = delete;

private:
    TCompetitionUrlHolder() = default;
    ~TCompetitionUrlHolder() = default;

    mutable std::mutex lock_;
    QString serverUrl_;
};

}  // namespace plj::client
