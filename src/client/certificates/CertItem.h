#pragma once

#include <QString>
#include <vector>

namespace plj::client {

// A result that a certificate compilation can list: an aggregator, or a discipline's own
// results.
struct TCertItem {
    int providerId = 0;
    QString resultName;
    QString source;
    // The age class's name when every source discipline belongs to that one class.
    QString ageClassPrefix;
    std::vector<int> disciplineIds;

    // The first column of the lists: the age class before the source when there is one.
    QString sourceText() const {
        return ageClassPrefix.isEmpty() ? source : ageClassPrefix + QLatin1Char(' ') + source;
    }
};

// One stored compilation (an aggregator collection); id 0 is the empty one of a new compilation.
struct TCertificate {
    int id = 0;
    QString name = QStringLiteral("Neue Urkunde");
    std::vector<int> providers;
    // Carried through unchanged: the sort order belongs to the compilation view.
    std::vector<int> orderIndices;

    // Whether a name and provider list as edited differ from this compilation.
    bool differsFrom(const QString& editedName, const std::vector<int>& editedProviders) const {
        return editedName.trimmed() != name.trimmed() || editedProviders != providers;
    }
};

}  // namespace plj::client
