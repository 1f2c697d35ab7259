// The access key as organisers type it and as it travels in a request's SOAP header.

#include <gtest/gtest.h>

#include "protocol/AccessKey.h"
#include "protocol/SessionHeader.h"
#include "protocol/SoapEnvelope.h"

namespace plj::ws {
namespace {

// The normalised form: 32 lowercase hex digits with no separators.
constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

TEST(AccessKeyText, IsNormalisedFromWhatPeopleTypeAndRejectsEverythingElse) {
    // Normalising drops hyphens and whitespace and lowercases hex letters. Anything other than
    // exactly 32 hex digits after that gives an empty string, including an empty input and input
    // made only of separators.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", kKey},
        {"0123-4567-89AB-CDEF-0123-4567-89ab-cdef", kKey},
        {"  0123 4567 89ab cdef\t0123 4567 89ab cdef\n", kKey},
        {"0123456789abcdef0123456789abcde", ""},    // 31 digits
        {"0123456789abcdef0123456789abcdef0", ""},  // 33 digits
        {"0123456789abcdef0123456789abcdeg", ""},   // not hex
        {"0123456789abcdef0123456789abcdéf", ""},
        {"", ""},
        {"----", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessKey::normalized(QString::fromUtf8(c.typed)), QLatin1String(c.expected))
            << c.typed;
}

TEST(AccessKeyText, GeneratedKeysAreValidDistinctAndGroupedInFours) {
    // Two generated keys must differ, must already be in normalised form, and must come back
    // unchanged after grouping and normalising again.
    const QString a = AccessKey::generate();
    const QString b = AccessKey::generate();
    EXPECT_EQ(AccessKey::normalized(a), a);
    EXPECT_NE(a, b);
    // grouped inserts a hyphen after every four digits, giving 8 groups of 4.
    EXPECT_EQ(AccessKey::grouped(QLatin1String(kKey)),
              QLatin1String("0123-4567-89ab-cdef-0123-4567-89ab-cdef"));
    EXPECT_EQ(AccessKey::normalized(AccessKey::grouped(a)), a);
}

TEST(AccessKeyText, MatchesOnlyTheSameValidKey) {
    const QString key = QLatin1String(kKey);
    EXPECT_TRUE(AccessKey::matches(key, key));
    // Both sides are normalised before comparing, so grouping and letter case do not matter.
    EXPECT_TRUE(AccessKey::matches(QStringLiteral("0123-4567-89AB-CDEF-0123-4567-89AB-CDEF"), key));
    for (const char* wrong : {"0123456789abcdef0123456789abcdee", "", "0123456789abcdef",
                              "not a key at all", "0123456789abcdef0123456789abcdef00"})
        EXPECT_FALSE(AccessKey::matches(QLatin1String(wrong), key)) << wrong;
    // No expected key (a malformed one normalises to nothing) admits nobody.
    EXPECT_FALSE(AccessKey::matches(QString(), QString()));
    // "xyz" normalises to empty, so identical malformed keys do not match either.
    EXPECT_FALSE(AccessKey::matches(QStringLiteral("xyz"), QStringLiteral("xyz")));
}

TEST(AccessKeyHeader, TravelsBesideTheSessionHeaderAndSurvivesMarkupCharacters) {
    // The second key contains every XML markup character, so it only comes back intact if writing
    // escapes it and parsing restores it.
    for (const QString& key : {QString::fromLatin1(kKey), QStringLiteral("<&\"key'>")}) {
        SoapEnvelope request = SoapEnvelope::create();
        SessionHeader session;
        session.setSessionId(QStringLiteral("s-1"));
        session.write(request, false);
        AccessKey::write(request, key);
        // Serialising and reparsing the envelope checks the key and the session header side by
        // side in the transmitted bytes, not just in the in-memory object.
        const SoapEnvelope received = SoapEnvelope::parse(request.toBytes());
        EXPECT_EQ(AccessKey::read(received), key);
        SessionHeader back;
        back.readRequest(received);
        EXPECT_EQ(back.sessionId(), QLatin1String("s-1"));
    }
    SoapEnvelope bare = SoapEnvelope::create();
    // Writing an empty key must read back as empty, the same as having no key at all.
    AccessKey::write(bare, QString());
    EXPECT_TRUE(AccessKey::read(SoapEnvelope::parse(bare.toBytes())).isEmpty());
}

}  // namespace
}  // namespace plj::ws
