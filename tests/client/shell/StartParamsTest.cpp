/*
 * Tests getStartParams, which turns "key=value" program arguments into session, form, context,
 * server URL and competition id. The table case covers formats, case and duplicate keys; the
 * second case covers values refused for length or control characters, which also clear an earlier
 * good value.
 */
#include "client/shell/StartParams.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

TEST(StartParamsTest, Table) {
    const struct {
        QStringList arguments;
        const char* session;
        const char* form;
        const char* context;
        const char* server;
        const char* competition;
    } cases[] = {
        {{}, "", "", "", "", ""},
        {{"sessionId=s1", "formId=ATHLETE_FORM", "contextId=PARTICIPANT_IMPORT",
          "competitionId=http:localhost:8080:17"},
         "s1",
         "ATHLETE_FORM",
         "PARTICIPANT_IMPORT",
         "http://localhost:8080",
         "17"},
        {{"competitionId=http:host:8080:12"}, "", "", "", "http://host:8080", "12"},
        {{"competitionId=http:host::12"}, "", "", "", "http://host", "12"},
        {{"competitionId=12"}, "", "", "", "", ""},
        {{"competitionId=http:host:8080:12:5"}, "", "", "", "", ""},
        {{"competitionId=https:srv:443:"}, "", "", "", "https://srv:443", ""},
        {{"SESSIONID=abc", "FormID=x", "COMPETITIONID=http:h:1:2"},
         "abc",
         "x",
         "",
         "http://h:1",
         "2"},
        {{"sessionId=first", "other", "-platform", "sessionId=second"}, "second", "", "", "", ""},
        {{"sessionId="}, "", "", "", "", ""},
        {{"session=abc", " sessionId=abc"}, "", "", "", "", ""},
        {{"contextId=a=b"}, "", "", "a=b", "", ""},
    };
    for (const auto& c : cases) {
        // Each failure is labelled with the arguments of its case.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const StartParams p = getStartParams(c.arguments);
        EXPECT_EQ(p.paramSessionId, QString::fromUtf8(c.session));
        EXPECT_EQ(p.paramFormId, QString::fromUtf8(c.form));
        EXPECT_EQ(p.paramContextId, QString::fromUtf8(c.context));
        EXPECT_EQ(p.paramServerURL, QString::fromUtf8(c.server));
        EXPECT_EQ(p.paramCompetitionId, QString::fromUtf8(c.competition));
    }
}

// The values come from a browser address: oversized values and control characters (which
// would end a header line further on) are not taken, and replace an earlier good value.
TEST(StartParamsTest, OversizedOrControlCharacterValuesAreNotTaken) {
    // One character over the limit against exactly the limit: only the latter is taken.
    const QString longId(StartParams::kMaxValueLength + 1, u'a');
    const QString maxId(StartParams::kMaxValueLength, u'b');
    EXPECT_EQ(getStartParams({QStringLiteral("sessionId=") + maxId}).paramSessionId, maxId);
    EXPECT_EQ(getStartParams({QStringLiteral("sessionId=") + longId}).paramSessionId, QString());
    // A refused later value clears the good one before it instead of leaving it in place.
    EXPECT_EQ(
        getStartParams({QStringLiteral("sessionId=ok"), QStringLiteral("sessionId=") + longId})
            .paramSessionId,
        QString());
    EXPECT_EQ(getStartParams({QStringLiteral("sessionId=a\r\nX-Evil: 1")}).paramSessionId,
              QString());
    EXPECT_EQ(getStartParams({QStringLiteral("formId=a\tb")}).paramFormId, QString());
    // An oversized id inside competitionId clears the server URL as well as the id.
    const StartParams p = getStartParams({QStringLiteral("competitionId=http:h:1:") + longId});
    EXPECT_EQ(p.paramServerURL, QString());
    EXPECT_EQ(p.paramCompetitionId, QString());
    // Non-ASCII letters are not control characters and are taken as they are.
    EXPECT_EQ(getStartParams({QStringLiteral("contextId=Müller")}).paramContextId,
              QStringLiteral("Müller"));
}

}  // namespace
}  // namespace plj::client
