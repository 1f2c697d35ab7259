/*
 * Creates the demo event in one write transaction. It looks the event up by name and, only when it
 * is absent, inserts it with a billing price and a fixed set of descriptive fields. Either way it
 * returns the event's id.
 */
#include "server/app/DemoSeed.h"

#include <QDate>

#include "server/storage/CompetitionStore.h"
#include "server/storage/Database.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {

const QString DemoSeed::kName = QStringLiteral("Sportfest Musterschule");

int DemoSeed::seed(Database& db) {
    // IMMEDIATE takes the write lock before the name lookup, so two seeding calls cannot both find
    // no event and insert it twice.
    db.exec("BEGIN IMMEDIATE");
    try {
        CompetitionStore competitions(db);
        if (const int existing = competitions.idByName(kName); existing != 0) {
            db.exec("COMMIT");
            return existing;
        }
        // The sports day of this year's June.
        const CompetitionRow event = competitions.insert(kName, QDate(QDate::currentDate().year(), 6, 12));
        competitions.setBillingPrice(event.id, 2.5);
        UiInfoStore info(db);
        const struct {
            const char* key;
            const char* value;
        } fields[] = {
            {"MetaData_sportartId*!_Sportart*:", "NNINT_7"},
            {"MetaData_geoEbeneId*!_Veranstaltungsebene*:", "NNINT_1"},
            {"MetaData_Schule*_Schule*:", "STRING_Musterschule"},
            {"MetaData_Veranstaltungsort*_Sportplatz*:", "STRING_Sportplatz am Schulzentrum"},
            {"MetaData_Laufbahnen _Anzahl Laufbahnen :", "NNINT_4"},
            {"MetaData_Handzeitmessung _Handzeitmessung :", "BOOL_true"},
        };
        for (const auto& field : fields) {
            info.set(QString::fromUtf8(field.key), event.id, QString::fromUtf8(field.value), false);
        }
        db.exec("COMMIT");
        return event.id;
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
}

}  // namespace plj::server
