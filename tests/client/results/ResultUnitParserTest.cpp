#include "client/results/ResultUnitParser.h"

#include <gtest/gtest.h>

#include "GermanLocale.h"
#include "client/results/EInvalidResultUnitPattern.h"

namespace plj::client {
namespace {

class ResultUnitPattern : public GermanLocale {};

struct Rendered {
    const char* pattern;
    double value;
    const char* expected;
};

TEST_F(ResultUnitPattern, RendersValues) {
    const Rendered cases[] = {
        // Literal text and the escapes.
        {"Punkte", 3, "Punkte"},
        {"$$5", 0, "$5"},
        {"a$)b$|c", 0, "a)b|c"},
        {"$(.0) $P", 12.4, "12 Pkt"},
        // Minutes and seconds from seconds.
        {"$(/60|.0):$(%60|.2|.-2) min", 83.5, "1:23,50 min"},
        {"$(/60|.0):$(%60|.2|.-2) min", 65, "1:05,00 min"},
        {"$(/60)", 125, "2,00"},
        {"$(/60)", -125, "-2,00"},  // truncated toward zero
        {"$(%60)", 125.5, "5,50"},
        // Decimals and integer width.
        {"$(.0|.-3)", 7, "007"},
        {"$(.1|.-2)", 7.26, "07,3"},
        {"$(.0|.-2)", 123, "123"},
        {"$(*100|.0)cm", 1.234, "123cm"},
        {"$(a|.1)", -3.26, "3,3"},
        {"$(a5|.0)", -3, "3"},  // the rest of an "a" item is ignored
        {"$(||.0)", 4, "4"},    // empty items are skipped
        // The server writes "." for the decimal point; the user's separator reads too.
        {"$(*1.5|.1)", 2, "3,0"},
        {"$(*1,5|.1)", 2, "3,0"},
        {"$(.1.6)", 1, "1,00"},
        // Conditions compare literally and output literally.
        {"$?(a|a|ja|nein)", 0, "ja"},
        {"$?(a|A|ja|nein)", 0, "nein"},
        {"$?(x|x|a$|b)", 0, "a$"},
        // "$(" inside a bracket nests; its ")" does not end the outer bracket.
        {"$?(a|b|$(x)|nein)!", 0, "nein!"},
        {"$?(a|a|$(x)|nein)!", 0, "$(x)!"},
    };
    for (const Rendered& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(ResultUnitParser::parseResultValue(QString::fromUtf8(c.pattern), c.value),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ResultUnitPattern, PadsAfterTheMinusSign) {
    EXPECT_EQ(ResultUnitParser::parseResultValue("$(.0|.-3)", -7), "-007");
    EXPECT_EQ(ResultUnitParser::parseResultValue("$(.1|.-2)", -7.26), "-07,3");
}

TEST_F(ResultUnitPattern, LimitsDecimalsAndWidthFromTheServer) {
    EXPECT_EQ(ResultUnitParser::parseResultValue("$(.99)", 1), "1,000000000000000");
    EXPECT_EQ(ResultUnitParser::parseResultValue("$(.-1000|.0)", 7),
              QString(29, QLatin1Char('0')) + "7");
    EXPECT_EQ(ResultUnitParser::parseResultValue("$(.1e300)", 1), "1,000000000000000");
}

struct Refused {
    const char* pattern;
    const char* message;
};

TEST_F(ResultUnitPattern, RefusesMalformedPatterns) {
    const Refused cases[] = {
        {"12$", "\"$\" muss ein Operator folgen"},                                // M1
        {"$?x", "Operator \"$?\" muss von einer Klammer \"(\" gefolgt sein"},     // M2
        {"$?", "Operator \"$?\" muss von einer Klammer \"(\" gefolgt sein"},      // M2
        {"$x", "Operator \"$x\" ist nicht bekannt"},                              // M3
        {"$(.0$", "\"$\" oder \"?\" muss ein Operator/eine Klammer folgen"},      // M4
        {"$?(a|b|c?", "\"$\" oder \"?\" muss ein Operator/eine Klammer folgen"},  // M4
        {"$(.0", "Schließende Klammer \")\" nicht gefunden"},                     // M5
        {"$($(.0)", "Schließende Klammer \")\" nicht gefunden"},                  // M5
        {"$(*abc)", "Ungültiger Parameter für Operator"},                         // M6
        {"$(.)", "Ungültiger Parameter für Operator"},                            // M6
        {"$(/0)", "Ungültiger Parameter für Operator"},      // no "inf" from a zero divisor
        {"$(%0,0)", "Ungültiger Parameter für Operator"},    // no "nan" either
        {"$(q1)", "Operator \"q\" wird nicht unterstützt"},  // M7
        {"$?(a|a|ja)", "Bedingungsoperator \"?\" benötigt 4 parameter"},  // M8
        {"$?(a|a|ja|nein|vielleicht)", "Bedingungsoperator \"?\" benötigt 4 parameter"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.pattern);
        try {
            const QString out = ResultUnitParser::parseResultValue(QString::fromUtf8(c.pattern), 1);
            ADD_FAILURE() << "rendered " << out.toStdString();
        } catch (const EInvalidResultUnitPattern& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

}  // namespace
}  // namespace plj::client
