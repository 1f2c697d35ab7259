#pragma once

#include <QString>

namespace plj::client {

// The filters of a list printout in words: "Altersklasse M12, Mannschaft 5a".
class TFilterPrintStrings {
public:
    QString ageClassName;
    QString teamName;
    QString disciplineName;  // "not yet assigned to" this discipline

    QString getPrintString() const;
    void Reset();
};

}  // namespace plj::client
