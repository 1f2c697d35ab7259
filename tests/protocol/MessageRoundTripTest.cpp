// Every message type goes through the generic codec: written into an envelope, sent as bytes,
// parsed and read back, it must compare equal to what was written, in both write modes.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ProtocolTestSupport.h"
#include "protocol/TypeInfo.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {
namespace {

using test::reparse;

const char* modeName(WriteMode mode) {
    return mode == WriteMode::OmitEmpty ? "OmitEmpty" : "Explicit";
}

// Writes the object as the body element of an envelope in the given mode and returns the bytes.
QByteArray writeObject(const TypeInfo& type, const void* object, WriteMode mode) {
    SoapEnvelope env = SoapEnvelope::create();
    xmlNodePtr e = env.addBodyElement(type.xmlName(), kServiceNs);
    type.writeMembers(e, object, mode);
    return env.toBytes();
}

TEST(MessageTypes, RegistryHoldsEveryTypeOnceUnderItsXmlName) {
    const auto& types = TypeInfo::all();
    EXPECT_GT(types.size(), 120u);

    // The XML type name is the C++ name except for these two.
    const std::map<std::string, std::string> renamed = {
        {"EPlExceptionDetail", "PljRuntimeException"},
        {"PlaceOfDisciplineType", "PlacesOfDisciplineType"},
    };
    std::set<std::string> xmlNames;
    for (const TypeInfo* t : types) {
        SCOPED_TRACE(t->cppName());
        EXPECT_TRUE(xmlNames.insert(t->xmlName()).second)
            << "XML type name used twice: " << t->xmlName();
        const auto r = renamed.find(t->cppName());
        EXPECT_EQ(std::string(t->xmlName()),
                  r != renamed.end() ? r->second : std::string(t->cppName()));
        EXPECT_EQ(TypeInfo::find(t->xmlName()), t);

        // A member is found by its element name, so two members of one type (base members
        // included) must never share one.
        std::set<std::string> elements;
        for (const char* name : t->elementNames()) {
            EXPECT_TRUE(elements.insert(name).second) << "element used twice: " << name;
        }
    }
    EXPECT_EQ(TypeInfo::find("NoSuchType"), nullptr);
}

TEST(MessageTypes, EveryTypeSurvivesWriteAndReadInBothModes) {
    enum class Content { Example, Initial };
    for (const TypeInfo* type : TypeInfo::all()) {
        for (const WriteMode mode : {WriteMode::OmitEmpty, WriteMode::Explicit}) {
            for (const Content content : {Content::Example, Content::Initial}) {
                SCOPED_TRACE(testing::Message()
                             << type->cppName() << ", " << modeName(mode) << ", "
                             << (content == Content::Example ? "example" : "initial"));
                const std::shared_ptr<void> original = type->create();
                if (content == Content::Example) {
                    int counter = 0;
                    type->fillExample(original.get(), counter, 0);
                    // Otherwise the comparison below would prove nothing.
                    ASSERT_FALSE(type->equals(original.get(), type->create().get()))
                        << "the example leaves every member initial";
                }

                const QByteArray bytes = writeObject(*type, original.get(), mode);
                const SoapEnvelope received = SoapEnvelope::parse(bytes);
                ASSERT_NE(received.content(), nullptr);
                const std::shared_ptr<void> read = type->create();
                // Strictly, as the server reads requests: it must know all that is written.
                type->readMembers(received.content(), read.get(), ReadMode::Strict);

                EXPECT_TRUE(type->equals(original.get(), read.get())) << bytes.toStdString();
                // Writing what was read gives the same text again.
                EXPECT_EQ(writeObject(*type, read.get(), mode), bytes);
            }
        }
    }
}

// The example values include text that needs escaping; make sure the texts on the wire are
// escaped rather than taken as markup, and that other characters survive too.
TEST(MessageTypes, TextKeepsEveryCharacterThatXmlCanCarry) {
    const QString texts[] = {
        u"Wert <&> \"€\" 'ä'"_qs,
        u"Zeile 1\r\nZeile 2\rZeile 3\n"_qs,
        u"  führende und folgende Leerzeichen \t "_qs,
        u"]]> <![CDATA[ x ]]>"_qs,
        u"Emoji \U0001F3C3 und 日本"_qs,
    };
    for (const WriteMode mode : {WriteMode::OmitEmpty, WriteMode::Explicit}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            ClubInfoDataType club;
            club.Name = text;
            club.BillingAddress = text;
            const SoapEnvelope env = test::writeProbe("Club", club, mode);
            ClubInfoDataType back;
            codec::read(test::child(env.content(), "Club"), back);
            EXPECT_EQ(back, club);
        }
    }
}

// Control characters cannot be carried by XML 1.0 at all. They are dropped on writing, so that
// one such character in a stored name cannot make every later answer that contains it unreadable.
TEST(MessageTypes, CharactersXmlCannotCarryAreDroppedNotSentBroken) {
    AthleteNameType name;
    name.givenName = u"Ma\u0001x\u000B\u001F"_qs;
    name.surName = u"Muster\uFFFEmann\uFFFF\tA"_qs;
    const SoapEnvelope env = test::writeProbe("Name", name, WriteMode::OmitEmpty);
    AthleteNameType back;
    codec::read(test::child(env.content(), "Name"), back);
    EXPECT_EQ(back.givenName, u"Max"_qs);
    EXPECT_EQ(back.surName, u"Mustermann\tA"_qs);
}

}  // namespace
}  // namespace plj::ws
