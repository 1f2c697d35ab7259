/*
 * Derives the running-order document's kind from its type text, the caption of the schedule
 * window's print entry and the path of the CSV data file beside the document. Both printCaption
 * and dataFile depend on kind(), so an unrecognised type disables printing and yields no data
 * file.
 */
#include "client/schedule/RunningOrderLink.h"

#include <QDir>
#include <QFileInfo>

#include "client/shell/Language.h"

namespace plj::client {

RunningOrderLink::Kind RunningOrderLink::kind() const {
    // The match is exact and case-sensitive; any other text is NoKind.
    if (type == QLatin1String("TEAM"))
        return PerTeam;
    if (type == QLatin1String("SQUAD"))
        return PerSquad;
    return NoKind;
}

QString RunningOrderLink::printEntry() {
    return QStringLiteral("Ablaufplan drucken/editieren%lcMenuDots%");
}

QString RunningOrderLink::printCaption(bool documentExists) const {
    // A missing document is checked first, so its caption wins over an unset kind.
    if (!documentExists)
        return QStringLiteral("Ablaufplanpfad nicht gefunden");
    if (kind() == NoKind)
        return QStringLiteral("Ablaufplantyp nicht festgelegt");
    return printEntry();
}

QString RunningOrderLink::baseName(bool perTeam) {
    return perTeam ? QStringLiteral("%lcTeam_joinedSubPrefix%ablaufplan")
                   : QStringLiteral("Riegenablaufplan");
}

QString RunningOrderLink::dataFile() const {
    if (kind() == NoKind || path.isEmpty())
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    // Example: path "C:/x/plan.docx" with type "SQUAD" gives "C:/x/Riegenablaufplandaten.csv".
    return QDir(folder).filePath(replaceLanguageString(baseName(kind() == PerTeam)) +
                                 QStringLiteral("daten.csv"));
}

}  // namespace plj::client
