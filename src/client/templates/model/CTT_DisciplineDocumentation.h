#pragma once

#include <QString>

namespace plj::client::templates {

// The documentation PDF of a discipline entry, named by its hash.
struct CTT_DisciplineDocumentation {
    QString hashValue;
    QString hashAlgorithm;
};

}  // namespace plj::client::templates
