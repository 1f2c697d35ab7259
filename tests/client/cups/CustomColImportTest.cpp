// The custom column file: reading it, and which cup athlete each row goes to.
#include <gtest/gtest.h>

#include "client/cups/CustomColImport.h"

namespace plj::client {
namespace {

using namespace plj::ws;

// Builds a cup athlete with only its ID and name set. Given name and surname are passed on as
// written, so the spaces in " Mia " below reach the matcher unchanged.
CupAthleteType cupAthlete(int id, const char* given, const char* sur) {
    CupAthleteType a;
    a.AthleteID = id;
    a.Name = AthleteNameType{QString::fromUtf8(given), QString::fromUtf8(sur)};
    return a;
}

// A file row that has names but no column values; the empty third member is the list of values.
CustomColRow row(const char* given, const char* sur) {
    return {QString::fromUtf8(given), QString::fromUtf8(sur), {}};
}

TEST(CustomColImportTest, TheHeaderNamesTheColumnsAndRowsWithoutAFullNameAreReported) {
    const auto file = CustomColImport::read(
        "Vorname;Nachname;Schule;Punkte\r\nMia;Roth;Lindenhof;12\r\nBen\r\n\xc3\x9c"
        "lla;Kurz\r\n");
    ASSERT_TRUE(file.error.isEmpty());
    EXPECT_EQ(file.columns, (QStringList{"Schule", "Punkte"}));
    // Two rows, not three: the "Ben" row is dropped and reported. The Ülla row keeps an empty
    // value list because its line ends after the names.
    ASSERT_EQ(file.rows.size(), 2);
    EXPECT_EQ(file.rows[0].values, (QStringList{"Lindenhof", "12"}));
    EXPECT_EQ(file.rows[1].givenName, QStringLiteral("Ülla"));
    EXPECT_TRUE(file.rows[1].values.isEmpty());
    EXPECT_EQ(file.messages,
              QStringList{QStringLiteral("In Zeile 3 ist kein vollständiger Name angegeben.")});
    // Empty input yields an error rather than an empty result.
    EXPECT_EQ(CustomColImport::read("").error, QStringLiteral("Leere Datei"));
}

TEST(CustomColImportTest, ColumnsAreRecognisedByExactNameAndShortRowsClearTheirCells) {
    CustomColumnType school;
    school.Name = QStringLiteral("Schule");
    school.ID = 7;
    QStringList messages;
    // Names must match exactly, including letter case, so "schule" is not recognised. The IDs
    // follow the header order, and 0 marks a column the cup lacks.
    const std::vector<int> ids =
        CustomColImport::recognise({"Schule", "schule", "Punkte"}, {school}, messages);
    EXPECT_EQ(ids, (std::vector<int>{7, 0, 0}));
    EXPECT_EQ(messages,
              (QStringList{"Spalte \"Schule\" erkannt.", "Spalte \"schule\" nicht im Cup gefunden.",
                           "Spalte \"Punkte\" nicht im Cup gefunden."}));
    // IDs {7, 0, 9} with values {"Nord"}: the 0 column is skipped. Column 9 has no value in the
    // short row, so it gets an empty cell that clears it. That gives two cells.
    const auto cells = CustomColImport::cells({7, 0, 9}, {"Nord"});
    ASSERT_EQ(cells.size(), 2U);
    EXPECT_EQ(cells[0].ColumnID, 7);
    EXPECT_EQ(cells[0].Value, QStringLiteral("Nord"));
    EXPECT_EQ(cells[1].ColumnID, 9);
    EXPECT_TRUE(cells[1].Value.isEmpty());
}

TEST(CustomColImportTest, EachRowTakesTheFirstFreeFittingCupAthleteAndReportsDoubts) {
    // Two Mia Roth (one completed, one pending), one Ben Kurz.
    const std::vector<CupAthleteType> completed{cupAthlete(1, "Mia", "Roth")};
    // The leading and trailing spaces in " Mia " still fit the row "Mia", since row 1 is expected
    // to go to ID 2. So names are compared after trimming, but letter case still counts.
    const std::vector<CupAthleteType> pending{cupAthlete(2, " Mia ", "Roth"),
                                              cupAthlete(3, "Ben", "Kurz")};
    QStringList messages;
    // Each write pairs a file row index with a cup athlete ID. Row 4 ("mia roth") has no fitting
    // athlete and gives no write.
    const auto writes =
        CustomColImport::match({row("Mia", "Roth"), row("Mia", "Roth"), row("Mia", "Roth"),
                                row("Ben", "Kurz"), row("mia", "roth"), row("Ben", "Kurz")},
                               completed, pending, messages);
    std::vector<std::pair<int, int>> got;
    for (const auto& w : writes)
        got.emplace_back(w.row, w.cupAthleteId);
    // The completed one first, then the pending one, then (all taken) the last fitting again;
    // letter case counts.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 2}, {3, 3}, {5, 3}}));
    const QString cup = QStringLiteral(" Ggf. gibt es den Namen mehrfach im Cup.");
    const QString file =
        QStringLiteral(" Ggf. gibt es den Namen mehrfach in der importierten Liste.");
    // One message per row: rows 0 to 2 doubt the cup (it holds Mia Roth twice). Rows 3 and 5 doubt
    // the file (it holds Ben Kurz twice). Row 4 is not found.
    ASSERT_EQ(messages.size(), 6);
    EXPECT_TRUE(messages[0].startsWith("\"Mia Roth\" konnte nicht eindeutig") &&
                messages[0].contains(cup));
    EXPECT_TRUE(messages[1].contains(cup));
    EXPECT_TRUE(messages[2].contains(cup));
    EXPECT_TRUE(messages[3].contains(file));
    EXPECT_EQ(messages[4], QStringLiteral("\"mia roth\" konnte nicht im Cup gefunden werden."));
    EXPECT_TRUE(messages[5].startsWith("\"Ben Kurz\"") && messages[5].contains(file));
}

}  // namespace
}  // namespace plj::client
