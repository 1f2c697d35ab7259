#include "client/printing/TFilterPrintStrings.h"

#include <QStringList>

#include "client/shell/Language.h"

namespace plj::client {

QString TFilterPrintStrings::getPrintString() const {
    QStringList parts;
    if (!ageClassName.isEmpty())
        parts.append(replaceLanguageString(QStringLiteral("%lcAgeClass% ")) + ageClassName);
    if (!teamName.isEmpty())
        parts.append(replaceLanguageString(QStringLiteral("%lcTeam% ")) + teamName);
    if (!disciplineName.isEmpty())
        parts.append(QStringLiteral("Noch nicht eingeteilt in ") + disciplineName);
    // Only the fixed words are localised: a name that happens to hold "%...%" stays as typed.
    return parts.join(QStringLiteral(", "));
}

void TFilterPrintStrings::Reset() {
    ageClassName.clear();
    teamName.clear();
    disciplineName.clear();
}

}  // namespace plj::client
