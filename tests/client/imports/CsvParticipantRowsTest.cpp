/*
 * Checks the CSV participant parser on its own, without a server. collect turns file bytes into
 * counts of valid and faulty rows, a format error message, and an import request. In that request,
 * age classes, teams and clubs are listed once each, and athletes refer to them by index. The
 * cases cover rows that are passed over, trimmed and defaulted cells, and the sample spreadsheet
 * in the Windows code page, in UTF-8 and in UTF-8 with byte order mark. A quoting error discards
 * the whole result.
 */
#include "client/imports/CsvParticipantRows.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/CodePage.h"

namespace plj::client {
namespace {

using plj::ws::GenderType;

// Returns an empty array when the sample cannot be opened, which the encoding test catches with
// its ASSERT.
QByteArray demoFile() {
    QFile file(QStringLiteral(PLJ_SOURCE_DIR "/data/DemoAthleten/Meldungen_Beispiel.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList names(const QList<plj::ws::AgeClassInfoType>& list) {
    QStringList out;
    for (const auto& entry : list)
        out << entry.Name;
    return out;
}

TEST(CsvParticipantRows, CountsValidFaultyAndPassedOverRows) {
    struct Case {
        const char* name;
        QByteArray file;
        int valid;
        int faulty;
    };
    // The first line is taken as the header in every case and is never counted. Rows holding only
    // separators and spaces, or no given name, count as neither valid nor faulty. An empty line,
    // fewer than four cells, or a team without an age class count as faulty.
    const Case cases[] = {
        {"header only", "Vorname;Name;Klasse;Altersklasse\r\n", 0, 0},
        {"nothing at all", "", 0, 0},
        {"fewer than four cells", "h\nAnna;Berg;3a\n", 0, 1},
        {"an empty line is faulty", "h\nAnna;Berg;3a;K3\n\nBen;Ott;3a;K3\n", 2, 1},
        {"only separators are passed over", "h\n;;;\n ; ; ; ;\n", 0, 0},
        {"no given name is passed over", "h\n;Berg;3a;K3\n", 0, 0},
        {"team without age class is faulty", "h\nAnna;Berg;3a; \n", 0, 1},
        {"neither team nor age class is valid", "h\nAnna;Berg;;\n", 1, 0},
    };
    for (const Case& c : cases) {
        const CsvParticipantRows::Result result = CsvParticipantRows::collect(c.file);
        EXPECT_TRUE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(result.valid, c.valid) << c.name;
        EXPECT_EQ(result.faulty, c.faulty) << c.name;
    }
}

TEST(CsvParticipantRows, BuildsTheRequestWithoutDuplicates) {
    // Cells are trimmed, so " Anna " and " Nord " become "Anna" and "Nord"; lower-case w and m are
    // read as female and male, while X gives no gender.
    const QByteArray file =
        "Vorname;Name;Klasse;Altersklasse;Jahrgang;Geschlecht;Schule\r\n"
        " Anna ; Berg ; 3a ; K3 ;2017;w; Nord \r\n"
        "Ben;Ott;3a;K4;20x7;m;Nord\r\n"
        "Cem;Aydin;3a;K3;2017;X;Süd\r\n"
        "Dana;Lutz;;K5\r\n"
        "Eva;Kern;;;;M\r\n";
    const CsvParticipantRows::Result result = CsvParticipantRows::collect(file);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_TRUE(result.request);
    const TImportRequest& r = *result.request;
    EXPECT_EQ(result.valid, 5);
    // The age class of a row without a team is still created; an empty one is none.
    EXPECT_EQ(names(r.ageClasses()), (QStringList{"K3", "K4", "K5"}));
    // Team indices follow first appearance: Anna's 3a in K3 is 0, Ben's 3a in K4 is 1, and Cem's
    // 3a in K3 reuses 0.
    ASSERT_EQ(r.teams().size(), 2);  // "3a" in K3 and in K4
    EXPECT_EQ(r.teams()[0].ageClassIndex, 0);
    EXPECT_EQ(r.teams()[1].ageClassIndex, 1);
    ASSERT_EQ(r.clubs().size(), 2);
    EXPECT_EQ(r.clubs()[0].Name, QStringLiteral("Nord"));
    EXPECT_TRUE(r.clubs()[0].Comment.isEmpty());

    ASSERT_EQ(r.athletes().size(), 5);
    const auto& anna = r.athletes()[0];
    EXPECT_EQ(anna.info.Name->givenName, QStringLiteral("Anna"));
    EXPECT_EQ(anna.info.Name->surName, QStringLiteral("Berg"));
    EXPECT_EQ(anna.info.Gender, GenderType::FEMALE);
    EXPECT_EQ(anna.info.YearOfBirth, 2017);
    EXPECT_TRUE(anna.info.Bib.empty());
    EXPECT_EQ(anna.teamIndex, 0);
    EXPECT_EQ(anna.clubIndex, 0);
    EXPECT_EQ(r.athletes()[1].info.Gender, GenderType::MALE);
    EXPECT_EQ(r.athletes()[1].info.YearOfBirth, 0);  // not a whole number
    EXPECT_EQ(r.athletes()[1].teamIndex, 1);
    EXPECT_EQ(r.athletes()[2].info.Gender, GenderType::NotSpecified);
    EXPECT_EQ(r.athletes()[2].clubIndex, 1);
    // Dana has no team cell and Eva has no school cell, so each gets -1 instead of an index.
    EXPECT_EQ(r.athletes()[3].teamIndex, -1);
    EXPECT_EQ(r.athletes()[4].clubIndex, -1);
}

TEST(CsvParticipantRows, ReadsTheSpreadsheetFileInBothEncodingsAlike) {
    const QByteArray cp1252 = demoFile();
    ASSERT_FALSE(cp1252.isEmpty());
    // Re-encoding the text as UTF-8 must change the bytes, which proves the sample holds non-ASCII
    // characters and the loop really compares different encodings.
    const QByteArray utf8 = CodePage::windows1252().decode(cp1252).toUtf8();
    ASSERT_NE(utf8, cp1252);

    // The third variant puts the UTF-8 byte order mark in front of the same text.
    for (const QByteArray& file : {cp1252, utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const CsvParticipantRows::Result result = CsvParticipantRows::collect(file);
        ASSERT_TRUE(result.error.isEmpty());
        EXPECT_EQ(result.valid, 30);
        EXPECT_EQ(result.faulty, 0);
        const TImportRequest& r = *result.request;
        EXPECT_EQ(names(r.ageClasses()), (QStringList{"Klasse 3", "Klasse 4"}));
        EXPECT_EQ(r.teams().size(), 5);
        ASSERT_EQ(r.clubs().size(), 3);
        // Both school names must come from quoted cells: one holds double quotes, the other the
        // separator ";".
        EXPECT_EQ(r.clubs()[0].Name, QStringLiteral("Grundschule \"Am Mühlbach\""));
        EXPECT_EQ(r.clubs()[1].Name, QStringLiteral("Schillerschule; Außenstelle Nord"));
        EXPECT_EQ(r.athletes()[0].info.Name->givenName, QStringLiteral("Jörg"));
        EXPECT_EQ(r.athletes()[0].info.Name->surName, QStringLiteral("Müller"));
    }
}

TEST(CsvParticipantRows, AFormatErrorCollectsNothing) {
    const CsvParticipantRows::Result result =
        CsvParticipantRows::collect("h\nAnna;Berg;3a;K3\n\"Ben\"x;Ott;3a;K3\n");
    EXPECT_EQ(result.error,
              QStringLiteral("Fehler beim Lesen der CSV-Datei in Zeile 3: Nach "
                             "einem \"-Quote-Ende muss ein \";\" oder Absatz folgen"));
    EXPECT_FALSE(result.request);
    EXPECT_EQ(result.valid, 0);
}

}  // namespace
}  // namespace plj::client
