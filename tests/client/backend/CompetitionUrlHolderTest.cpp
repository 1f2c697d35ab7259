#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "QtPrinters.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/PortType.h"

using namespace plj::client;

namespace {

struct FullUrlCase {
    const char* stored;
    TPLJWebServices service;
    const char* expected;
    const char* storedAfter;
};

void PrintTo(const FullUrlCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

// Test names from the stored address: letters and digits kept, everything else "_".
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.stored; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

class FullUrlTest : public testing::TestWithParam<FullUrlCase> {};

TEST_P(FullUrlTest, derivesEndpointAndNormalisesStoredAddress) {
    const FullUrlCase& c = GetParam();
    TCompetitionUrlHolder& holder = TCompetitionUrlHolder::instance();
    holder.setServerUrl(QString::fromUtf8(c.stored));
    EXPECT_EQ(holder.getFullUrl(c.service), QString::fromUtf8(c.expected));
    EXPECT_EQ(holder.getServerUrl(), QString::fromUtf8(c.storedAfter));
    // With scheme and port in place, normalising what was stored changes nothing any more.
    // (A stored "abc:8080" is long enough to be given a scheme the next time.)
    if (QString::fromUtf8(c.storedAfter).contains(QLatin1String("://"))) {
        EXPECT_EQ(holder.getFullUrl(c.service), QString::fromUtf8(c.expected));
        EXPECT_EQ(holder.getServerUrl(), QString::fromUtf8(c.storedAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FullUrlTest,
    testing::Values(
        FullUrlCase{"localhost", DRS,
                    "http://localhost:8080/PelloraRorare/services/DataRetrievalService/",
                    "http://localhost:8080"},
        FullUrlCase{"192.168.0.7:9090", PIS,
                    "http://192.168.0.7:9090/PelloraRorare/services/ProgrammInfoWebService/",
                    "http://192.168.0.7:9090"},
        FullUrlCase{"https://srv", WEB_UI, "https://srv:8080/PLJWebClient/static/",
                    "https://srv:8080"},
        // Four characters or fewer get no scheme; five do.
        FullUrlCase{"abc", CMS, "abc:8080/PelloraRorare/services/CompetitionManagementService/",
                    "abc:8080"},
        FullUrlCase{"abcd", DAS, "abcd:8080/PelloraRorare/services/DataAquisitionService/",
                    "abcd:8080"},
        FullUrlCase{"abcde", DSS, "http://abcde:8080/PelloraRorare/services/DisciplinSetupService/",
                    "http://abcde:8080"},
        FullUrlCase{"", UIS, ":8080/PelloraRorare/services/UiStoreService/", ":8080"},
        // A scheme in any letter case is kept as written, and so is a port.
        FullUrlCase{"HTTP://Srv:81", TOS, "HTTP://Srv:81/PelloraRorare/services/ToolingService/",
                    "HTTP://Srv:81"},
        FullUrlCase{"hTTpS://srv", CRS,
                    "hTTpS://srv:8080/PelloraRorare/services/CupRetrievalService/",
                    "hTTpS://srv:8080"},
        FullUrlCase{"http://localhost:8080", CSS,
                    "http://localhost:8080/PelloraRorare/services/CupSetupService/",
                    "http://localhost:8080"},
        // A path or closing "/" after host and port is dropped, not doubled into the address.
        FullUrlCase{"http://srv:81/", UIR,
                    "http://srv:81/PelloraRorare/services/UiRetrievalService/", "http://srv:81"},
        FullUrlCase{"srv.example/alt/pfad", WEB_UI, "http://srv.example:8080/PLJWebClient/static/",
                    "http://srv.example:8080"}),
    caseName<FullUrlCase>);

// The server routes on the service names of the protocol; every endpoint must end in one.
TEST(FullUrl, everyServiceEndsInTheServiceNameTheServerKnows) {
    const std::pair<TPLJWebServices, plj::ws::PortType> services[] = {
        {CMS, plj::ws::PortType::CompetitionManagement},
        {DRS, plj::ws::PortType::DataRetrieval},
        {DAS, plj::ws::PortType::DataAquisition},
        {DSS, plj::ws::PortType::DisciplinSetup},
        {UIS, plj::ws::PortType::UiStore},
        {UIR, plj::ws::PortType::UiRetrieval},
        {CRS, plj::ws::PortType::CupRetrieval},
        {CSS, plj::ws::PortType::CupSetup},
        {PIS, plj::ws::PortType::ProgrammInfo},
        {TOS, plj::ws::PortType::Tooling},
    };
    TCompetitionUrlHolder& holder = TCompetitionUrlHolder::instance();
    for (const auto& [service, port] : services) {
        holder.setServerUrl(QStringLiteral("127.0.0.1:8081"));
        const QString expected = QStringLiteral("http://127.0.0.1:8081/PelloraRorare/services/") +
                                 QLatin1String(plj::ws::portTypeInfo(port).serviceName) + u'/';
        EXPECT_EQ(holder.getFullUrl(service), expected);
    }
}

struct HostPortCase {
    const char* stored;
    const char* host;
    int port;
};

void PrintTo(const HostPortCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class HostPortTest : public testing::TestWithParam<HostPortCase> {};

TEST_P(HostPortTest, readsTheBrowserPagesAddress) {
    const HostPortCase& c = GetParam();
    TCompetitionUrlHolder& holder = TCompetitionUrlHolder::instance();
    holder.setServerUrl(QString::fromUtf8(c.stored));
    EXPECT_EQ(holder.getPort(), c.port);
    holder.setServerUrl(QString::fromUtf8(c.stored));
    EXPECT_EQ(holder.getHost(), QString::fromUtf8(c.host));
}

INSTANTIATE_TEST_SUITE_P(Addresses, HostPortTest,
                         testing::Values(HostPortCase{"localhost", "localhost", 8080},
                                         HostPortCase{"192.168.0.7:9090", "192.168.0.7", 9090},
                                         HostPortCase{"https://srv", "srv", 8080},
                                         HostPortCase{"http://srv:81", "srv", 81},
                                         // A port that is not a number.
                                         HostPortCase{"http://srv:abc", "", 0},
                                         // Too short for a scheme: "abc:" reads as one.
                                         HostPortCase{"abc", "", 0}),
                         caseName<HostPortCase>);

}  // namespace
