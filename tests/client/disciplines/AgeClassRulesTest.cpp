// The age-class window's team rules: the spin boxes' values, what is stored for them, and the
// texts of labels and list.
#include "client/disciplines/AgeClassRules.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

using namespace AgeClassRules;

ws::AgeClassInfoType stored(int min, int max, int gender, int male, int female) {
    ws::AgeClassInfoType a;
    a.Name = QStringLiteral("WK IV");
    a.MinTeamMembers = min;
    a.MaxTeamMembers = max;
    a.MinMembersPerGender = gender;
    a.MaleMembersLessThan = male;
    a.FemaleMembersLessThan = female;
    return a;
}

TEST(AgeClassRulesTest, BoxValuesAreStoredAndReadBackUnchanged) {
    struct Case {
        AgeClassSpins boxes;
        int storedMax;
    };
    const Case cases[] = {
        {{0, -1, 0, 0, 0}, -1},  // nothing checked
        {{3, 2, 0, 0, 0}, -1},   // minimum 3, maximum unbounded
        {{3, 3, 0, 0, 0}, 3},    // exactly three
        {{4, 8, 2, 4, 5}, 8},    // per-gender limits 3 m, 4 w
        {{0, 10, 1, 0, 11}, 10},
    };
    for (const Case& c : cases) {
        const ReadResult r = read(QStringLiteral(" WK IV "), QString(), c.boxes);
        ASSERT_TRUE(r.info) << r.error.toStdString();
        EXPECT_EQ(r.info->Name, QStringLiteral("WK IV"));
        EXPECT_EQ(r.info->MaxTeamMembers, c.storedMax);
        EXPECT_EQ(r.info->MaleMembersLessThan, c.boxes.maleLessThan);
        EXPECT_EQ(spinsOf(*r.info), c.boxes) << "min " << c.boxes.minimum;
        EXPECT_FALSE(differs(*r.info, r));
    }
}

TEST(AgeClassRulesTest, LabelsAndListTextsShowTheRulesAsCounts) {
    // "Männlich" showing 3 is the stored 4; the list appends ", 3 m".
    EXPECT_EQ(perGenderLabel(4), QStringLiteral("3"));
    EXPECT_EQ(perGenderLabel(0), QStringLiteral("unbegrenzt"));
    EXPECT_EQ(maximumText(stored(0, 6, 0, 4, 0)), QStringLiteral("6, 3 m"));
    EXPECT_EQ(maximumText(stored(3, -1, 0, 0, 3)), QStringLiteral("unbegr., 2 w"));
    // A limit of "at most 0" (stored 1) is not listed.
    EXPECT_EQ(maximumText(stored(2, 5, 0, 1, 1)), QStringLiteral("5"));
    EXPECT_EQ(minimumText(stored(0, -1, 0, 0, 0)), QStringLiteral("unbegr."));
    EXPECT_EQ(genderText(stored(0, -1, 2, 0, 0)), QStringLiteral("min. 2"));
    EXPECT_EQ(genderText(stored(0, -1, 0, 0, 0)), QStringLiteral("unbeschr."));
    EXPECT_EQ(feeText(0), QStringLiteral("-"));
    EXPECT_EQ(feeText(12.5), QStringLiteral("12.50 €"));
    EXPECT_EQ(maximumLabel(3, 2), QStringLiteral("unbegrenzt"));
    EXPECT_EQ(maximumLabel(3, 3), QStringLiteral("3"));
    EXPECT_EQ(genderMixLabel(0), QStringLiteral("nicht prüfen"));
    EXPECT_EQ(genderMixLabel(2), QStringLiteral("Mindestens 2 TN pro Geschlecht"));
}

TEST(AgeClassRulesTest, RaisingTheMinimumMovesABoundedMaximumButKeepsAnUnboundedOne) {
    EXPECT_EQ(maximumAfterMinimumChange(2, 5, 4), 5);   // bounded 4 < 5: moves up
    EXPECT_EQ(maximumAfterMinimumChange(2, 3, 6), 6);   // still above: stays
    EXPECT_EQ(maximumAfterMinimumChange(0, 3, -1), 2);  // unbounded stays unbounded
    EXPECT_EQ(maximumAfterMinimumChange(3, 0, 2), -1);
    EXPECT_EQ(storedMaximum(3, maximumAfterMinimumChange(0, 3, -1)), -1);
}

TEST(AgeClassRulesTest, ABlankNameOrAnUnreadableFeeIsNotSent) {
    const ReadResult blank = read(QStringLiteral("   "), QString(), {});
    EXPECT_FALSE(blank.info);
    EXPECT_TRUE(blank.error.startsWith(QStringLiteral("Leere Bezeichnung für ")));
    const ReadResult fee = read(QStringLiteral("A"), QStringLiteral("zehn"), {});
    EXPECT_FALSE(fee.info);
    EXPECT_EQ(fee.error, QStringLiteral("Ungültiger Wert für Startgeld."));
    // The fee is rounded to cents; both decimal marks are read.
    EXPECT_DOUBLE_EQ(
        read(QStringLiteral("A"), QStringLiteral("2,499"), {}).info->BillingPricePerTeam, 2.5);
    EXPECT_DOUBLE_EQ(
        read(QStringLiteral("A"), QStringLiteral("3.10"), {}).info->BillingPricePerTeam, 3.1);
    // An unreadable group counts as changed; so does a name differing only in case.
    ws::AgeClassInfoType a = stored(0, -1, 0, 0, 0);
    EXPECT_TRUE(differs(a, blank));
    EXPECT_TRUE(differs(a, read(QStringLiteral("wk iv"), QString(), spinsOf(a))));
}

}  // namespace
}  // namespace plj::client
