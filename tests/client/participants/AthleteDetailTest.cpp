/*
 * Checks the rules that turn the athlete window's text inputs into athlete data and compare them
 * with a stored record. AthleteDetailRules::read validates names, bib text, year and blank
 * barcode, stopping at the first error, which carries a caption and a message. Without validation
 * it still fills the data and reports nothing. ofAthlete fills the inputs from a stored
 * AthleteType, and changed compares edited inputs with that record, with two answers depending on
 * its third argument. nextBibText and bibsText turn a list of bibs back into text for the bib
 * field. Most cases are tables run in a loop under SCOPED_TRACE, so a failure names the failing
 * row.
 */
#include "client/participants/AthleteDetail.h"
#include "client/results/BarcodeTexts.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

using plj::ws::AthleteType;
using plj::ws::GenderType;

// Builds inputs holding only the two names. The surname defaults to a non-empty value, so cases
// built on it pass the name check and fail only on what they change.
AthleteDetail named(const QString& given, const QString& sur = QStringLiteral("Muster")) {
    AthleteDetail d;
    d.givenName = given;
    d.surName = sur;
    return d;
}

// One row of the read table. name goes to SCOPED_TRACE, so a failing assertion shows which row
// broke.
struct ReadCase {
    const char* name;
    AthleteDetail detail;
    // Expected error caption (empty: valid) and, when valid, the bibs and year read.
    QString caption;
    // Compared with read.data.bibs only when caption is empty, so error rows leave this empty.
    std::vector<int> bibs;
    // Expected yearOfBirth. An empty or blank year field reads as 0, and the table's error rows
    // keep the default because year is not compared for them.
    int year = 0;
};

TEST(AthleteDetailTest, ValidationAcceptsOrRejectsEachInputWithItsMessage) {
    const QString yearCaption = QStringLiteral("%lcAth% anlegen");
    const QString bibCaption = QStringLiteral("%lcAth% bearbeiten");
    // d is taken by value, so each row changes its own copy and base stays the same for every
    // later row.
    auto with = [](AthleteDetail d, auto change) {
        change(d);
        return d;
    };
    const AthleteDetail base = named(QStringLiteral("Anna"));
    // Bibs are split at both ',' and ';' and each piece is trimmed. An empty piece (leading,
    // trailing or doubled separator), 0, a negative number or letters fail with the edit caption.
    // An empty year, a blank year and "0" read as 0. Non-digits, a negative year and 12345 fail
    // with the create caption. Names that are only blanks fail, and a surname alone is enough.
    const std::vector<ReadCase> cases = {
        {"empty inputs", base, {}, {}, 0},
        {"bib list with both separators",
         with(base, [](auto& d) { d.bibs = QStringLiteral("12,13;14"); }),
         {},
         {12, 13, 14},
         0},
        {"blanks around pieces",
         with(base, [](auto& d) { d.bibs = QStringLiteral(" 12 ; 13 "); }),
         {},
         {12, 13},
         0},
        {"empty piece in the middle",
         with(base, [](auto& d) { d.bibs = QStringLiteral("12;;13"); }),
         bibCaption,
         {},
         0},
        {"trailing separator",
         with(base, [](auto& d) { d.bibs = QStringLiteral("12;"); }),
         bibCaption,
         {},
         0},
        {"leading separator",
         with(base, [](auto& d) { d.bibs = QStringLiteral(",12"); }),
         bibCaption,
         {},
         0},
        {"bib 0", with(base, [](auto& d) { d.bibs = QStringLiteral("0"); }), bibCaption, {}, 0},
        {"negative bib",
         with(base, [](auto& d) { d.bibs = QStringLiteral("-4"); }),
         bibCaption,
         {},
         0},
        {"bib with letters",
         with(base, [](auto& d) { d.bibs = QStringLiteral("12a"); }),
         bibCaption,
         {},
         0},
        {"year", with(base, [](auto& d) { d.year = QStringLiteral("2014"); }), {}, {}, 2014},
        {"year 0", with(base, [](auto& d) { d.year = QStringLiteral("0"); }), {}, {}, 0},
        {"year of blanks", with(base, [](auto& d) { d.year = QStringLiteral("  "); }), {}, {}, 0},
        {"year not a number",
         with(base, [](auto& d) { d.year = QStringLiteral("20x4"); }),
         yearCaption,
         {},
         0},
        {"negative year",
         with(base, [](auto& d) { d.year = QStringLiteral("-1"); }),
         yearCaption,
         {},
         0},
        {"year above 9999",
         with(base, [](auto& d) { d.year = QStringLiteral("12345"); }),
         yearCaption,
         {},
         0},
        {"blank barcode without B",
         with(base, [](auto& d) { d.barcode = QStringLiteral("X5X"); }),
         QStringLiteral("Barcode zuordnen"),
         {},
         0},
        {"names of blanks only",
         named(QStringLiteral("  "), QStringLiteral(" ")),
         bibCaption,
         {},
         0},
        {"only a surname", named(QString(), QStringLiteral("Muster")), {}, {}, 0},
        // The year is checked before the bibs.
        {"first error wins",
         with(base,
              [](auto& d) {
                  // Both fields are invalid here: "x" fails the year rule and ";" has two empty
                  // pieces. The expected caption is the year's.
                  d.year = QStringLiteral("x");
                  d.bibs = QStringLiteral(";");
              }),
         yearCaption,
         {},
         0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // true turns validation on, so errors are reported instead of only read.
        const AthleteDetailRead read = AthleteDetailRules::read(c.detail, true);
        if (c.caption.isEmpty()) {
            // gtest evaluates the streamed text only when the assertion fails, which is exactly
            // when error holds a value. So the dereference is reached only then.
            ASSERT_FALSE(read.error.has_value()) << read.error->message.toStdString();
            EXPECT_EQ(read.data.bibs, c.bibs);
            EXPECT_EQ(read.data.yearOfBirth, c.year);
        } else {
            // ASSERT rather than EXPECT, because the caption line below dereferences error.
            ASSERT_TRUE(read.error.has_value());
            EXPECT_EQ(read.error->caption, c.caption);
        }
    }
}

TEST(AthleteDetailTest, MessagesAreTheWindowsTexts) {
    AthleteDetail d = named(QStringLiteral("Anna"));
    d.bibs = QStringLiteral("12;;13");
    // "12;;13" has an empty piece between the separators. The bib message is checked word for word
    // as the window shows it.
    EXPECT_EQ(AthleteDetailRules::read(d, true).error->message,
              QStringLiteral("Startnummernformat ungültig. Muss eine positive Zahl oder "
                             ";-separierte Liste von positiven Zahlen sein."));
    d = named(QStringLiteral("Anna"));
    d.year = QStringLiteral("abc");
    EXPECT_EQ(AthleteDetailRules::read(d, true).error->message,
              QStringLiteral("Ungültiges Geburtsjahr. Entweder gültige Jahreszahl oder leer "
                             "lassen."));
    // Both names empty. The name rule is reached because the year and bib fields are left empty.
    EXPECT_EQ(AthleteDetailRules::read(named(QString(), QString()), true).error->message,
              QStringLiteral("Vor - und Nachname dürfen nicht leer sein"));
}

TEST(AthleteDetailTest, ReadingTrimsNamesAndTakesTheChoices) {
    AthleteDetail d = named(QStringLiteral("  Anna "), QStringLiteral(" Muster"));
    // Index 2 is expected to read as FEMALE.
    d.genderIndex = 2;
    d.teamId = 7;
    d.clubId = 9;
    // The encoded blank barcode 345 must come back as the number 345 in customBarcode.
    d.barcode = encodeBlankBarcode(345);
    const AthleteDetailRead read = AthleteDetailRules::read(d, true);
    ASSERT_FALSE(read.error.has_value());
    EXPECT_EQ(read.data.givenName, QStringLiteral("Anna"));
    EXPECT_EQ(read.data.surName, QStringLiteral("Muster"));
    EXPECT_EQ(read.data.gender, GenderType::FEMALE);
    EXPECT_EQ(read.data.teamId, 7);
    EXPECT_EQ(read.data.clubId, 9);
    EXPECT_EQ(read.data.customBarcode, 345);
    // A read from the window's inputs carries no force flags.
    EXPECT_EQ(read.data.forceFlags, 0u);
    // Without validation an invalid year reads as -1 and nothing is reported.
    d.year = QStringLiteral("x");
    // false skips validation: "x" becomes -1 in yearOfBirth and error stays empty.
    const AthleteDetailRead loose = AthleteDetailRules::read(d, false);
    EXPECT_FALSE(loose.error.has_value());
    EXPECT_EQ(loose.data.yearOfBirth, -1);
}

TEST(AthleteDetailTest, BlankBarcodeZeroIsNoBarcode) {
    // An empty field gives 0. Both an encoded 0 and a bare "B" give -1.
    EXPECT_EQ(AthleteDetailRules::parseBlankBarcode(QString()), 0);
    EXPECT_EQ(AthleteDetailRules::parseBlankBarcode(encodeBlankBarcode(0)), -1);
    EXPECT_EQ(AthleteDetailRules::parseBlankBarcode(QStringLiteral("B")), -1);
}

// Stored record used by the change test: id 5, two bibs, team 3, no club.
AthleteType stored() {
    AthleteType a;
    a.AthleteID = 5;
    a.Name = plj::ws::AthleteNameType{QStringLiteral("Anna"), QStringLiteral("Muster")};
    a.Gender = GenderType::FEMALE;
    a.YearOfBirth = 2014;
    a.Bib = {12, 13};
    // Team is optional and must be constructed before its TeamID can be set.
    a.Team = plj::ws::TeamType{};
    a.Team->TeamID = 3;
    return a;
}

TEST(AthleteDetailTest, ChangesCountAsTheWindowDefines) {
    const AthleteType record = stored();
    // Inputs filled from the record itself must compare as unchanged with the true argument.
    const AthleteDetail same = AthleteDetailRules::ofAthlete(record);
    EXPECT_FALSE(AthleteDetailRules::changed(same, record, true));

    // storedChanged is the expected result of changed with true, newEntryChanged the expected
    // result with false.
    struct Case {
        const char* name;
        void (*change)(AthleteDetail&);
        bool storedChanged;
        bool newEntryChanged;
    };
    // A trailing blank on a name is never a change, and neither is the same bibs with another
    // separator. Name, year (also an invalid year), gender and blank barcode count either way. Bib
    // order, team and a club the record lacks count only with true.
    const Case cases[] = {
        {"blanks around a name", [](AthleteDetail& d) { d.givenName += QLatin1Char(' '); }, false,
         false},
        {"surname", [](AthleteDetail& d) { d.surName = QStringLiteral("Beispiel"); }, true, true},
        {"year", [](AthleteDetail& d) { d.year = QStringLiteral("2013"); }, true, true},
        {"invalid year", [](AthleteDetail& d) { d.year = QStringLiteral("x"); }, true, true},
        {"gender", [](AthleteDetail& d) { d.genderIndex = 0; }, true, true},
        {"blank barcode", [](AthleteDetail& d) { d.barcode = encodeBlankBarcode(8); }, true, true},
        {"bib order", [](AthleteDetail& d) { d.bibs = QStringLiteral("13,12"); }, true, false},
        {"same bibs, other separator", [](AthleteDetail& d) { d.bibs = QStringLiteral("12;13"); },
         false, false},
        {"team", [](AthleteDetail& d) { d.teamId = 4; }, true, false},
        {"club chosen, record without", [](AthleteDetail& d) { d.clubId = 2; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh copy of the unchanged inputs, so changes do not pile up.
        AthleteDetail d = same;
        c.change(d);
        EXPECT_EQ(AthleteDetailRules::changed(d, record, true), c.storedChanged);
        EXPECT_EQ(AthleteDetailRules::changed(d, record, false), c.newEntryChanged);
    }
}

TEST(AthleteDetailTest, NextBibFollowsASingleCreatedBib) {
    // Only a single bib gets a successor, 12 → "13". Two bibs or none give an empty text.
    EXPECT_EQ(AthleteDetailRules::nextBibText({12}), QStringLiteral("13"));
    EXPECT_EQ(AthleteDetailRules::nextBibText({12, 20}), QString());
    EXPECT_EQ(AthleteDetailRules::nextBibText({}), QString());
    // Bibs are joined with ',' and no blanks.
    EXPECT_EQ(AthleteDetailRules::bibsText({12, 20}), QStringLiteral("12,20"));
}

}  // namespace
}  // namespace plj::client
