/*
 * Checks the receipt data export. Amounts are shown as euro text with a German decimal comma and
 * thousands dot, rounded to cents. Each billed school gives one row with a one-line address and
 * the counts and sums of its teams and of its pupils without team. The file is semicolon-separated
 * Windows-1252 with a header line, and the data file's path is derived from the document's path.
 * The `bill` helper builds the billing entries the row test feeds in.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "client/teams/ReceiptData.h"

namespace plj::client {
namespace {

// Sets only the school's name and address and the total, so an entry built by it alone has no
// teams and no pupils without team.
ws::ClubBillingInfoType bill(const QString& name, const QString& address, double total) {
    ws::ClubBillingInfoType b;
    ws::ClubType club;
    club.Name = name;
    club.BillingAddress = address;
    b.Club = club;
    b.TotalAmount = total;
    return b;
}

TEST(ReceiptData, AmountsAreShownInCentsWithTheGermanComma) {
    // 0.1 + 0.2 is not exactly 0.3 as a double but must still show 0,30; 19.999 rounds up to
    // 20,00; -0.001 rounds to 0,00 without a minus sign.
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "0,00 €"},          {2.5, "2,50 €"},     {0.1 + 0.2, "0,30 €"},
        {1234.5, "1.234,50 €"}, {19.999, "20,00 €"}, {-0.001, "0,00 €"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(ReceiptData::amountText(amount), QString::fromUtf8(text)) << amount;
}

// One row per school with the counts and sums of its teams and of its pupils without team;
// the address on one line.
TEST(ReceiptData, RowsSumTheTeamsAndThePupilsWithoutTeamOfEachSchool) {
    // The CR LF pairs, the blank line and the outer spaces vanish: the non-empty trimmed parts are
    // joined by ", ".
    ws::ClubBillingInfoType lindenhof =
        bill(QStringLiteral("Grundschule am Lindenhof"),
             QStringLiteral("Lindenweg 3\r\n\r\n 12345 Musterstadt "), 32.5);
    // Teams of 5 at 12,50 and 6 at 15,00 give 2 teams, 11 pupils and 27,50; with the 2 pupils
    // without team at 5,00 that is 13 pupils, and the last column is TotalAmount (32.5).
    for (const auto& [members, price] : std::vector<std::pair<int, double>>{{5, 12.5}, {6, 15}}) {
        ws::BillingTeam team;
        team.NoOfBilledParticipants = members;
        team.TeamPrincing = price;
        lindenhof.Teams.push_back(team);
    }
    ws::TeamlessAthleteBilling single;
    single.NoOfAthletes = 2;
    single.Pricing = 5;
    lindenhof.AthletesWithoutTeam = single;
    ws::ClubBillingInfoType empty = bill(QStringLiteral("Nord"), QString(), 0);
    ws::ClubBillingInfoType noClub;  // never shown: a bill without its school
    // The entry without a school sits between the others and yields no row; the remaining rows
    // keep their input order.
    const auto rows = ReceiptData::rows({lindenhof, noClub, empty}, QStringLiteral("Sportfest"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"Sportfest", "Grundschule am Lindenhof",
                                    "Lindenweg 3, 12345 Musterstadt", "2", "11",
                                    QString::fromUtf8("27,50 €"), "2", QString::fromUtf8("5,00 €"),
                                    "13", QString::fromUtf8("32,50 €")}));
    EXPECT_EQ(rows[1],
              (QStringList{"Sportfest", "Nord", "", "0", "0", QString::fromUtf8("0,00 €"), "0",
                           QString::fromUtf8("0,00 €"), "0", QString::fromUtf8("0,00 €")}));
    EXPECT_EQ(ReceiptData::header().size(), rows[0].size());
}

// Windows-1252, CR LF between lines and none at the end; names are data: quoted when they hold
// the separator or a quote, never expanded as placeholders.
TEST(ReceiptData, TheFileIsSemicolonSeparatedWindows1252) {
    const QByteArray bytes = ReceiptData::encode(
        {{QStringLiteral("Fest"), QStringLiteral("Schule \"Süd\"; Haus 2"),
          QStringLiteral("%lcClub%"), QStringLiteral("0"), QString::fromUtf8("12,50 €")}});
    // Two pieces after splitting at LF means one line break in all, so the data line ends without
    // one.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Veranstaltung;Schule;Anschrift;Teams;"));
    EXPECT_TRUE(lines[0].endsWith("Gesamtbetrag\r"));
    // The school holds both a quote and a semicolon, so it is quoted and its quotes are doubled; ü
    // and € become single Windows-1252 bytes, and %lcClub% passes through unchanged.
    EXPECT_EQ(lines[1], QByteArray("Fest;\"Schule \"\"S\xFC"
                                   "d\"\"; Haus 2\";%lcClub%;0;12,50 \x80"));
    // Only the file name changes, to Quittungsdaten.csv in the same directory; both sides are
    // compared in QDir::cleanPath form.
    EXPECT_EQ(ReceiptData::dataFileOf(QStringLiteral("/a/b/Quittungen.docx")),
              QDir::cleanPath(QStringLiteral("/a/b/Quittungsdaten.csv")));
}

}  // namespace
}  // namespace plj::client
