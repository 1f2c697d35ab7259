#pragma once

#include <QString>

namespace plj::client::templates {

// A result provider (discipline or aggregator) that a discipline or evaluation offers to
// evaluations under a reference label ("Leistung", "Punkte", "Platz").
struct TOfferedResult {
    QString label;
    int providerId = 0;

    bool operator==(const TOfferedResult&) const = default;
};

}  // namespace plj::client::templates
