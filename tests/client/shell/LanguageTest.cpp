/*
 * Checks the %key% replacement of language texts, and that each language key written by name
 * between percent signs gives the same text as the direct lookup.
 */
#include "client/shell/Language.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

// Keys match regardless of case; unknown keys and lone percent signs stay as written, and percent
// signs pair from the left, so a key may give empty text or just a word ending.
TEST(LanguageTest, ReplaceLanguageString) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%lcAth%", "Teilnehmer"},
        {"%LCATH%", "Teilnehmer"},
        {"%nokey%", "%nokey%"},
        {"50%", "50%"},
        {"a%lcAth", "a%lcAth"},
        {"%d von %d", "%d von %d"},
        {"&%lcAth_pl%%lcMenuDots% (Strg + T)", "&Teilnehmer (Strg + T)"},
        {"Cup-%lcTeam_pl% zuordnen", "Cup-Mannschaften zuordnen"},
        {"", ""},
        {"%", "%"},
        {"%%", "%%"},
        {"%lcTeam%%lcClub_pl%", "MannschaftSchulen"},
        // Pairing is by position: the first pair encloses " und ", so lcAth is plain text.
        {"50% und %lcAth%", "50% und %lcAth%"},
        {"%lcPortalImport%Export", "Import aus Portal und Export"},
        {"%lcACExample%", ""},
        {"%lcAgeClass_pl% und %lcTeam_dat_adjsuff%", "Wettkämpfe und r"},
        // A replacement is not scanned again.
        {"%lcAth%%lcAth%%", "TeilnehmerTeilnehmer%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replaceLanguageString(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
    }
}

TEST(LanguageTest, EveryKeyIsReachableByItsName) {
    // Runs over every id from 0 to kLanguageContentCount - 1, so each key of the enumeration is
    // checked.
    for (int id = 0; id < kLanguageContentCount; ++id) {
        const auto key = static_cast<TLanguageContentId>(id);
        EXPECT_EQ(replaceLanguageString(u'%' + getLanguageKeyName(key) + u'%'),
                  getLanguageString(key))
            << getLanguageKeyName(key).toStdString();
    }
    // Two keys are also checked against their exact text, beyond the round trip.
    EXPECT_EQ(getLanguageString(lcClub_sample2), QStringLiteral("Erika-Musterfrau-Gymnasium"));
    EXPECT_EQ(getLanguageString(lcStart), QStringLiteral("Starter"));
}

}  // namespace
}  // namespace plj::client
