// The competition-type model: age classes, fees, entries and their references, constraints,
// special result mappings, metadata, presentations, template files and parameter names.

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "client/templates/expressions/TXMLNode.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/files/TTemplateFile.h"
#include "client/templates/files/TTemplateFolders.h"
#include "client/templates/model/CTT_AgeClasses.h"
#include "client/templates/model/CTT_SpecialResultMapping.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/templates/model/TParameterName.h"
#include "protocol/XmlDocument.h"

using namespace plj::client::templates;

namespace {

// Exercises the competition-type model built from XML by TCompetitionType::Create. It covers age
// classes with their member rules and start fees, and discipline and evaluation entries that are
// tied to template files by hash and filtered per age class through conditional switches and
// constraints. It also covers special result mapping keys, metadata items, presentation ordering,
// and the reading and writing of discipline and result template files with their German error
// messages. Most tests build XML with the type() helper and read sections through getAgeClasses,
// getMetaData or the per-class getters. errorOf turns a thrown ETemplateError into its message so
// failures compare as strings, with an empty string meaning nothing was thrown.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ETemplateError& e) {
        return e.message();
    }
    return {};
}

// Namespace of the template file roots. The reading tests use it both under a p: prefix and as a
// default namespace, and a root in any other namespace is refused.
const char* kNs = "http://www.pellora-zevave.example/Pellora/Zevave/";

// A discipline template with one aggregator; `name` distinguishes files.
QByteArray disciplineTemplate(const QString& name, bool team = false) {
    // Builds the smallest template that the reader and the wrapper accept: info with the given
    // name, a table type from the team flag and 3, a distance result, empty global parameters and
    // one output connection with ID 1. Because the wrappers hash these bytes, two different names
    // give two different hashes, and the discipline entries rely on that.
    TDisciplineTemplate t;
    t.DisciplinInfo.emplace();
    t.DisciplinInfo->Name = name;
    t.DisciplinInfo->ResultTableType = plj::ws::ResultTableType{team, 3, {}};
    t.ResultType = plj::ws::ResultValueType::Distance;
    t.GlobalParameters.emplace();
    t.OutputConnections.emplace();
    t.OutputConnections->ID = 1;
    return TTemplateFile::toXml(t);
}

// A competition type around the given sections, parsed.
std::unique_ptr<TCompetitionType> type(const QString& ageClasses, const QString& disciplines = {},
                                       const QString& evaluations = {},
                                       const QString& presentations = {}) {
    // All four sections are always written, even when empty, because a missing Disciplines element
    // is an error. The %1 to %4 placeholders take the raw inner XML of each section.
    const QString xml =
        QStringLiteral(
            "<CompetitionType><DisplayName>Test</DisplayName>"
            "<AgeClasses>%1</AgeClasses><Disciplines>%2</Disciplines>"
            "<ResultEvaluation>%3</ResultEvaluation><ResultPresentations>%4</ResultPresentations>"
            "</CompetitionType>")
            .arg(ageClasses, disciplines, evaluations, presentations);
    return TCompetitionType::Create(xml.toUtf8(), QStringLiteral("test.pct"));
}

// Both default fees must be present in every AgeClasses section, since a missing
// AthleteStartFeeDefault is an error. A fee of 0 leaves the displayed defaults empty.
const QString kFees = QStringLiteral(
    "<TeamStartFeeDefault>0</TeamStartFeeDefault><AthleteStartFeeDefault>0</"
    "AthleteStartFeeDefault>");

class Model : public ::testing::Test {
protected:
    // German is the default locale in every test, so the checks show which parsers follow the
    // locale and which do not. The metadata float "1,5" is accepted, while the fee "7,5" and the
    // parameter default "1,5" are refused, and the fee 7.5 prints with a dot.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

// One row of AgeClassMemberRules: the raw XML placed inside AgeClass after its name, then the
// expected parsed fields in declaration order.
struct AgeClassCase {
    const char* children;
    int minTeam, maxTeam, perGender, maleLess, femaleLess;
    const char* younger;
    const char* older;
};

TEST_F(Model, AgeClassMemberRules) {
    // Defaults when nothing is given are min 0, max -1, per gender 0, both less-than limits 0, and
    // ages "12" and "13". A max below the min (4 and 3) leaves max at -1, and a non-number or
    // negative value keeps the default. Gender maxima become exclusive limits: MaxMaleMembers 2
    // gives 3 and MaxFemaleMembers 0 gives 1. CheckMixGenders alone yields 1 per gender, adding
    // MinMembersPerGender 3 yields 3, and -2 without the switch stays 0.
    const AgeClassCase cases[] = {
        {"", 0, -1, 0, 0, 0, "12", "13"},
        {"<DefaultMinTeamMembers>4</DefaultMinTeamMembers><DefaultMaxTeamMembers>3</"
         "DefaultMaxTeamMembers>",
         4, -1, 0, 0, 0, "12", "13"},
        {"<DefaultMinTeamMembers>4</DefaultMinTeamMembers><DefaultMaxTeamMembers>6</"
         "DefaultMaxTeamMembers>",
         4, 6, 0, 0, 0, "12", "13"},
        {"<DefaultMinTeamMembers>vier</DefaultMinTeamMembers>", 0, -1, 0, 0, 0, "12", "13"},
        {"<MaxMaleMembers>2</MaxMaleMembers><MaxFemaleMembers>0</MaxFemaleMembers>", 0, -1, 0, 3, 1,
         "12", "13"},
        {"<MaxMaleMembers>-5</MaxMaleMembers>", 0, -1, 0, 0, 0, "12", "13"},
        {"<CheckMixGenders>true</CheckMixGenders>", 0, -1, 1, 0, 0, "12", "13"},
        {"<CheckMixGenders>true</CheckMixGenders><MinMembersPerGender>3</MinMembersPerGender>", 0,
         -1, 3, 0, 0, "12", "13"},
        {"<MinMembersPerGender>-2</MinMembersPerGender>", 0, -1, 0, 0, 0, "12", "13"},
        {"<YoungerAge>8</YoungerAge><OlderAge>9</OlderAge>", 0, -1, 0, 0, 0, "8", "9"},
    };
    for (const AgeClassCase& c : cases) {
        SCOPED_TRACE(c.children);
        // The name is padded with spaces to show that it is trimmed to "Klasse 3".
        auto t = type(kFees + QStringLiteral("<AgeClass><Name> Klasse 3 </Name>%1</AgeClass>")
                                  .arg(QLatin1String(c.children)));
        const CTT_AgeClassType* a = t->getAgeClasses().getAgeClass(0);
        EXPECT_EQ(a->Name, QStringLiteral("Klasse 3"));
        EXPECT_EQ(a->MinTeamMembers, c.minTeam);
        EXPECT_EQ(a->MaxTeamMembers, c.maxTeam);
        EXPECT_EQ(a->MinMembersPerGender, c.perGender);
        EXPECT_EQ(a->MaleMembersLessThan, c.maleLess);
        EXPECT_EQ(a->FemaleMembersLessThan, c.femaleLess);
        EXPECT_EQ(a->YoungerAge, QLatin1String(c.younger));
        EXPECT_EQ(a->OlderAge, QLatin1String(c.older));
    }
    // An age class without a Name is refused with a message that names both the element and its
    // parent.
    EXPECT_EQ(errorOf([&] {
                  type(kFees + QStringLiteral("<AgeClass><OlderAge>9</OlderAge></AgeClass>"))
                      ->getAgeClasses();
              }),
              QStringLiteral("Das Element \"Name\" fehlt in \"AgeClass\"."));
}

TEST_F(Model, StartFeesAndListMode) {
    const auto ageClasses = [](const char* team, const char* athlete) {
        return type(QStringLiteral("<TeamStartFeeDefault>%1</TeamStartFeeDefault>"
                                   "<AthleteStartFeeDefault>%2</AthleteStartFeeDefault>"
                                   "<AgeClass><Name>Klasse 1</Name></AgeClass>")
                        .arg(QLatin1String(team), QLatin1String(athlete)));
    };
    // With both fees at -1 the fee is hidden and both defaults read as empty strings.
    std::unique_ptr<TCompetitionType> hidden = ageClasses("-1", "-1");
    EXPECT_TRUE(hidden->getAgeClasses().hideStartFee());
    EXPECT_EQ(hidden->getAgeClasses().getDefaultTeamStartFee(), QString());
    EXPECT_EQ(hidden->getAgeClasses().getDefaultAthStartFee(), QString());

    // 7.5 shows with two decimals as "7.50" and with a dot although the locale is German, while 0
    // shows as empty.
    std::unique_ptr<TCompetitionType> shown = ageClasses("7.5", "0");
    EXPECT_FALSE(shown->getAgeClasses().hideStartFee());
    EXPECT_EQ(shown->getAgeClasses().getDefaultTeamStartFee(), QStringLiteral("7.50"));
    EXPECT_EQ(shown->getAgeClasses().getDefaultAthStartFee(), QString());
    // Without a listMode attribute any name passes, even "Klasse 9", which is not declared.
    EXPECT_TRUE(shown->getAgeClasses().checkAgeClassValidForCompType(QStringLiteral("Klasse 9")));

    // With listMode="exclusive" only the declared age class names are valid for this type.
    auto exclusive = TCompetitionType::Create(
        QStringLiteral("<CompetitionType><AgeClasses "
                       "listMode=\"exclusive\">%1<AgeClass><Name>Klasse 1</Name></AgeClass>"
                       "</AgeClasses><Disciplines/><ResultEvaluation/><ResultPresentations/></"
                       "CompetitionType>")
            .arg(kFees)
            .toUtf8(),
        QStringLiteral("x.pct"));
    EXPECT_TRUE(
        exclusive->getAgeClasses().checkAgeClassValidForCompType(QStringLiteral("Klasse 1")));
    EXPECT_FALSE(
        exclusive->getAgeClasses().checkAgeClassValidForCompType(QStringLiteral("Klasse 9")));

    // Each default fee element is required, and the message for a missing AthleteStartFeeDefault
    // names AgeClasses as its parent.
    EXPECT_EQ(
        errorOf([&] {
            type(QStringLiteral("<TeamStartFeeDefault>0</TeamStartFeeDefault>"))->getAgeClasses();
        }),
        QStringLiteral("Das Element \"AthleteStartFeeDefault\" fehlt in \"AgeClasses\"."));
    // Fees are read with a dot as separator only. The German comma form fails, and the message
    // quotes the raw text.
    EXPECT_EQ(
        errorOf([&] {
            type(QStringLiteral(
                     "<TeamStartFeeDefault>7,5</TeamStartFeeDefault><AthleteStartFeeDefault>0</"
                     "AthleteStartFeeDefault>"))
                ->getAgeClasses();
        }),
        QStringLiteral("Ungültiger Wert für \"TeamStartFeeDefault\": 7,5"));
}

TEST_F(Model, TypesAreParsedWithoutEntitiesOrDocumentTypes) {
    // A document type declaration is refused as a whole, so the entity inside it is never resolved
    // and the message does not depend on what it points to.
    const char* withEntity =
        "<?xml version=\"1.0\"?><!DOCTYPE CompetitionType [<!ENTITY x SYSTEM "
        "\"file:///etc/passwd\">]>"
        "<CompetitionType><DisplayName>&x;</DisplayName><AgeClasses/><Disciplines/"
        "><ResultEvaluation/>"
        "<ResultPresentations/></CompetitionType>";
    EXPECT_EQ(errorOf([&] {
                  TCompetitionType::Create(QByteArray(withEntity), QStringLiteral("browser"));
              }),
              QStringLiteral("Ungültiges XML: Dokumenttyp-Deklarationen sind nicht erlaubt"));
    // An entity reference with no declaration is also an error. Only the presence of a message is
    // checked here, not its wording.
    const char* undeclared =
        "<CompetitionType><DisplayName>&x;</DisplayName><AgeClasses/><Disciplines/"
        "><ResultEvaluation/>"
        "<ResultPresentations/></CompetitionType>";
    EXPECT_FALSE(errorOf([&] {
                     TCompetitionType::Create(QByteArray(undeclared), QStringLiteral("browser"));
                 }).isEmpty());
    // AgeClasses alone fails on the missing Disciplines element, and an empty file name is
    // accepted.
    EXPECT_EQ(errorOf([&] {
                  TCompetitionType::Create(
                      QByteArray("<CompetitionType><AgeClasses/></CompetitionType>"), {});
              }),
              QStringLiteral("Das Element \"Disciplines\" fehlt in \"CompetitionType\"."));
}

TEST_F(Model, DisciplineEntriesFollowTheSelectionOfTheirAgeClass) {
    QTemporaryDir dir;
    const QByteArray sprintBytes = disciplineTemplate(QStringLiteral("Sprint 50 m"));
    const QByteArray relayBytes = disciplineTemplate(QStringLiteral("Pendelstaffel"), true);
    // Each wrapper takes a path and the file bytes. Its secureHash is what a Discipline entry in
    // the type must give as hashValue to match.
    TDisciplineTemplateWrapper sprint(dir.filePath(QStringLiteral("Sprint.pdt")), sprintBytes);
    TDisciplineTemplateWrapper relay(dir.filePath(QStringLiteral("Staffel.pdt")), relayBytes);
    // %1 is the template name, %2 the hash, %3 the discipline group and %4 extra children such as
    // an entry-level constraint.
    const QString entry =
        QStringLiteral(R"x(<Discipline templateName="%1" hashAlgorithm="SHA1" hashValue="%2">
            <DisciplineGroup>%3</DisciplineGroup>%4</Discipline>)x");
    // The section-level constraint needs more than one discipline selected in the current age
    // class and fails as incompliant. The relay entry sits in a conditionalSwitch on YoungerAge
    // greater than 7 and carries a warn-type constraint that needs "Sprint 50 m" among the
    // selected non-team disciplines.
    const QString disciplines =
        QStringLiteral(
            R"x(<Constraints><constraint userFeedbackOnFail="Mindestens zwei" failType="incompliant">
               <greater expression1="$(#current(AgeClass)/SelectedDisciplinesCount)" expression2="1"/></constraint>
             </Constraints>)x") +
        entry.arg(QStringLiteral("Sprint"), sprint.secureHash(), QStringLiteral("Lauf"),
                  QString()) +
        QStringLiteral(
            R"x(<conditionalSwitch><greater expression1="$(#current(AgeClass)/YoungerAge)" expression2="7"/><then>)x") +
        entry.arg(QStringLiteral("Staffel"), relay.secureHash(), QStringLiteral("Lauf"),
                  QStringLiteral(
                      R"x(<constraint userFeedbackOnFail="Erst den Sprint wählen" failType="warn">
                     <exists in="#current(AgeClass)/SelectedNonTeamDisciplines" item="/Name" value="Sprint 50 m"/>
                   </constraint>)x")) +
        QStringLiteral("</then></conditionalSwitch>");
    // YoungerAge 6 fails the switch and 8 passes it, so the two classes receive different entry
    // lists from the same section.
    auto t =
        type(kFees + QStringLiteral(
                         "<AgeClass><Name>Klasse 1</Name><YoungerAge>6</YoungerAge></AgeClass>"
                         "<AgeClass><Name>Klasse 3</Name><YoungerAge>8</YoungerAge></AgeClass>"),
             disciplines);
    CTT_AgeClassType* young = t->getAgeClasses().getAgeClass(0);
    CTT_AgeClassType* old = t->getAgeClasses().getAgeClass(1);
    // Klasse 1 has only the sprint, and Klasse 3 has the sprint and then the relay, in document
    // order.
    EXPECT_EQ(young->getDisciplines().entries().size(), 1u);
    ASSERT_EQ(old->getDisciplines().entries().size(), 2u);
    // getCTTDisc finds an entry by the wrapper's hash and yields nullptr in a class whose switch
    // dropped that entry.
    EXPECT_EQ(old->getCTTDisc(relay), old->getDisciplines().entries()[1].get());
    EXPECT_EQ(young->getCTTDisc(relay), nullptr);

    // The relay entry warns until the sprint is chosen, so the group search passes it over.
    const CTT_Disciplines& section = old->getDisciplines();
    // Nothing is selected yet, so the count check (0 > 1) fails.
    EXPECT_FALSE(section.verifyContraints());
    EXPECT_TRUE(section.entries()[1]->hasConstraintWarnings());
    EXPECT_EQ(section.findByDisciplineGroup(QStringLiteral("Lauf")), section.entries()[0].get());
    // The selected count becomes 1, so the section rule still fails.
    old->addSelectedDiscipline(&relay);
    EXPECT_TRUE(section.entries()[1]->hasConstraintWarnings());  // a team discipline does not count
    // With the sprint also selected the count is 2 and the sprint's name is among the non-team
    // selections, so both the section rule and the relay's warning clear.
    old->addSelectedDiscipline(&sprint);
    EXPECT_TRUE(section.verifyContraints());
    EXPECT_FALSE(section.entries()[1]->hasConstraintWarnings());
    // Index 1 reaches the sprint, the second discipline added, so indexes start at 0 in selection
    // order.
    EXPECT_EQ(old->evaluator().evaluate(
                  QStringLiteral("$(#current(AgeClass)/SelectedDisciplines[1]/Name)")),
              QStringLiteral("Sprint 50 m"));
    EXPECT_EQ(old->evaluator().evaluate(
                  QStringLiteral("$(#current(AgeClass)/SelectedNonTeamDisciplinesCount)")),
              QStringLiteral("1"));
    // The selection is looked up by hash value together with the algorithm name.
    EXPECT_TRUE(old->disciplineSelection().contains(relay.secureHash(), QStringLiteral("SHA1")));

    // A template file changed by one byte no longer matches its entry.
    QByteArray edited = sprintBytes;
    edited.replace("Sprint 50 m", "Sprint 50 n");
    TDisciplineTemplateWrapper changed(dir.filePath(QStringLiteral("Sprint.pdt")), edited);
    // The original wrapper still matches, while the edited bytes under the same path do not, so
    // matching goes by content hash and not by file path.
    EXPECT_EQ(old->getCTTDisc(sprint), section.entries()[0].get());
    EXPECT_EQ(old->getCTTDisc(changed), nullptr);
    // The hash is 40 upper-case characters, the hex length of SHA1.
    EXPECT_EQ(sprint.secureHash().size(), 40);
    EXPECT_EQ(sprint.secureHash(), sprint.secureHash().toUpper());

    // A copy has the same values and selection and its own evaluator.
    std::unique_ptr<CTT_AgeClassType> copy = old->copy();
    EXPECT_TRUE(*copy == *old);
    EXPECT_EQ(copy->evaluator().evaluate(
                  QStringLiteral("$(#current(AgeClass)/SelectedDisciplinesCount)")),
              QStringLiteral("2"));
    EXPECT_NE(&copy->evaluator(), &old->evaluator());
}

TEST_F(Model, EvaluationEntriesAndGlobalParameters) {
    // The parameter name holds an expression that is expanded per age class. The first mapping has
    // a team type and a number, while the second has neither and a non-numeric text.
    const QString evaluations = QStringLiteral(R"x(
        <GlobalParameters>
          <Parameters><Name>$(#current(AgeClass)/Name) AnteilSieger</Name><DefaultValue>60.5</DefaultValue></Parameters>
        </GlobalParameters>
        <ResultTemplate templateName="Urkunden" hashAlgorithm="SHA1" hashValue="AB">
          <DefaultSelect>TRUE</DefaultSelect>
          <GlobalParameterMapping><Parameter name="Mindestanzahl" value="Mehrkampf Mindestanzahl"/></GlobalParameterMapping>
          <excludeInputs><Discipline templateName="Pendelstaffel"/></excludeInputs>
          <IntermediateResultTemplates><IntermediateResultTemplate templateName="Disziplinplatz"/></IntermediateResultTemplates>
          <SpecialResultMappings>
            <SpecialResultMapping id="Urkunde" displayName="Urkundenstufe" type="Team">2</SpecialResultMapping>
            <SpecialResultMapping id="Rest">zwei</SpecialResultMapping>
          </SpecialResultMappings>
        </ResultTemplate>)x");
    auto t =
        type(kFees + QStringLiteral("<AgeClass><Name>Klasse 2</Name></AgeClass>"), {}, evaluations);
    const CTT_ResultEvaluations& section = t->getAgeClasses().getAgeClass(0)->getResEvals();
    ASSERT_EQ(section.globalParameters().size(), 1u);
    // $(#current(AgeClass)/Name) expands to the class name, giving "Klasse 2 AnteilSieger".
    EXPECT_EQ(section.globalParameters()[0].name(), QStringLiteral("Klasse 2 AnteilSieger"));
    EXPECT_DOUBLE_EQ(section.globalParameters()[0].value(), 60.5);
    const CTT_ResultEvaluationType& e = *section.entries().at(0);
    // DefaultSelect accepts the upper-case TRUE.
    EXPECT_TRUE(e.defaultSelect());
    EXPECT_EQ(e.excludeInputs(), QStringList{QStringLiteral("Pendelstaffel")});
    EXPECT_EQ(e.intermediateResultTemplates(), QStringList{QStringLiteral("Disziplinplatz")});
    EXPECT_EQ(e.MapGlobalParam(QStringLiteral("Mindestanzahl")),
              QStringLiteral("Mehrkampf Mindestanzahl"));
    // A name with no mapping entry is returned unchanged.
    EXPECT_EQ(e.MapGlobalParam(QStringLiteral("EhrenM")), QStringLiteral("EhrenM"));
    ASSERT_EQ(e.specialResultMappings().size(), 2u);
    EXPECT_TRUE(e.specialResultMappings()[0].team);
    // type="Team" sets team, and the element text 2 becomes the number.
    EXPECT_EQ(e.specialResultMappings()[0].number, 2);
    // key() joins the prefix, T for team, the id and the displayName with underscores.
    EXPECT_EQ(e.specialResultMappings()[0].key(),
              QStringLiteral("SpecialResultMapping_T_Urkunde_Urkundenstufe"));
    // Non-numeric text gives number 0. Without a type the flag is A, and a missing displayName
    // leaves the key ending in an underscore.
    EXPECT_EQ(e.specialResultMappings()[1].number, 0);
    EXPECT_EQ(e.specialResultMappings()[1].key(), QStringLiteral("SpecialResultMapping_A_Rest_"));

    auto bad =
        type(kFees + QStringLiteral("<AgeClass><Name>K</Name></AgeClass>"), {},
             QStringLiteral(
                 "<GlobalParameters><Parameters><Name>Faktor</Name><DefaultValue>1,5</DefaultValue>"
                 "</Parameters></GlobalParameters>"));
    // A comma in DefaultValue is refused even under the German locale, and the exact message text
    // is pinned.
    EXPECT_EQ(errorOf([&] { bad->getAgeClasses().getAgeClass(0)->getResEvals(); }),
              QStringLiteral("Paramter value for Faktoris not a valid number"));
}

TEST_F(Model, SpecialResultMappingKeys) {
    // An id containing an underscore could not be split back out of the key, so key() refuses it.
    CTT_SpecialResultMapping m{QStringLiteral("a_b"), QStringLiteral("x"), false, 1};
    EXPECT_EQ(errorOf([&] { m.key(); }),
              QStringLiteral("Interner Fehler: SpecialResultMapping ID darf keinen Unterstrich "
                             "\"_\" enthalten: a_b"));
    // parseKey takes the flag and the id after the prefix and keeps everything after the next
    // underscore as displayName, so "Stufe_2" keeps its underscore.
    const auto parsed = CTT_SpecialResultMapping::parseKey(
        QStringLiteral("SpecialResultMapping_T_Urkunde_Stufe_2"));
    EXPECT_TRUE(parsed.team);
    EXPECT_EQ(parsed.id, QStringLiteral("Urkunde"));
    EXPECT_EQ(parsed.displayName, QStringLiteral("Stufe_2"));
    // The bad keys are a wrong prefix, a key ending right after the flag, an unknown flag X, and
    // an id with no displayName part after it. The last two both report an invalid ID.
    const std::pair<const char*, const char*> bad[] = {
        {"ResultMapping_T_Urkunde_x",
         "Interner Fehler: Kein gültiger UIInfo Key für SpecialResultMapping: "},
        {"SpecialResultMapping_T_",
         "Interner Fehler: Zu kurzer UIInfo Key für SpecialResultMapping: "},
        {"SpecialResultMapping_X_Urkunde_x",
         "Interner Fehler: Keine gültige ID in UIInfo Key für SpecialResultMapping: "},
        {"SpecialResultMapping_T_Urkunde",
         "Interner Fehler: Keine gültige ID in UIInfo Key für SpecialResultMapping: "},
    };
    for (const auto& [key, message] : bad) {
        // Every message ends with the offending key appended.
        EXPECT_EQ(errorOf([&] { CTT_SpecialResultMapping::parseKey(QLatin1String(key)); }),
                  QString::fromUtf8(message) + QLatin1String(key));
    }
}

TEST_F(Model, MetaDataItems) {
    // Five metainfo elements of different data types and one unrelated <other/> element, which is
    // not counted.
    auto t = TCompetitionType::Create(
        QByteArray(
            R"x(<CompetitionType><DisplayName> Sportfest </DisplayName><CompetitionMetaInformation>
          <metainfo id="Ort" displayName="Sportplatz" dataType="xsd:string" required="true"/>
          <metainfo id="sportartId" displayName="Sportart" dataType="xsd:nonNegativeInteger" required="true" defaultValue="7" readonly="true"/>
          <metainfo id="Ersatz" displayName="Ersatztermin" dataType="xsd:date"/>
          <metainfo id="Faktor" displayName="Faktor" dataType="xsd:float"/>
          <metainfo id="Wind" displayName="Windmessung" dataType="xsd:boolean"/>
          <other/>
        </CompetitionMetaInformation><AgeClasses/><Disciplines/><ResultEvaluation/><ResultPresentations/></CompetitionType>)x"),
        QStringLiteral("t.pct"));
    EXPECT_EQ(t->getDisplayName(), QStringLiteral("Sportfest"));
    const auto& items = t->getMetaData();
    ASSERT_EQ(items.size(), 5u);
    // The key is MetaData_, the id, * if required or else a space, ! if read-only, an underscore,
    // the display name, the same required mark, and a colon. For example Ersatz, neither required
    // nor read-only, gives "MetaData_Ersatz _Ersatztermin :".
    EXPECT_EQ(items[0]->uiInfoKey(), QStringLiteral("MetaData_Ort*_Sportplatz*:"));
    EXPECT_EQ(items[1]->uiInfoKey(), QStringLiteral("MetaData_sportartId*!_Sportart*:"));
    EXPECT_EQ(items[2]->uiInfoKey(), QStringLiteral("MetaData_Ersatz _Ersatztermin :"));
    EXPECT_EQ(items[1]->defaultValue(), QStringLiteral("7"));
    EXPECT_TRUE(items[1]->readOnly());
    // Values carry a type prefix: STRING_ for strings, NNINT_ for non-negative integers, DATE_
    // with a day number for dates and BOOL_ for booleans. An empty value yields no value at all.
    EXPECT_EQ(items[0]->uiInfoValue(QStringLiteral("Sportplatz Nord")),
              QStringLiteral("STRING_Sportplatz Nord"));
    EXPECT_EQ(items[0]->uiInfoValue(QString()), std::nullopt);
    EXPECT_EQ(items[1]->uiInfoValue(QStringLiteral("7")), QStringLiteral("NNINT_7"));
    EXPECT_EQ(items[2]->uiInfoValue(QStringLiteral("2026-06-12")), QStringLiteral("DATE_46185"));
    // The German words ja and nein are read as booleans.
    EXPECT_EQ(items[4]->uiInfoValue(QStringLiteral("ja")), QStringLiteral("BOOL_true"));
    EXPECT_EQ(items[4]->uiInfoValue(QStringLiteral("nein")), QStringLiteral("BOOL_false"));
    // Whitespace alone does not satisfy a required string, and a non-negative integer refuses both
    // a minus sign and letters.
    EXPECT_FALSE(items[0]->isValidValue(QStringLiteral("  ")));
    EXPECT_FALSE(items[1]->isValidValue(QStringLiteral("-3")));
    EXPECT_FALSE(items[1]->isValidValue(QStringLiteral("x")));
    // An optional float accepts empty text and the German decimal comma, but not trailing letters.
    EXPECT_TRUE(items[3]->isValidValue(QString()));
    EXPECT_TRUE(items[3]->isValidValue(QStringLiteral("1,5")));
    EXPECT_FALSE(items[3]->isValidValue(QStringLiteral("1,5x")));

    // xsd:time is outside the supported types and raises an error when the metadata is read.
    EXPECT_EQ(
        errorOf([] {
            auto u = TCompetitionType::Create(
                QByteArray(
                    "<CompetitionType><CompetitionMetaInformation><metainfo id=\"a\" "
                    "dataType=\"xsd:time\"/>"
                    "</CompetitionMetaInformation><AgeClasses/><Disciplines/><ResultEvaluation/>"
                    "<ResultPresentations/></CompetitionType>"),
                {});
            u->getMetaData();
        }),
        QStringLiteral("Nicht unterstützter Datentyp: xsd:time"));
}

TEST_F(Model, PresentationOrder) {
    // There are three priorities: OrderIndex 2 for any discipline through templateName "*" with
    // provider Leistung, 1 for the result template Urkunden, and 0 for the Sprint discipline with
    // provider Leistung.
    const IXMLNodePtr element = TXMLNode::root(
        std::make_shared<plj::ws::XmlDocument>(plj::ws::XmlDocument::parse(QByteArray(R"x(
        <ResultPresentation><Name>Ergebnisliste</Name><defaultPriority>9</defaultPriority>
          <Priority><OrderIndex>2</OrderIndex><SortIndex>20</SortIndex><Discipline templateName="*"/>
            <ResultProviderName>Leistung</ResultProviderName></Priority>
          <Priority><OrderIndex>1</OrderIndex><SortIndex>10</SortIndex><ResultTemplate templateName="Urkunden"/></Priority>
          <Priority><OrderIndex>0</OrderIndex><SortIndex>5</SortIndex><Discipline templateName="Sprint"/>
            <ResultProviderName>Leistung</ResultProviderName></Priority>
        </ResultPresentation>)x"))));
    const CTT_ResultPresentationType p(element);
    using C = CTT_ResultPresentationType::Candidate;
    // Each candidate gives the aggregator id, the result provider name, the discipline template
    // name and the result template name.
    const std::vector<C> made = {
        {11, QStringLiteral("Leistung"), QStringLiteral("Weitsprung"), {}},
        {12, QStringLiteral("Leistung"), QStringLiteral("Sprint"), {}},
        {13, QStringLiteral("Platz"), QStringLiteral("Sprint"), {}},
        {21, QStringLiteral("Urkunde"), {}, QStringLiteral("Urkunden")},
        {22, QStringLiteral("Platz"), {}, QStringLiteral("Disziplinplatz")},
    };
    const auto ordered = p.order(made);
    // 12 matches both Sprint (OrderIndex 0) and the wildcard and takes 0, 21 matches Urkunden (1),
    // and 11 matches only the wildcard (2). 13 has provider Platz and 22 names another result
    // template, so neither matches and both follow in their input order.
    EXPECT_EQ(ordered.aggregatorIds, (std::vector<int>{12, 21, 11, 13, 22}));
    // Matched ids take the SortIndex of their priority, and unmatched ones get 0, not the
    // defaultPriority of 9.
    EXPECT_EQ(ordered.sortIndices, (std::vector<int>{5, 10, 20, 0, 0}));
}

TEST_F(Model, TemplateFiles) {
    QTemporaryDir dir;
    // Round trip of a template with the optional parts filled: heights, format, two identical
    // output nodes and a parameter name holding XML special characters.
    TDisciplineTemplate t =
        TTemplateFile::readDisciplineTemplate(disciplineTemplate(QStringLiteral("Hochsprung")));
    t.HeightList = QStringLiteral("0,80;0,85;0,90");
    t.ResultFormat = plj::ws::TResultFormat::rf_Height;
    TExportAggregatorTreeNodeType node;
    node.ID = 2;
    node.AggregatorInfo.emplace();
    node.AggregatorInfo->TemplateID = 1;
    node.AggregatorInfo->ConnectedAggregators = {1};
    node.name = QStringLiteral("Leistung");
    node.VisCertificate = true;
    node.externalConnections = {{0, QStringLiteral("Leistung")}};
    // Two identical nodes show that duplicates are kept and not merged.
    t.OutputConnections->OutputConnections = {node, node};
    t.GlobalParameters->Parameters = {{QStringLiteral("Faktor <&>"), 1.25}};
    const QString file = dir.filePath(QStringLiteral("Hochsprung.pdt"));
    TTemplateFile::write(file, TTemplateFile::toXml(t));
    const auto wrapper = TDisciplineTemplateWrapper::load(file);
    // Reading back gives an equal structure, so the escaped name and both nodes survive.
    EXPECT_EQ(wrapper->content(), t);
    EXPECT_EQ(wrapper->displayName(), QStringLiteral("Hochsprung"));
    EXPECT_EQ(wrapper->name(), QStringLiteral("Hochsprung"));
    // Writing leaves exactly the target file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Hochsprung.pdt")});

    const QString prefix = QStringLiteral("Ungültiges Format der Disziplinvorlage: ");
    const QString body = QStringLiteral(
        "<DisciplinInfo><Name>Ballwurf</Name></DisciplinInfo><ResultType>Distance</ResultType>"
        "<ResultFormat>rf_Default</ResultFormat>%1");
    const auto read = [&](const QString& xml) {
        return errorOf([&] { TTemplateFile::readDisciplineTemplate(xml.toUtf8()); });
    };
    // plain takes the inner body, and body takes whatever follows ResultFormat.
    const QString plain =
        QStringLiteral("<p:DisciplinTemplate xmlns:p=\"%1\">%2</p:DisciplinTemplate>")
            .arg(QLatin1String(kNs));
    // A minimal valid file reads without error and without a HeightList.
    EXPECT_EQ(read(plain.arg(body.arg(QStringLiteral("<GlobalParameters/>")))), QString());
    EXPECT_TRUE(TTemplateFile::readDisciplineTemplate(
                    plain.arg(body.arg(QStringLiteral("<GlobalParameters/>"))).toUtf8())
                    .HeightList.isEmpty());
    // The root is matched by namespace as well as by local name.
    EXPECT_EQ(
        read(QStringLiteral(
            "<DisciplinTemplate xmlns=\"urn:other\"><GlobalParameters/></DisciplinTemplate>")),
        prefix + QStringLiteral("\"DisciplinTemplate\"-Root-Element nicht gefunden."));
    // GlobalParameters is required even when empty.
    EXPECT_EQ(read(plain.arg(body.arg(QString()))),
              prefix + QStringLiteral("\"GlobalParameters\"-Sektion nicht gefunden."));
    // A non-integer ID is reported with its value, its element and the expected type.
    EXPECT_EQ(
        read(plain.arg(body.arg(QStringLiteral(
            "<GlobalParameters/><OutputConnections><ID>x</ID></OutputConnections>")))),
        prefix + QStringLiteral("Ungültiger Wert \"x\" im Element \"ID\" (erwartet: ganze Zahl)"));
    // The discipline reader refuses a DOCTYPE as the type reader does, under its own prefix.
    EXPECT_EQ(
        read(QStringLiteral("<!DOCTYPE d [<!ENTITY e \"x\">]><DisciplinTemplate/>")),
        prefix + QStringLiteral("Ungültiges XML: Dokumenttyp-Deklarationen sind nicht erlaubt"));

    const QString results = QStringLiteral("Ungültiges Format der Gesamtwertungsvorlage: ");
    const auto readResults = [&](const QString& xml) {
        return errorOf([&] { TTemplateFile::readResultsTemplate(xml.toUtf8()); });
    };
    // A CupTemplate root gets its own message, without the results prefix.
    EXPECT_EQ(
        readResults(QStringLiteral("<p:CupTemplate xmlns:p=\"%1\"/>").arg(QLatin1String(kNs))),
        QStringLiteral("Import vom Cup-Vorlagen wird noch nicht unterstützt."));
    // With Inputs present the missing GlobalParameters is reported, and with GlobalParameters
    // present the missing Inputs, so both sections are required.
    EXPECT_EQ(readResults(QStringLiteral(
                              "<p:ResultsTemplate xmlns:p=\"%1\"><p:Inputs/></p:ResultsTemplate>")
                              .arg(QLatin1String(kNs))),
              results + QStringLiteral("\"GlobalParameters\"-Sektion nicht gefunden."));
    EXPECT_EQ(readResults(
                  QStringLiteral(
                      "<p:ResultsTemplate xmlns:p=\"%1\"><p:GlobalParameters/></p:ResultsTemplate>")
                      .arg(QLatin1String(kNs))),
              results + QStringLiteral("\"Inputs\"-Sektion nicht gefunden."));
    // A discipline root is not accepted as a results template, even in the right namespace.
    EXPECT_EQ(
        readResults(QStringLiteral("<DisciplinTemplate xmlns=\"%1\"/>").arg(QLatin1String(kNs))),
        results + QStringLiteral("\"ResultsTemplate\"-Root-Element nicht gefunden."));

    // Writing into a folder that does not exist fails with the file named, and leaves nothing.
    const QString missing = dir.filePath(QStringLiteral("fehlt/x.prt"));
    // The error names the full target path, and no file appears.
    EXPECT_TRUE(errorOf([&] { TTemplateFile::write(missing, "x"); }).contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Model, ParameterNames) {
    // Letters with spaces, digits, a slash or an unmatched opening parenthesis pass. Numbers in
    // any form (dot, comma or padded) fail, as do a leading #, a $( sequence, a closing
    // parenthesis, and empty or blank text.
    const std::pair<const char*, bool> names[] = {
        {"Sprint 75 m a", true},
        {"Klasse 5/6 EhrenM", true},
        {"Stichentscheid(1", true},
        {"12", false},
        {"1.5", false},
        {"1,5", false},
        {" 7 ", false},
        {"#Versuche", false},
        {"#Versuche+1", false},
        {"a$(b", false},
        {"Faktor)", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& [name, valid] : names) {
        EXPECT_EQ(TParameterName::isValid(QString::fromUtf8(name)), valid) << name;
    }
    // check throws with the name quoted for a name that isValid rejects.
    EXPECT_EQ(errorOf([] { TParameterName::check(QStringLiteral("12")); }),
              QStringLiteral("Ungültiger Name für Parameter: 12"));
    // referencedName strips the outer spaces and the $( ) wrapper together with the spaces inside
    // it.
    EXPECT_EQ(TParameterName::referencedName(QStringLiteral(" $( Faktor ) ")),
              QStringLiteral("Faktor"));
    // Text that is not a $( ) reference gives a null string, not merely an empty one.
    EXPECT_TRUE(TParameterName::referencedName(QStringLiteral("#Versuche+1")).isNull());
}

TEST_F(Model, TemplateFolders) {
    QTemporaryDir dir;
    // The folders object takes only the base path, and each accessor looks up its own subfolder.
    TTemplateFolders folders(dir.path());
    // A missing CompetitionTypes folder throws with its path in native separators.
    EXPECT_EQ(errorOf([&] { folders.competitionTypesFolder(); }),
              QStringLiteral("Ordner für Veranstaltungstypen wurde nicht unter %1 gefunden.")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("CompetitionTypes")))));
    // Listing the templates creates a missing Templates folder and returns nothing from it.
    EXPECT_TRUE(folders.disciplineTemplateFiles().isEmpty());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Templates"))).exists());  // created on demand
    QFile f(dir.filePath(QStringLiteral("Templates/b.pdt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile g(dir.filePath(QStringLiteral("Templates/a.prt")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    // Files are picked by extension, .pdt for disciplines and .prt for result templates, and each
    // is returned with its full path.
    EXPECT_EQ(folders.disciplineTemplateFiles(),
              QStringList{dir.filePath(QStringLiteral("Templates/b.pdt"))});
    EXPECT_EQ(folders.resultTemplateFiles(),
              QStringList{dir.filePath(QStringLiteral("Templates/a.prt"))});
}

}  // namespace
