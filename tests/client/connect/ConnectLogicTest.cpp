// The logic under the windows: version verdicts, the server list, metadata keys and values,
// the fee's rounding, addresses and discovery answers.
#include "client/connect/MetaDataEntry.h"
#include "client/connect/ReachabilityTest.h"
#include "client/connect/ServerDiscovery.h"
#include "client/connect/ServerList.h"
#include "client/connect/ServerVersion.h"
#include "client/connect/TCompetitionForm.h"

#include <gtest/gtest.h>

#include <QHostAddress>

namespace plj::client {
namespace {

using plj::ws::CompatibilityInformation;
using plj::ws::GenericPljVersion;

TEST(ServerVersionTest, OnlyServersNewerThanTheNewestKnownAreAskedAboutTheClient) {
    struct Case {
        GenericPljVersion server;
        bool asks;
        bool compatible;
    };
    // Up to 2.2.13, which compareVersions below treats as equal to MAX_KNOWN_SERVER_VERSION, the
    // client decides alone: 2.2.10 and 1.9.99 are refused, 2.2.11 to 2.2.13 accepted; from 2.2.14
    // on the server is asked exactly once, here answering FULL.
    for (const Case& c : {Case{{2, 2, 10}, false, false}, Case{{1, 9, 99}, false, false},
                          Case{{2, 2, 11}, false, true}, Case{{2, 2, 12}, false, true},
                          Case{{2, 2, 13}, false, true}, Case{{2, 2, 14}, true, true},
                          Case{{2, 3, 0}, true, true}, Case{{3, 0, 0}, true, true}}) {
        int asked = 0;
        // The callback counts its calls and stands in for the question to the server.
        const CompatibilityVerdict verdict = judgeServerVersion(c.server, [&] {
            ++asked;
            return CompatibilityInformation::FULL;
        });
        EXPECT_EQ(asked, c.asks ? 1 : 0)
            << c.server.majorVersion << '.' << c.server.minorVersion << '.' << c.server.buildNumber;
        EXPECT_EQ(verdict.compatible, c.compatible);
    }
    // What the server answers decides for a newer one; a failure to answer passes on.
    EXPECT_FALSE(judgeServerVersion({2, 2, 14}, [] {
                     return CompatibilityInformation::NO_COMPATIBILITY;
                 }).compatible);
    // UNKNOWN is taken as compatible; only NO_COMPATIBILITY refuses.
    EXPECT_TRUE(judgeServerVersion({2, 2, 14}, [] {
                    return CompatibilityInformation::UNKNOWN;
                }).compatible);
    // An exception from the callback passes out of judgeServerVersion unchanged.
    EXPECT_THROW(
        judgeServerVersion({2, 2, 14},
                           []() -> CompatibilityInformation { throw std::runtime_error("down"); }),
        std::runtime_error);
}

TEST(ServerVersionTest, ClientVersionComesFromTheFileVersion) {
    const GenericPljVersion own = clientVersion();
    // The expected 3.7.1 must match the program's own file version.
    EXPECT_EQ(own.majorVersion, 3);
    EXPECT_EQ(own.minorVersion, 7);
    EXPECT_EQ(own.buildNumber, 1);
    // Empty text, too few parts and non-numeric parts all give major version -1, the mark of a
    // failed parse.
    for (const char* broken : {"", "3.7", "a.b.c.d"}) {
        EXPECT_EQ(parseFileVersion(QLatin1String(broken)).majorVersion, -1) << broken;
    }
    // Compared part by part from major down: 2.2.13 is below 2.3.0 whatever its build number.
    EXPECT_LT(compareVersions({2, 2, 13}, {2, 3, 0}), 0);
    EXPECT_GT(compareVersions({3, 0, 0}, {2, 9, 9}), 0);
    EXPECT_EQ(compareVersions({2, 2, 13}, MAX_KNOWN_SERVER_VERSION), 0);
}

TEST(ServerListTest, EntriesHaveHeadingsOnlyForGroupsThatAreNotEmpty) {
    // With no found and no saved servers only the local entry remains, with no headings.
    EXPECT_EQ(ServerList::comboEntries({}, {}), QStringList{ServerList::kLocalEntry});
    // Order: local entry, found heading and its addresses, saved heading and its addresses.
    EXPECT_EQ(
        ServerList::comboEntries({QStringLiteral("http://a:1")}, {QStringLiteral("http://b:2")}),
        (QStringList{ServerList::kLocalEntry, ServerList::kFoundHeading,
                     QStringLiteral("http://a:1"), ServerList::kSavedHeading,
                     QStringLiteral("http://b:2")}));
    EXPECT_TRUE(ServerList::isHeading(ServerList::kSavedHeading));
    // Addresses as the services are called on them (and as the reachability test tries them).
    for (const auto& [given, expected] :
         {std::pair{"localhost", "http://localhost:8080"},
          std::pair{"http://server", "http://server:8080"},
          std::pair{"10.0.0.5:9000", "http://10.0.0.5:9000"},
          std::pair{"https://host:8443/PelloraRorare/", "https://host:8443"}}) {
        EXPECT_EQ(ServerList::normalised(QLatin1String(given)), QLatin1String(expected)) << given;
    }
    EXPECT_FALSE(ServerList::isHeading(ServerList::kLocalEntry));
}

TEST(MetaDataEntryTest, KeysAreReadBackByTheRuleTheyAreWrittenBy) {
    struct Case {
        QString key;
        QString id;
        QString label;
        bool required;
        bool readOnly;
    };
    // A '*' after the id or label means required, a '!' means read-only, a space neither; the
    // label loses its trailing flags and colon but keeps inner spaces and underscores.
    const QList<Case> cases{
        {QStringLiteral("MetaData_sportartId*_Sportart*:"), QStringLiteral("sportartId"),
         QStringLiteral("Sportart"), true, false},
        {QStringLiteral("MetaData_ort _Ort am See :"), QStringLiteral("ort"),
         QStringLiteral("Ort am See"), false, false},
        {QStringLiteral("MetaData_halle*!_Halle_Nr*:"), QStringLiteral("halle"),
         QStringLiteral("Halle_Nr"), true, true},
        {QStringLiteral("MetaData_x !_Y :"), QStringLiteral("x"), QStringLiteral("Y"), false, true},
        // A key without the flags: an optional field labelled with its name.
        {QStringLiteral("MetaData_CompetitionLocation"), QStringLiteral("CompetitionLocation"),
         QStringLiteral("CompetitionLocation"), false, false},
    };
    for (const Case& c : cases) {
        const std::optional<MetaDataEntry> entry =
            MetaDataEntry::fromUiInfo(c.key, QStringLiteral("STRING_a"));
        ASSERT_TRUE(entry.has_value()) << c.key.toStdString();
        EXPECT_EQ(entry->id, c.id) << c.key.toStdString();
        EXPECT_EQ(entry->label, c.label) << c.key.toStdString();
        EXPECT_EQ(entry->required, c.required) << c.key.toStdString();
        EXPECT_EQ(entry->readOnly, c.readOnly) << c.key.toStdString();
        // Only keys in the full form are rebuilt identically by key(); the short form has no
        // trailing colon and is not compared.
        if (c.key.endsWith(u':')) {
            EXPECT_EQ(entry->key(), c.key);
        }
    }
    // A key without the MetaData prefix gives no entry.
    EXPECT_FALSE(MetaDataEntry::fromUiInfo(QStringLiteral("Disciplin_ResultType"), QString()));
}

TEST(MetaDataEntryTest, ValuesCarryTheirKindAndAreCheckedByIt) {
    using Kind = MetaDataEntry::Kind;
    struct Case {
        QString stored;
        Kind kind;
        QString text;
    };
    // The prefix before the first underscore names the kind and the rest is the text; a date with
    // a fractional day shows the same day, and a value without a known prefix is plain text kept
    // whole.
    for (const Case& c :
         {Case{QStringLiteral("DATE_46185"), Kind::Date, QStringLiteral("2026-06-12")},
          Case{QStringLiteral("DATE_46185.75"), Kind::Date, QStringLiteral("2026-06-12")},
          Case{QStringLiteral("STRING_Halle 2"), Kind::Text, QStringLiteral("Halle 2")},
          Case{QStringLiteral("NNINT_7"), Kind::WholeNumber, QStringLiteral("7")},
          Case{QStringLiteral("FLOAT_1,5"), Kind::Decimal, QStringLiteral("1,5")},
          Case{QStringLiteral("BOOL_true"), Kind::YesNo, QStringLiteral("true")},
          Case{QStringLiteral("BOOL_false"), Kind::YesNo, QStringLiteral("false")},
          Case{QStringLiteral("ohne Vorsatz"), Kind::Text, QStringLiteral("ohne Vorsatz")}}) {
        EXPECT_EQ(MetaDataEntry::kindOfValue(c.stored), c.kind) << c.stored.toStdString();
        EXPECT_EQ(MetaDataEntry::textOfValue(c.stored), c.text) << c.stored.toStdString();
    }

    // Whole number: empty passes while optional, zero passes, negative and non-numeric text fail;
    // once required, whitespace alone fails.
    MetaDataEntry number{QStringLiteral("n"), QStringLiteral("N"), false, false, Kind::WholeNumber};
    EXPECT_TRUE(number.isValid(QString()));
    EXPECT_TRUE(number.isValid(QStringLiteral("0")));
    EXPECT_FALSE(number.isValid(QStringLiteral("-3")));
    EXPECT_FALSE(number.isValid(QStringLiteral("x")));
    number.required = true;
    EXPECT_FALSE(number.isValid(QStringLiteral(" ")));
    // Decimal accepts the comma as separator; trailing letters fail.
    MetaDataEntry decimal{QStringLiteral("d"), QStringLiteral("D"), false, false, Kind::Decimal};
    EXPECT_TRUE(decimal.isValid(QStringLiteral("1,5")));
    EXPECT_FALSE(decimal.isValid(QStringLiteral("1,5x")));
    MetaDataEntry yesNo{QStringLiteral("b"), QStringLiteral("B"), true, false, Kind::YesNo};
    // A required yes/no accepts empty, unlike the required number above.
    EXPECT_TRUE(yesNo.isValid(QString()));

    const MetaDataEntry date{QStringLiteral("d"), QStringLiteral("D"), false, false, Kind::Date};
    // storedValue reverses textOfValue: the date text maps back to the stored form read above, and
    // an empty text still gets its prefix.
    EXPECT_EQ(date.storedValue(QStringLiteral("2026-06-12")), QStringLiteral("DATE_46185"));
    const MetaDataEntry text{QStringLiteral("t"), QStringLiteral("T"), false, false, Kind::Text};
    EXPECT_EQ(text.storedValue(QString()), QStringLiteral("STRING_"));
    EXPECT_EQ(yesNo.storedValue(QStringLiteral("true")), QStringLiteral("BOOL_true"));
}

TEST(CompetitionFeeTest, FeesAreRoundedToCentsAsThirtyTwoBitValues) {
    // 12.345 as a 32-bit value lies just above the half; 0.125 is exact and goes to even.
    EXPECT_EQ(TCompetitionForm::roundPrice(12.345f), 12.35f);
    EXPECT_EQ(TCompetitionForm::roundPrice(0.125f), 0.12f);
    // 0.375 is exact in binary too, and its tie goes to the even cent 0.38.
    EXPECT_EQ(TCompetitionForm::roundPrice(0.375f), 0.38f);
    // 2.675f is stored slightly below 2.675, so it rounds down to 2.67.
    EXPECT_EQ(TCompetitionForm::roundPrice(2.675f), 2.67f);
    // A whole amount is unchanged.
    EXPECT_EQ(TCompetitionForm::roundPrice(7.0f), 7.0f);
}

TEST(ReachabilityTestTest, HostAndPortComeFromTheAddress) {
    struct Case {
        QString address;
        QString host;
        int port;
    };
    // Port 80 when none is given, with or without a scheme; a path after the host is ignored.
    for (const Case& c :
         {Case{QStringLiteral("http://localhost:8080"), QStringLiteral("localhost"), 8080},
          Case{QStringLiteral("http://server/PelloraRorare/"), QStringLiteral("server"), 80},
          Case{QStringLiteral("10.0.0.5:9000"), QStringLiteral("10.0.0.5"), 9000},
          Case{QStringLiteral("host"), QStringLiteral("host"), 80}}) {
        const ReachabilityTest::Endpoint endpoint = ReachabilityTest::endpointOf(c.address);
        EXPECT_EQ(endpoint.host, c.host) << c.address.toStdString();
        EXPECT_EQ(endpoint.port, c.port) << c.address.toStdString();
    }
}

TEST(ServerDiscoveryTest, AnswersNameSchemeSenderAndPort) {
    const QHostAddress sender(QStringLiteral("192.168.1.20"));
    // The hello carries the scheme and port separated by '#'; the host comes from the packet's
    // sender, not from the text.
    EXPECT_EQ(
        ServerDiscovery::serverAddressFromHello("PelloraRorare_Server_Hello:http#8080", sender),
        QStringLiteral("http://192.168.1.20:8080"));
    // An IPv4 sender seen through an IPv6 socket is written as IPv4.
    EXPECT_EQ(
        ServerDiscovery::serverAddressFromHello("PelloraRorare_Server_Hello:https#443#more",
                                                QHostAddress(QStringLiteral("::ffff:10.1.2.3"))),
        QStringLiteral("https://10.1.2.3:443"));
    // Without a port, or with the discovery question instead of a hello, there is no address.
    EXPECT_FALSE(
        ServerDiscovery::serverAddressFromHello("PelloraRorare_Server_Hello:http", sender));
    EXPECT_FALSE(ServerDiscovery::serverAddressFromHello("PelloraRorare_Server_Discovery", sender));

    EXPECT_EQ(ServerDiscovery::broadcastAddresses(ServerDiscovery::Mode::Loopback),
              QStringList{QStringLiteral("127.0.0.1")});
    EXPECT_TRUE(ServerDiscovery::broadcastAddresses(ServerDiscovery::Mode::Off).isEmpty());
    for (const QString& address :
         ServerDiscovery::broadcastAddresses(ServerDiscovery::Mode::AllInterfaces)) {
        EXPECT_FALSE(QHostAddress(address).isNull()) << address.toStdString();
    }
}

TEST(ServerDiscoveryTest, TheEnvironmentLimitsWhereQuestionsGo) {
    // The variable's value is saved and put back so later tests see the environment as before.
    const QByteArray before = qgetenv("PLJ_DISCOVERY");
    // 'off' and 'loopback' select their modes; an empty value means all interfaces.
    for (const auto& [value, mode] : {std::pair{"off", ServerDiscovery::Mode::Off},
                                      std::pair{"loopback", ServerDiscovery::Mode::Loopback},
                                      std::pair{"", ServerDiscovery::Mode::AllInterfaces}}) {
        qputenv("PLJ_DISCOVERY", value);
        EXPECT_EQ(ServerDiscovery::modeFromEnvironment(), mode) << value;
    }
    qputenv("PLJ_DISCOVERY", before);
    // Switched off, nothing is bound.
    ServerDiscovery off;
    off.setMode(ServerDiscovery::Mode::Off);
    // With discovery off, startListening reports success without binding anything.
    EXPECT_TRUE(off.startListening());
    EXPECT_FALSE(off.isListening());
}

}  // namespace
}  // namespace plj::client
