// The participant import of the browser page on the real server: a participant table becomes
// athletes with teams, age classes and schools matched by name; a file that cannot be read,
// or a refused row, leaves the event as it was.
#include <gtest/gtest.h>

#include "EventBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class ParticipantImportTest : public ServerTestSuite<ParticipantImportTest> {};

const QString kTable = QStringLiteral(
    "Vorname;Name;Klasse;Altersklasse;Jahrgang;Geschlecht;Schule\r\n"
    "Jörg;Müller;3a;Klasse 3;2017;M;\"Schule \"\"Am Bach\"\"; Nord\"\r\n"
    "Anna;Berg;3a;Klasse 3;2017;w;Süd\r\n"
    "Ben;Ott;3a;Klasse 4;2016;x;\r\n"
    "Cem;Ay;3b\r\n");

struct Counts {
    size_t athletes = 0, teams = 0, ageClasses = 0, clubs = 0;
    bool operator==(const Counts&) const = default;
};

Counts counts(TestClient& c, int event) {
    return {c.drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0).size(),
            c.drs().getTeams(event, 0, std::nullopt, 0).size(),
            c.drs().getAgeClasses(event, std::nullopt).size(), c.drs().getClubs(event).size()};
}

}  // namespace

TEST_F(ParticipantImportTest, CreatesAthletesAndReusesNamesOfTheEvent) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest Import"));
    const int klasse3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;

    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis, kTable);
    // "3a" in two age classes is two teams; "Klasse 3" was there already.
    EXPECT_EQ(counts(c, e.event()), (Counts{3, 2, 2, 2}));
    const auto athletes = c.drs().getAthletes(e.event(), 0, 0, 0, std::nullopt, std::nullopt, 0);
    const auto joerg = std::find_if(athletes.begin(), athletes.end(), [](const AthleteType& a) {
        return a.Name->givenName == QStringLiteral("Jörg");
    });
    ASSERT_NE(joerg, athletes.end());
    EXPECT_EQ(joerg->YearOfBirth, 2017);
    EXPECT_EQ(joerg->Gender, GenderType::MALE);
    ASSERT_TRUE(joerg->Team && joerg->Team->AgeClass && joerg->Club);
    EXPECT_EQ(joerg->Team->AgeClass->AgeClassID, klasse3);
    EXPECT_EQ(joerg->Club->Name, QStringLiteral("Schule \"Am Bach\"; Nord"));

    // Again: the athletes twice, nothing else.
    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis, kTable);
    EXPECT_EQ(counts(c, e.event()), (Counts{6, 2, 2, 2}));
}

TEST_F(ParticipantImportTest, RefusesWhatItCannotImportAndKeepsTheEventAsItWas) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest Fehler"));
    struct Case {
        const char* what;
        ParticipantsImportStreamFormatType format;
        QString stream;
        int fault;
        QString text;
    };
    const Case cases[] = {
        {"quote followed by a letter", ParticipantsImportStreamFormatType::Portalis,
         kTable + "\"Dana\"x;Lutz;3a;Klasse 3\r\n", 252, QStringLiteral("in Zeile 6")},
        {"unterminated quote", ParticipantsImportStreamFormatType::Portalis,
         kTable + "Dana;\"Lutz;3a;Klasse 3\r\n", 252, QStringLiteral("Nicht abgeschlossenes")},
        {"no valid row", ParticipantsImportStreamFormatType::Portalis,
         QStringLiteral("Vorname;Name\r\nAnna;Berg\r\n"), 252,
         QStringLiteral("Keine gültigen Datensätze")},
        {"a year the server refuses, in the last row", ParticipantsImportStreamFormatType::Portalis,
         kTable + "Dana;Lutz;3a;Klasse 5;12345\r\n", 244, QStringLiteral("12345")},
        {"zip archive", ParticipantsImportStreamFormatType::Portalis_ZIP,
         QStringLiteral("UEsDBAo="), 201, QString()},
    };
    for (const Case& k : cases) {
        const CallFault fault =
            faultOf([&] { c.cms().importParticipants(e.event(), k.format, k.stream); });
        EXPECT_EQ(fault.id, k.fault) << k.what;
        if (!k.text.isEmpty()) {
            ASSERT_FALSE(fault.parameters.empty()) << k.what;
            EXPECT_TRUE(fault.parameters[0].contains(k.text))
                << k.what << ": " << fault.parameters[0].toStdString();
        }
        EXPECT_EQ(counts(c, e.event()), (Counts{0, 0, 0, 0})) << k.what;
    }
    EXPECT_EQ(faultId([&] {
                  c.cms().importParticipants(999999, ParticipantsImportStreamFormatType::Portalis,
                                             kTable);
              }),
              203);
}
