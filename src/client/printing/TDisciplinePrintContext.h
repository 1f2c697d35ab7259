#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "client/printing/TPrintContextDataObject.h"
#include "protocol/types/EnumTypes.h"

namespace plj::client {

// What the header and footer of a competition sheet print about the heat on the page.
class TDisciplinePrintContext : public TPrintContextDataObject {
public:
    QString titlePrefix;  // the heat's squads, or "Blankoliste"
    int heatNo = 0;       // 0: none
    ws::ResultValueType resultKind = ws::ResultValueType::Distance;
    QString subtitle;  // "Wettkampfliste", "Rundenzählblatt", ...
    QString disciplineName;
    int disciplineId = 0;  // 0: no barcode
    int disciplineBarcode = 0;
    int listVersion = 0;  // 0: not shown
    // Sheets that are not a table page set the row their page starts with.
    int firstRowIndex = 0;
    int attemptBarcode = 0;
    int participantBarcode = 0;
    QString placeName;
    QTime plannedStart;  // invalid: none
    QString eventName;
    QDate eventDate;
    QString printHeading;

    // "Lauf" for runs, "Gruppe" for every other kind.
    QString getHeatString() const {
        return resultKind == ws::ResultValueType::Time ? QStringLiteral("Lauf")
                                                       : QStringLiteral("Gruppe");
    }
};

}  // namespace plj::client
