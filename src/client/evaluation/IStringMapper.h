#pragma once

#include <QString>

namespace plj::client {

// Maps a name to its text; used for the "$(name)" substitution in labels.
class IStringMapper {
public:
    virtual ~IStringMapper() = default;
    virtual QString map(const QString& name) const = 0;
};

}  // namespace plj::client
