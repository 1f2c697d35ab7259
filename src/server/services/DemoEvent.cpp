/*
 * Seeds a demonstration school sports event: the event with its descriptive fields, three class
 * levels as age classes, the schools as clubs, five teams, and pupils with bibs. seed runs all the
 * work in one write transaction and rolls back and rethrows on any exception, so a failed run
 * stores nothing. Running it again is mostly idempotent: the event and age classes are found by
 * name before any are created, and clubs, teams and pupils are added only while the event has no
 * athletes.
 */
#include "server/services/DemoEvent.h"

#include <QDate>
#include <map>

#include "server/storage/AgeClassStore.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ClubStore.h"
#include "server/storage/CompetitionStore.h"
#include "server/storage/Database.h"
#include "server/storage/TeamStore.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {

using plj::ws::GenderType;

namespace {

// Links a level name to its base birth year. seedInTransaction looks levels up by this name.
struct Level {
    const char* name;
    int birthYear;  // most pupils of the level; the school year starts in summer
};

// school and level must match entries in kSchools and kLevels exactly. Lookups use map::at, which
// throws std::out_of_range on an unknown name and so rolls back the whole seed.
struct Team {
    const char* name;
    const char* school;
    const char* level;
};

struct Pupil {
    const char* givenName;
    const char* surName;
    GenderType gender;
    // Must exactly match a team name in kTeams.
    const char* team;
    int yearOffset;  // born a year earlier (-1) or later (+1) than most of the level
};

// Short aliases that keep the pupil table rows compact.
constexpr GenderType M = GenderType::MALE;
constexpr GenderType W = GenderType::FEMALE;

// The birth years are fixed, while the event date follows the current year.
constexpr Level kLevels[] = {
    {"Klassenstufe 3", 2017},
    {"Klassenstufe 4", 2016},
    {"Klassenstufe 5", 2015},
};

constexpr const char* kSchools[] = {
    "Grundschule am Lindenhof",
    "Astrid-Lindgren-Grundschule",
    "Grundschule Musterstadt-Nord",
};

constexpr Team kTeams[] = {
    {"Lindenhof 3a", "Grundschule am Lindenhof", "Klassenstufe 3"},
    {"Lindgren 3b", "Astrid-Lindgren-Grundschule", "Klassenstufe 3"},
    {"Lindenhof 4a", "Grundschule am Lindenhof", "Klassenstufe 4"},
    {"Nord 4b", "Grundschule Musterstadt-Nord", "Klassenstufe 4"},
    {"Nord 5a", "Grundschule Musterstadt-Nord", "Klassenstufe 5"},
};

// "Nord 4b" has too few pupils for its class level: the team check has something to show.
constexpr Pupil kPupils[] = {
    {"Emma", "Müller", W, "Lindenhof 3a", 0},    {"Ben", "Schmidt", M, "Lindenhof 3a", 0},
    {"Mia", "Schneider", W, "Lindenhof 3a", 0},  {"Paul", "Fischer", M, "Lindenhof 3a", -1},
    {"Hanna", "Weber", W, "Lindenhof 3a", 0},    {"Leon", "Meyer", M, "Lindenhof 3a", 0},
    {"Sofia", "Wagner", W, "Lindenhof 3a", 0},   {"Finn", "Becker", M, "Lindenhof 3a", 0},
    {"Lina", "Schulz", W, "Lindgren 3b", 0},     {"Noah", "Hoffmann", M, "Lindgren 3b", 0},
    {"Emilia", "Koch", W, "Lindgren 3b", 1},     {"Elias", "Richter", M, "Lindgren 3b", 0},
    {"Marie", "Klein", W, "Lindgren 3b", 0},     {"Felix", "Wolf", M, "Lindgren 3b", 0},
    {"Lea", "Schröder", W, "Lindgren 3b", 0},    {"Jonas", "Neumann", M, "Lindgren 3b", 0},
    {"Clara", "Schwarz", W, "Lindenhof 4a", 0},  {"Luca", "Zimmermann", M, "Lindenhof 4a", 0},
    {"Ida", "Braun", W, "Lindenhof 4a", 0},      {"Maximilian", "Krüger", M, "Lindenhof 4a", 0},
    {"Frieda", "Hofmann", W, "Lindenhof 4a", 0}, {"Henry", "Hartmann", M, "Lindenhof 4a", -1},
    {"Ella", "Lange", W, "Lindenhof 4a", 0},     {"Anton", "Schmitt", M, "Lindenhof 4a", 0},
    {"Mila", "Werner", W, "Lindenhof 4a", 0},    {"Theo", "Krause", M, "Lindenhof 4a", 0},
    {"Lotta", "Meier", W, "Nord 4b", 0},         {"Jakob", "Lehmann", M, "Nord 4b", 0},
    {"Nele", "Schmid", W, "Nord 4b", 0},         {"Greta", "Schulze", W, "Nord 5a", 0},
    {"Moritz", "Maier", M, "Nord 5a", 0},        {"Johanna", "Köhler", W, "Nord 5a", 0},
    {"Oskar", "Herrmann", M, "Nord 5a", 0},      {"Paula", "König", W, "Nord 5a", 1},
    {"Emil", "Walter", M, "Nord 5a", 0},         {"Amelie", "Mayer", W, "Nord 5a", 0},
    {"Karl", "Huber", M, "Nord 5a", 0},          {"Luisa", "Kaiser", W, "Nord 5a", 0},
    {"Mats", "Fuchs", M, "Nord 5a", 0},          {"Merle", "Peters", W, "Lindgren 3b", 0},
};

// Teams of four to ten pupils with at least one girl and one boy; at most six of either.
plj::ws::AgeClassInfoType levelRules(const char* name) {
    plj::ws::AgeClassInfoType info;
    // Every level gets the same rules; only the name differs.
    info.Name = QString::fromUtf8(name);
    info.MinTeamMembers = 4;
    info.MaxTeamMembers = 10;
    info.MinMembersPerGender = 1;
    info.MaleMembersLessThan = 7;
    info.FemaleMembersLessThan = 7;
    return info;
}

// The event itself, on the sports day of this year's June, with its descriptive fields.
int createEvent(Database& db) {
    CompetitionStore events(db);
    // Only a newly created event gets this date. A seed in a later year finds the event by name
    // and keeps its first date.
    const CompetitionRow event =
        events.insert(DemoEvent::name(), QDate(QDate::currentDate().year(), 6, 12));
    events.setBillingPrice(event.id, 2.5);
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
    for (const auto& field : fields)
        info.set(QString::fromUtf8(field.key), event.id, QString::fromUtf8(field.value), false);
    return event.id;
}

int seedInTransaction(Database& db) {
    // A returned id of 0 means no event has this name yet.
    int event = CompetitionStore(db).idByName(DemoEvent::name());
    if (event == 0)
        event = createEvent(db);

    AgeClassStore ageClasses(db);
    std::map<QString, int> levels;
    for (const Level& level : kLevels) {
        const QString name = QString::fromUtf8(level.name);
        // As with the event, 0 means the age class is missing, so any deleted level is restored
        // even on a run that adds nothing else.
        int id = ageClasses.idByName(event, name);
        if (id == 0)
            id = ageClasses.insert(event, levelRules(level.name)).ageClass.AgeClassID;
        levels[name] = id;
    }

    AthleteStore athletes(db);
    // Any existing athlete stops the seed here, even if some clubs or teams are missing.
    if (!athletes.all(event).empty())
        return event;
    std::map<QString, int> schools;
    for (const char* school : kSchools) {
        ClubRow row;
        row.name = QString::fromUtf8(school);
        schools[row.name] = ClubStore(db).insert(event, row).id;
    }
    std::map<QString, TeamRow> teams;
    for (const Team& team : kTeams) {
        TeamRow row;
        row.name = QString::fromUtf8(team.name);
        row.ageClassId = levels.at(QString::fromUtf8(team.level));
        row.billingClubId = schools.at(QString::fromUtf8(team.school));
        teams[row.name] = TeamStore(db).insert(event, row);
    }
    // Keyed by age class id so each pupil's year can be found through the team's ageClassId.
    // Example: a pupil of "Lindenhof 3a" with offset -1 gets 2017 - 1 = 2016.
    std::map<int, int> birthYears;
    for (const Level& level : kLevels)
        birthYears[levels.at(QString::fromUtf8(level.name))] = level.birthYear;
    // Bibs run in table order, from 101 for the first pupil to 140 for the fortieth.
    int bib = 101;
    for (const Pupil& pupil : kPupils) {
        const TeamRow& team = teams.at(QString::fromUtf8(pupil.team));
        AthleteRow row;
        row.givenName = QString::fromUtf8(pupil.givenName);
        row.surName = QString::fromUtf8(pupil.surName);
        row.gender = pupil.gender;
        row.yearOfBirth = birthYears.at(team.ageClassId) + pupil.yearOffset;
        row.teamId = team.id;
        // Each pupil's club is the school that the team bills to.
        row.clubId = team.billingClubId;
        const int id = athletes.insert(event, row);
        athletes.setBibs(id, event, {bib++});
    }
    return event;
}

}  // namespace

const QString& DemoEvent::name() {
    // Built once on first call; every caller gets a reference to the same string.
    static const QString text = QStringLiteral("Sportfest Musterschule");
    return text;
}

int DemoEvent::seed(Database& db) {
    // The commit comes only after all rows are written, and the catch-all rolls back before
    // rethrowing, so callers see the original exception.
    db.begin(TxMode::Write);
    try {
        const int event = seedInTransaction(db);
        db.commit();
        return event;
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace plj::server
