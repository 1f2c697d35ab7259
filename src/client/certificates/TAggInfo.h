#pragma once

#include <QString>

namespace plj::client {

// One result provider of a compilation as the compilation view shows it in a column.
struct TAggInfo {
    int providerId = 0;
    // The source text + "#" + the result name.
    QString caption;
    // Fed by more than one source discipline (an overall evaluation).
    bool multiDiscipline = false;
    QString resultName;
    QString source;
};

}  // namespace plj::client
