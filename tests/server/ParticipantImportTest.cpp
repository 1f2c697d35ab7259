// The participant import of the browser page on the real server: a participant table becomes
// athletes with teams, age classes and schools matched by name; a file that cannot be read,
// or a refused row, leaves the event as it was.
#include <gtest/gtest.h>

#include <zlib.h>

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

// Writes the value low byte first, one byte per step: put(out, 0x0102, 2) appends 0x02 then 0x01,
// and any bytes above the given count are dropped.
void put(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip archive with one member, stored or deflated, as the portal packs its export.
QString zipOf(const QByteArray& name, const QByteArray& content, bool deflated) {
    // A stored member keeps the content unchanged; packed is what goes into the archive in both
    // cases.
    QByteArray packed = content;
    if (deflated) {
        z_stream z{};
        // A negative window size makes zlib write raw deflate data without its own header or
        // checksum, which is the form a zip member holds; the method written by header() marks it
        // as deflated.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives the largest possible output for this input, so a single deflate call
        // with Z_FINISH fits, and the buffer is cut to total_out afterwards.
        packed.resize(qsizetype(deflateBound(&z, uLong(content.size()))));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        z.avail_in = uInt(content.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(qsizetype(z.total_out));
        deflateEnd(&z);
    }
    // The checksum covers the uncompressed content, whether the member is stored or deflated.
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));
    // These are the fields that the local entry and the central directory entry share, written
    // once for each so that both agree on method, checksum, sizes and name length.
    const auto header = [&](QByteArray& out) {
        put(out, deflated ? 8 : 0, 2);
        put(out, 0, 4);  // time and date
        put(out, crc, 4);
        put(out, quint32(packed.size()), 4);
        put(out, quint32(content.size()), 4);
        put(out, quint32(name.size()), 2);
        put(out, 0, 2);  // extra field
    };
    QByteArray zip;
    // Local entry: signature, two two-byte fields, the shared fields, then the name and the packed
    // data.
    put(zip, 0x04034b50, 4);
    put(zip, 20, 2);
    put(zip, 0, 2);
    header(zip);
    zip += name + packed;
    // Offset of the central directory, which the end record points to.
    const quint32 directory = quint32(zip.size());
    // Central entry: signature and three two-byte fields before the shared fields, then zeros up
    // to and including a local header offset of 0, because the local entry starts the archive.
    put(zip, 0x02014b50, 4);
    put(zip, 20, 2);
    put(zip, 20, 2);
    put(zip, 0, 2);
    header(zip);
    put(zip, 0, 2);  // comment
    put(zip, 0, 2);  // disk
    put(zip, 0, 2);  // internal attributes
    put(zip, 0, 4);  // external attributes
    put(zip, 0, 4);  // local header at the start
    zip += name;
    // Everything written since the directory's offset, name included.
    const quint32 directorySize = quint32(zip.size()) - directory;
    // End record: both disk numbers 0, one entry on this disk and one in total, the directory's
    // size and offset, and no comment.
    put(zip, 0x06054b50, 4);
    put(zip, 0, 4);
    put(zip, 1, 2);
    put(zip, 1, 2);
    put(zip, directorySize, 4);
    put(zip, directory, 4);
    put(zip, 0, 2);
    // The import takes the archive as Base64 text, which is plain ASCII, so a Latin-1 conversion
    // keeps it unchanged.
    return QString::fromLatin1(zip.toBase64());
}

// The defaulted equality lets one EXPECT_EQ compare all four counts and print the difference.
struct Counts {
    size_t athletes = 0, teams = 0, ageClasses = 0, clubs = 0;
    bool operator==(const Counts&) const = default;
};

// Counts the event's athletes, teams, age classes and clubs with no filters set, in the field
// order of Counts.
Counts counts(TestClient& c, int event) {
    return {c.drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0).size(),
            c.drs().getTeams(event, 0, std::nullopt, 0).size(),
            c.drs().getAgeClasses(event, std::nullopt).size(), c.drs().getClubs(event).size()};
}

}  // namespace

TEST_F(ParticipantImportTest, CreatesAthletesAndReusesNamesOfTheEvent) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest Import"));
    // Created beforehand, so the import has to match Klasse 3 by name instead of adding another
    // age class.
    const int klasse3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;

    // Three athletes from four rows; the quoted school and Süd make two clubs, and Ben's empty
    // school adds none.
    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis, kTable);
    // "3a" in two age classes is two teams; "Klasse 3" was there already.
    EXPECT_EQ(counts(c, e.event()), (Counts{3, 2, 2, 2}));
    const auto athletes = c.drs().getAthletes(e.event(), 0, 0, 0, std::nullopt, std::nullopt, 0);
    // Found by given name, so the check does not depend on the order in which getAthletes answers.
    const auto joerg = std::find_if(athletes.begin(), athletes.end(), [](const AthleteType& a) {
        return a.Name->givenName == QStringLiteral("Jörg");
    });
    ASSERT_NE(joerg, athletes.end());
    EXPECT_EQ(joerg->YearOfBirth, 2017);
    // The table's M arrives as MALE.
    EXPECT_EQ(joerg->Gender, GenderType::MALE);
    ASSERT_TRUE(joerg->Team && joerg->Team->AgeClass && joerg->Club);
    EXPECT_EQ(joerg->Team->AgeClass->AgeClassID, klasse3);
    // The doubled quotes collapse to one, and the semicolon inside the quotes stays part of the
    // name.
    EXPECT_EQ(joerg->Club->Name, QStringLiteral("Schule \"Am Bach\"; Nord"));

    // Again: the athletes twice, nothing else.
    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis, kTable);
    // 6 = 3 + 3: athletes are added again, while teams, age classes and clubs are matched to the
    // existing ones by name.
    EXPECT_EQ(counts(c, e.event()), (Counts{6, 2, 2, 2}));

    // Packed in a zip archive, stored or deflated; a spreadsheet's Windows code page is kept.
    const QByteArray cp1252 =
        "Vorname;Name;Klasse;Altersklasse\r\nJ\xFCrgen;Wei\xDF;5a;Klasse 5\r\n";
    // A deflated member inside a folder; it adds Jürgen with a new team 5a and age class Klasse 5,
    // and no school.
    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis_ZIP,
                               zipOf("Export/Teilnehmer.csv", cp1252, true));
    // A member name ending in upper-case .CSV is still taken as the table.
    c.cms().importParticipants(e.event(), ParticipantsImportStreamFormatType::Portalis_ZIP,
                               zipOf("teilnehmer.CSV", kTable.toUtf8(), false));
    // 10 = 6 + 1 + 3; 5a and Klasse 5 make three teams and three age classes; clubs stay at two
    // because the second archive's schools exist already.
    EXPECT_EQ(counts(c, e.event()), (Counts{10, 3, 3, 2}));
    bool juergen = false;
    // Passes only if the code page bytes were read as ü and ß rather than as UTF-8.
    for (const AthleteType& a :
         c.drs().getAthletes(e.event(), 0, 0, 0, std::nullopt, std::nullopt, 0))
        juergen = juergen || (a.Name->givenName == QStringLiteral("Jürgen") &&
                              a.Name->surName == QStringLiteral("Weiß"));
    EXPECT_TRUE(juergen);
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
    // After each fault the event must still be empty, so a refused row undoes the whole import,
    // even when it is the last row after valid ones.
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
        {"cut zip archive", ParticipantsImportStreamFormatType::Portalis_ZIP,
         zipOf("t.csv", kTable.toUtf8(), true).left(40), 252, QStringLiteral("beschädigt")},
        {"zip archive without a table", ParticipantsImportStreamFormatType::Portalis_ZIP,
         zipOf("bild.png", kTable.toUtf8(), false), 252, QStringLiteral("keine csv-Datei")},
        {"zip archive that is no Base64", ParticipantsImportStreamFormatType::Portalis_ZIP,
         QStringLiteral("%%%"), 252, QStringLiteral("Base64")},
        {"format error inside the archive", ParticipantsImportStreamFormatType::Portalis_ZIP,
         zipOf("t.csv", "h\n\"a\"b;c;d;e\n", true), 252, QStringLiteral("in Zeile 2")},
    };
    for (const Case& k : cases) {
        const CallFault fault =
            faultOf([&] { c.cms().importParticipants(e.event(), k.format, k.stream); });
        EXPECT_EQ(fault.id, k.fault) << k.what;
        if (!k.text.isEmpty()) {
            // The message text arrives as the fault's first parameter and is matched as a
            // substring.
            ASSERT_FALSE(fault.parameters.empty()) << k.what;
            EXPECT_TRUE(fault.parameters[0].contains(k.text))
                << k.what << ": " << fault.parameters[0].toStdString();
        }
        // Checked after every case, so a partial import left by one case would also fail all the
        // cases after it.
        EXPECT_EQ(counts(c, e.event()), (Counts{0, 0, 0, 0})) << k.what;
    }
    // An event id that does not exist is refused with its own fault.
    EXPECT_EQ(faultId([&] {
                  c.cms().importParticipants(999999, ParticipantsImportStreamFormatType::Portalis,
                                             kTable);
              }),
              203);
}
