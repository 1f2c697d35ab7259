#pragma once

#include <QString>
#include <optional>

#include "protocol/types/ParticipantTypes.h"

namespace plj::server {

// The name search of the list operations: no search (null or empty text) matches every name;
// otherwise the name must contain the text, ignoring letter case unless asked not to.
class NameFilter {
public:
    explicit NameFilter(const std::optional<plj::ws::StringSearchType>& search) : search_(search) {}

    bool matches(const QString& name) const {
        if (!search_ || search_->Name.isEmpty())
            return true;
        return name.contains(search_->Name,
                             search_->CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }

private:
    std::optional<plj::ws::StringSearchType> search_;
};

}  // namespace plj::server
