// The rules of the global parameter window's table and the checks a template file passes
// before anything is made from it.
#include <gtest/gtest.h>

#include <QLocale>

#include "client/parameters/GlobalParameterTable.h"
#include "client/parameters/TemplateCommands.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TTemplateFile.h"
#include "protocol/WsNamespaces.h"

namespace plj::client::parameters {
namespace {

using templates::ETemplateError;
using templates::TTemplateFile;

// Three stored rows in this order: AnteilEhren at index 0, Faktor at 1 and the read-only Cup
// Anzahl at 2. The table tests address rows by these indexes.
ws::getGlobalParametersResponse stored() {
    ws::getGlobalParametersResponse list;
    const auto add = [&](const char* key, double value, bool readOnly) {
        ws::GlobalParametersType p;
        p.Key = QString::fromUtf8(key);
        p.Value = value;
        p.IsReadOnly = readOnly;
        list.push_back(p);
    };
    add("AnteilEhren", 20, false);
    add("Faktor", 1.5, false);
    add("Cup Anzahl", 4, true);
    return list;
}

class ParameterTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A German default locale makes the comma the decimal separator, which texts such as "1,5"
        // and "2,25" below depend on.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        table.load(stored());
    }
    GlobalParameterTable table;
};

TEST_F(ParameterTable, NewNamesAreRefusedWhenTakenOrUnusable) {
    // Each name is paired with the reply expected from add, where empty means accepted. Spaces
    // around a taken name still collide, while "12", "1,5" and "#Versuche" are refused. A name
    // with an inner space is allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"Faktor", "Parameter existiert bereits"},      {" Faktor ", "Parameter existiert bereits"},
        {"12", "Ungültiger Name für Parameter"},        {"1,5", "Ungültiger Name für Parameter"},
        {"#Versuche", "Ungültiger Name für Parameter"}, {"Sprint Stichentscheid", ""},
    };
    for (const auto& [name, message] : cases)
        EXPECT_EQ(table.add(QString::fromUtf8(name)), QString::fromUtf8(message)) << name;
    // Only the last name was accepted, so one row joins the three loaded ones and is marked as not
    // yet stored.
    ASSERT_EQ(table.rows().size(), 4u);
    EXPECT_FALSE(table.rows().back().stored);
}

TEST_F(ParameterTable, OnlyChangedRowsAreSentAndEachMustBeANumber) {
    // Loaded values read back unchanged: nothing to send.
    EXPECT_EQ(table.rows()[1].value, QStringLiteral("1,5"));
    EXPECT_FALSE(table.hasChanges());
    EXPECT_TRUE(table.changes().changed.empty());

    // Changing Faktor to "2,25" makes it the only entry of changes, with the text parsed to 2.25.
    table.setValue(1, QStringLiteral("2,25"));
    table.setValue(2, QStringLiteral("9"));  // read-only: ignored
    GlobalParameterTable::Changes c = table.changes();
    ASSERT_EQ(c.changed.size(), 1u);
    EXPECT_EQ(c.changed[0].Key, QStringLiteral("Faktor"));
    EXPECT_DOUBLE_EQ(c.changed[0].Value, 2.25);

    // A value typed with a point means the same; the same number again is no change.
    table.setValue(1, QStringLiteral("1.5"));
    EXPECT_FALSE(table.hasChanges());

    // One invalid value empties the whole change list and puts that row's name into the error, so
    // nothing is sent in part.
    table.setValue(0, QStringLiteral("abc"));
    c = table.changes();
    EXPECT_TRUE(c.changed.empty());
    EXPECT_EQ(c.error, QStringLiteral("Ungültiger Wert für Parameter \"AnteilEhren\"."));

    // A new row without a value cannot be saved either.
    table.setValue(0, QStringLiteral("20"));
    // add returns an empty text on success. The new row is index 3 and has no value yet.
    ASSERT_EQ(table.add(QStringLiteral("Neu")), QString());
    EXPECT_EQ(table.changes().error, QStringLiteral("Ungültiger Wert für Parameter \"Neu\"."));
    // Any number, 0 included, makes the new row valid, and as an unstored row it is sent.
    table.setValue(3, QStringLiteral("0"));
    c = table.changes();
    ASSERT_EQ(c.changed.size(), 1u);
    EXPECT_EQ(c.changed[0].Key, QStringLiteral("Neu"));
    // After the unstored row is removed, the table matches what was loaded, because AnteilEhren
    // was already set back to its stored 20.
    table.remove(3);
    EXPECT_FALSE(table.hasChanges());
}

TEST(ParameterValues, NonFiniteAndEmptyTextsAreNoNumbers) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // parse refuses empty and blank text, infinity, NaN, "1e999", which overflows a double, and
    // text with two commas.
    for (const char* text : {"", " ", "inf", "nan", "1e999", "1,2,3"})
        EXPECT_FALSE(GlobalParameterTable::parse(QString::fromUtf8(text))) << text;
    // Surrounding spaces are trimmed and the comma is read as the decimal separator.
    EXPECT_EQ(GlobalParameterTable::parse(QStringLiteral(" -0,5 ")), -0.5);
}

// Returns the message of the ETemplateError that reading throws, or an empty string when the file
// is accepted.
QString disciplineError(const QString& xml) {
    try {
        TTemplateFile::readDisciplineTemplate(xml.toUtf8());
    } catch (const ETemplateError& e) {
        return e.message();
    }
    return {};
}

TEST(TemplateFiles, FilesThatCannotBeAppliedWhollyAreRefused) {
    const QString ns = QString::fromLatin1(ws::kServiceNs);
    const QString body = QStringLiteral(
        "<p:DisciplinInfo><p:Name>Lauf</p:Name></p:DisciplinInfo><p:ResultType>Time</p:ResultType>"
        "<p:ResultFormat>rf_Default</p:ResultFormat><p:GlobalParameters/>");
    // Builds a template document with the service namespace bound to p. It takes optional root
    // attributes and optional extra elements after the minimal body.
    const auto file = [&](const QString& rootAttributes, const QString& extra) {
        return QStringLiteral("<p:DisciplinTemplate xmlns:p=\"%1\"%2>%3%4</p:DisciplinTemplate>")
            .arg(ns, rootAttributes, body, extra);
    };
    const QString prefix = QStringLiteral("Ungültiges Format der Disziplinvorlage: ");
    struct Case {
        const char* what;
        QString xml;
        QString message;  // empty: accepted
        // When set, only the start of the message is compared, because this test does not fix the
        // rest of it.
        bool messageStartsOnly = false;
    };
    // A file without formatVersion and one with format 1 are accepted. A higher or unreadable
    // version, an unknown element, non-XML text and a DOCTYPE are each refused with the prefix.
    const Case cases[] = {
        {"plain", file(QString(), QString()), QString()},
        {"first format", file(QStringLiteral(" formatVersion=\"1\""), QString()), QString()},
        {"newer format", file(QStringLiteral(" formatVersion=\"2\""), QString()),
         prefix + QStringLiteral("Die Vorlage stammt von einer neueren Programmversion (Format 2, "
                                 "unterstützt wird Format 1).")},
        {"broken format", file(QStringLiteral(" formatVersion=\"x\""), QString()),
         prefix + QStringLiteral("Ungültige Formatversion \"x\".")},
        {"unknown element", file(QString(), QStringLiteral("<p:Scoring>neu</p:Scoring>")),
         prefix + QStringLiteral("Unbekanntes Element \"Scoring\" in \"DisciplinTemplate\"")},
        {"not XML", QStringLiteral("Disziplin: Lauf"), prefix + QStringLiteral("Ungültiges XML"),
         true},
        {"entity",
         QStringLiteral("<!DOCTYPE d [<!ENTITY e \"x\">]><p:DisciplinTemplate "
                        "xmlns:p=\"%1\">&e;</p:DisciplinTemplate>")
             .arg(ns),
         prefix + QStringLiteral("Ungültiges XML: Dokumenttyp-Deklarationen sind nicht erlaubt")},
    };
    for (const Case& c : cases) {
        const QString error = disciplineError(c.xml);
        if (c.messageStartsOnly)
            EXPECT_TRUE(error.startsWith(c.message)) << c.what << ": " << error.toStdString();
        else
            EXPECT_EQ(error, c.message) << c.what;
    }

    // What is written carries the format and reads back equal.
    const templates::TDisciplineTemplate t = TTemplateFile::readDisciplineTemplate(
        file(QString(), QStringLiteral("<p:HeightList>1,00;1,05</p:HeightList>")).toUtf8());
    // The input had no formatVersion attribute, yet the written XML carries format 1. Reading it
    // again gives a template equal to the first, height list included.
    const QByteArray written = TTemplateFile::toXml(t);
    EXPECT_TRUE(written.contains("formatVersion=\"1\""));
    EXPECT_EQ(TTemplateFile::readDisciplineTemplate(written), t);
}

TEST(TemplateMessages, ImportFailuresNameTheFile) {
    const QString file = QStringLiteral("/tmp/vorlagen/Mehrkampf.prt");
    // The exact match shows that the server's message follows the sentence naming the path, and
    // that neither code 0 nor the final argument appears in the text.
    EXPECT_EQ(
        TemplateCommands::importFailure(
            TemplateCommands::Kind::ImportResults, file,
            QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"M\" gefunden."), 0,
            {}, QStringLiteral("egal")),
        QStringLiteral("Die Gesamtwertungsvorlage \"/tmp/vorlagen/Mehrkampf.prt\" wurde "
                       "nicht importiert:\nKeine passenden Disziplinen für die "
                       "Gesamtwertung \"M\" gefunden."));
    // The server's 143 names the aggregator instead.
    EXPECT_TRUE(
        TemplateCommands::importFailure(TemplateCommands::Kind::ImportDiscipline, file, QString(),
                                        143, {QStringLiteral("Platzierung")}, QStringLiteral("x"))
            .startsWith(QStringLiteral("Die Disziplinvorlage kann nicht importiert "
                                       "werden, da der Ergebnis-Aggregator \"Platzierung\"")));
    // unreadable also puts the file path into its text.
    EXPECT_TRUE(TemplateCommands::unreadable(file, QStringLiteral("kaputt")).contains(file));
}

}  // namespace
}  // namespace plj::client::parameters
