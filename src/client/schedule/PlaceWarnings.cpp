/*
 * Supplies the place window's warning table and its error captions. table builds its list once, on
 * the first call, as a function-local static and returns a reference to it. Each row pairs a
 * request kind and a fault number with a question, a caption and dpf_ForceRemoveScheduleItems.
 */
#include "client/schedule/PlaceWarnings.h"

#include "client/schedule/PlaceRequestData.h"

namespace plj::client {

const QList<TeamsWarning>& PlaceWarnings::table() {
    static const QList<TeamsWarning> rows = {
        {dpk_Modify, 169,
         QStringLiteral("Einer zu entfernenden Disziplin-Wettkampfanlagenkombination sind bereits "
                        "Zeitplaneinträge zugeordnet. Wettkampfanlage ändern und betroffene "
                        "Zeitplaneinträge entfernen?"),
         QStringLiteral("Wettkampfanlage ändern"), dpf_ForceRemoveScheduleItems, false},
        {dpk_Remove, 153,
         QStringLiteral("Der Wettkampfanlage sind bereits Zeitplaneinträge zugeordnet. "
                        "Wettkampfanlage inklusive Zeitplaneinträgen löschen?"),
         QStringLiteral("Wettkampfanlage löschen"), dpf_ForceRemoveScheduleItems, true},
    };
    return rows;
}

QString PlaceWarnings::caption(int kind) {
    switch (kind) {
        case dpk_Load:
            return QStringLiteral("Wettkampfanlagen laden");
        case dpk_Create:
            return QStringLiteral("Wettkampfanlage anlegen");
        case dpk_Modify:
            return QStringLiteral("Wettkampfanlage ändern");
        // The default covers dpk_Remove and any unknown kind.
        default:
            return QStringLiteral("Wettkampfanlage löschen");
    }
}

}  // namespace plj::client
