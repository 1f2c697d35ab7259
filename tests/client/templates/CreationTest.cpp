// Events created from the shipped competition types against the real server: age classes,
// disciplines, evaluations with their parameters and connections, collections; and the cores
// behind them: parameter mapping, parameters made on the fly, label matching, intermediate
// evaluations and their errors.

#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "CreationFixture.h"
#include "QtPrinters.h"
#include "client/templates/creation/TCompetitionCreation.h"
#include "client/templates/creation/TResultsTemplateImport.h"
#include "client/templates/creation/TemplateManagement.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "protocol/PljFault.h"

namespace plj::client::templates {
// Readable values in failure messages.
inline void PrintTo(const TOfferedResult& o, std::ostream* os) {
    *os << o.label.toStdString() << '@' << o.providerId;
}
// Sits in the same namespace as the types so GoogleTest finds it by argument-dependent lookup. It
// prints template name, parameter name and value, which makes the replaced-parameter lists
// readable when an EXPECT_EQ on them fails.
inline void PrintTo(const TReplacedParameter& p, std::ostream* os) {
    *os << p.templateName.toStdString() << ':' << p.parameterName.toStdString() << '=' << p.value;
}
}  // namespace plj::client::templates

using namespace plj::client::templates;
using namespace plj::ws;

namespace {

// Helpers that read server state back through client->drs() and client->uir(): labels, UI info,
// aggregator trees and global parameters. The create helper wraps competition creation in a
// transaction, so any test whose creation throws leaves no event behind.
class Creation : public CreationFixture {
protected:
    // The label of any object is its UI info under the key "Label"; the aggregator helpers below
    // match nodes by this value.
    QString label(int id) { return client->drs().getUiInfo(QStringLiteral("Label"), id).Value; }
    // Converts the key from UTF-8, so callers can pass literal keys that contain spaces and
    // special characters.
    QString uiInfo(const char* key, int id) {
        return client->drs().getUiInfo(QString::fromUtf8(key), id).Value;
    }

    // A tree as "label/template[what it feeds]"; the discipline's own node is "*".
    QString describe(const AggregatorTreeNodeType& node) {
        // A node without AggregatorInfo is the discipline itself and prints as "*". Any other node
        // prints as its label, a slash and its template id. For example, a discipline whose
        // Leistung (template 1) feeds Platz (template 3) prints as "*[Leistung/1[Platz/3]]".
        QString out = node.AggregatorInfo
                          ? label(node.ID) + u'/' + QString::number(node.AggregatorInfo->TemplateID)
                          : QStringLiteral("*");
        // Children are described depth-first, in the order of OutputConnections. They get brackets
        // only when there are any, so leaves carry no empty "[]".
        QStringList below;
        for (const auto& c : node.OutputConnections)
            below << describe(c);
        if (!below.isEmpty())
            out += u'[' + below.join(QStringLiteral(", ")) + u']';
        return out;
    }
    // Expects exactly one root. An empty answer or several roots yields "(no tree)", so a
    // comparison fails with a readable value rather than indexing out of range.
    QString treeOf(int disciplineId) {
        const auto trees = client->drs().getResultAggregatorTree(disciplineId, 0);
        return trees.size() == 1 ? describe(trees[0]) : QStringLiteral("(no tree)");
    }

    // The first node below a discipline's tree with this label.
    std::optional<AggregatorTreeNodeType> node(int disciplineId, const QString& wanted) {
        std::optional<AggregatorTreeNodeType> found;
        // A std::function is used so that the lambda can call itself. Once a node is found, the
        // walk still visits the rest, but the !found check keeps the first match.
        std::function<void(const AggregatorTreeNodeType&)> walk =
            [&](const AggregatorTreeNodeType& n) {
                if (!found && n.AggregatorInfo && label(n.ID) == wanted)
                    found = n;
                for (const auto& c : n.OutputConnections)
                    walk(c);
            };
        for (const auto& t : client->drs().getResultAggregatorTree(disciplineId, 0))
            walk(t);
        return found;
    }
    // Missing nodes yield {"(none)"}. This avoids dereferencing an empty optional and shows up
    // plainly in the failure message.
    std::vector<QString> parametersOf(int disciplineId, const QString& wanted) {
        const auto n = node(disciplineId, wanted);
        return n ? n->AggregatorInfo->Parameters : std::vector<QString>{QStringLiteral("(none)")};
    }

    // Linear search by exact key. It returns -1 when the name is absent, which the tests use to
    // assert that a parameter was not created. A stored value of -1 would look the same.
    double globalParameter(int event, const QString& name) {
        for (const auto& p : client->drs().getGlobalParameters(event)) {
            if (p.Key == name)
                return p.Value;
        }
        return -1;
    }

    // Settings come by value, so overwriting resultTemplates with allEvaluations() does not touch
    // the caller's copy.
    TCompCreationResult create(TCompetitionType& type, TCompCreationSettings settings) {
        settings.resultTemplates = allEvaluations();
        client->begin();
        TCompCreationResult r;
        // Any exception rolls the transaction back, clears the transactional flag and is rethrown
        // unchanged. Tests therefore see the original ETemplateError or PljFault, and the event
        // name must be absent afterwards.
        try {
            r = TCompetitionCreation(services(), type, settings).createCompetition();
        } catch (...) {
            client->rollback();
            client->transactional = false;
            throw;
        }
        // The transactional flag is cleared on both paths, so the next client call after create is
        // not part of the finished transaction.
        client->commit();
        client->transactional = false;
        return r;
    }

    // The name is padded with two leading spaces and one trailing space. Tests look the
    // competition up by the unpadded name, so they depend on creation trimming it.
    static TCompCreationSettings settings(const QString& name) {
        TCompCreationSettings s;
        s.name = QStringLiteral("  ") + name + u' ';
        // A fixed date keeps the created events comparable between runs.
        s.date = QDate(2026, 6, 19);
        return s;
    }

    // Turns the two expected error kinds into one string: a template error gives its message and a
    // server fault gives "fault <id>". It returns an empty string when nothing is thrown. Any
    // other exception propagates.
    static QString errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const ETemplateError& e) {
            return e.message();
        } catch (const PljFault& e) {
            return QStringLiteral("fault %1").arg(e.exceptionId());
        }
        return {};
    }
};

// Keeps the server's order, so comparing against a QStringList also checks the order of the
// disciplines.
QStringList names(const std::vector<DisciplinType>& list) {
    QStringList out;
    for (const auto& d : list)
        out << d.Name;
    return out;
}

// On a missing name this records a non-fatal failure and returns a reference to a static default
// record. Later expectations then fail on empty fields instead of crashing.
const DisciplinType& byName(const std::vector<DisciplinType>& list, const QString& name) {
    static const DisciplinType none;
    for (const auto& d : list) {
        if (d.Name == name)
            return d;
    }
    ADD_FAILURE() << "no discipline " << name.toStdString();
    return none;
}

// Wraps each name in the reference form used in aggregator parameter lists; refs({"AnteilEhren"})
// yields {"$(AnteilEhren)"}.
std::vector<QString> refs(std::initializer_list<const char*> names) {
    std::vector<QString> out;
    for (const char* n : names)
        out.push_back(QStringLiteral("$(%1)").arg(QString::fromUtf8(n)));
    return out;
}

// Creates an event from the primary-school type with all four age classes and checks metadata, age
// classes, global parameters, evaluation trees, offered results and collections.
TEST_F(Creation, APrimarySchoolSportsDayWithEveryClassAndWhatItOffers) {
    auto type = shippedType("Grundschulsportfest.pct");
    CTT_AgeClasses& ageClasses = type->getAgeClasses();
    // Every age class of the type is chosen with whatever it offers, which is why four classes are
    // expected below.
    for (qsizetype i = 0; i < ageClasses.getAgeClassCount(); ++i)
        chooseOffered(*type, ageClasses.getAgeClass(i));
    TCompCreationSettings s = settings(QStringLiteral("Sportfest Lindenschule"));
    // Only "Schule" and "Ersatztermin" are typed in. The other metadata fields checked below come
    // from the type's defaults.
    s.metaData.insert(QStringLiteral("Schule"), QStringLiteral("Lindenschule"));
    s.metaData.insert(QStringLiteral("Ersatztermin"), QStringLiteral("2026-06-26"));
    const TCompCreationResult r = create(*type, s);
    const int event = r.eventId;

    EXPECT_TRUE(client->competitionNames().contains(QStringLiteral("Sportfest Lindenschule")));
    // An empty list means no template parameter had to be made on the fly, because each one was
    // found on the event.
    EXPECT_TRUE(r.replacedParameters.empty()) << "the templates export every parameter";
    EXPECT_TRUE(r.warnings.empty()) << "every evaluation stays within its age class";

    // Descriptive fields with their defaults where nothing was typed.
    EXPECT_EQ(uiInfo("MetaData_Schule*_Schule*:", event), QStringLiteral("STRING_Lindenschule"));
    EXPECT_EQ(uiInfo("MetaData_sportartId*!_Sportart*:", event), QStringLiteral("NNINT_7"));
    EXPECT_EQ(uiInfo("MetaData_Handzeitmessung _Handzeitmessung :", event),
              QStringLiteral("BOOL_true"));
    EXPECT_EQ(uiInfo("MetaData_Ersatztermin _Ersatztermin bei schlechtem Wetter :", event),
              QStringLiteral("DATE_46199"));
    EXPECT_EQ(client->drs().getBillingPrice(event, PriceType::PER_ATHLETE).billingPrice, 0.0f)
        << "no fee fields, no billing price";

    // The indexes below assume the server returns the classes in the type's order, Klasse 1 to
    // Klasse 4.
    const auto created = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(created[2].Name, QStringLiteral("Klasse 3"));
    EXPECT_EQ(created[2].MinTeamMembers, 6);
    EXPECT_EQ(created[2].MaxTeamMembers, 6);
    EXPECT_EQ(created[2].MinMembersPerGender, 2);
    EXPECT_EQ(created[2].MaleMembersLessThan, 5);
    EXPECT_EQ(created[2].ExternalCompetitionSystemId, QStringLiteral("GS-3"));
    // Only the third and fourth classes are checked for a non-default gender minimum.
    EXPECT_EQ(created[3].MinMembersPerGender, 1) << "CheckMixGenders";
    EXPECT_EQ(created[0].MaxTeamMembers, -1);

    // Two classes with the higher share of "Siegerurkunden", set by the type's switch; the
    // template's own values fill in where the type says nothing.
    EXPECT_EQ(globalParameter(event, QStringLiteral("Klasse 1 AnteilSieger")), 60);
    EXPECT_EQ(globalParameter(event, QStringLiteral("Klasse 2 AnteilSieger")), 60);
    // Klasse 3 gets no prefixed share. Classes 3 and 4 refer to the plain "AnteilSieger" instead,
    // as the parameter check of the certificate level further down expects.
    EXPECT_EQ(globalParameter(event, QStringLiteral("Klasse 3 AnteilSieger")), -1);
    EXPECT_EQ(globalParameter(event, QStringLiteral("AnteilSieger")), 50);
    EXPECT_EQ(globalParameter(event, QStringLiteral("Staffel Stichentscheid")), 0);
    EXPECT_EQ(globalParameter(event, QStringLiteral("Disziplinplatz Stichentscheid")), 1);

    for (const AgeClassType& a : created) {
        SCOPED_TRACE(a.Name.toStdString());
        // Classes 3 and 4 also hold the relay, which changes both the discipline list and the
        // certificate parameters.
        const bool relay =
            a.Name == QLatin1String("Klasse 3") || a.Name == QLatin1String("Klasse 4");
        const auto list = client->drs().getDisciplines(event, std::nullopt, a.AgeClassID);
        QStringList expected{"Sprint 50 m", "Weitsprung", "Schlagball"};
        if (relay)
            expected << QStringLiteral("Pendelstaffel");
        EXPECT_EQ(names(list), expected);
        const DisciplinType& sprint = byName(list, QStringLiteral("Sprint 50 m"));
        // The full name is the class name, a space and the discipline name.
        EXPECT_EQ(sprint.FullName, a.Name + QStringLiteral(" Sprint 50 m"));
        EXPECT_EQ(uiInfo("Disciplin_ResultType", sprint.DisciplinID), QStringLiteral("Time"));
        EXPECT_EQ(uiInfo("Disciplin_ResultFormat", sprint.DisciplinID), QStringLiteral("Default"));

        // The evaluation chain of a discipline: its best result, its place per discipline (an
        // intermediate evaluation), the sum of places over the three single disciplines,
        // certificate level and overall place.
        const QString c = a.Name + u' ';
        // The first arg fills every %1 with the class prefix and leaves %2 open for the
        // discipline. For "Klasse 3", "%1Urkunden Urkunde/10" becomes "Klasse 3 Urkunden
        // Urkunde/10". The tree comparison below then fills %2 with "Sprint 50 m".
        const QString chain = QStringLiteral(
                                  "*[Leistung/1[%1Disziplinplatz %2 Platz/3[%1Urkunden "
                                  "Platzziffer/11[%1Urkunden Urkunde/10, %1Urkunden "
                                  "Gesamtplatz/3]]]]")
                                  .arg(c);
        EXPECT_EQ(treeOf(sprint.DisciplinID), chain.arg(QStringLiteral("Sprint 50 m")));
        // The sum node is reached through the sprint's tree, but it is connected to all three
        // single disciplines.
        const auto sum = node(sprint.DisciplinID, c + QStringLiteral("Urkunden Platzziffer"));
        ASSERT_TRUE(sum);
        EXPECT_EQ(sum->AggregatorInfo->ConnectedAggregators.size(), 3u);
        EXPECT_EQ(client->drs().getToplevelSourceDisciplines(sum->ID).size(), 3u)
            << "the relay is excluded from the certificates";
        // Classes 1 and 2 refer to their own prefixed share. Classes 3 and 4 refer to the shared
        // plain "AnteilSieger".
        EXPECT_EQ(parametersOf(sprint.DisciplinID, c + QStringLiteral("Urkunden Urkunde")),
                  (refs({"AnteilEhren", relay ? "AnteilSieger"
                                              : (a.Name + " AnteilSieger").toUtf8().constData()})));
        const auto level = node(sprint.DisciplinID, c + QStringLiteral("Urkunden Urkunde"));
        ASSERT_TRUE(level);
        EXPECT_EQ(uiInfo("ResAgg_VisCertificate", level->ID), QStringLiteral("true"));
        EXPECT_EQ(uiInfo("ResAgg_VisAnalysis", level->ID), QString());
        // The age class stores the id of its certificate-level node as a decimal string under this
        // mapping key.
        EXPECT_EQ(client->drs()
                      .getUiInfo(QStringLiteral("SpecialResultMapping_A_Urkunde_Urkundenstufe"),
                                 a.AgeClassID)
                      .Value,
                  QString::number(level->ID));

        if (relay) {
            const DisciplinType& staffel = byName(list, QStringLiteral("Pendelstaffel"));
            // The relay's tree has no intermediate evaluation and no certificate chain: its
            // Leistung feeds only a Platz node.
            EXPECT_EQ(treeOf(staffel.DisciplinID), QStringLiteral("*[Leistung/1[Platz/3]]"));
            // The relay's place takes the shared "Staffel Stichentscheid" parameter, which is set
            // to 0 above.
            EXPECT_EQ(parametersOf(staffel.DisciplinID, QStringLiteral("Platz")),
                      refs({"Staffel Stichentscheid"}));
        }
        // What the tree of a discipline offers is read back as stored: its best result and
        // the place of the intermediate evaluation made for it.
        EXPECT_EQ(
            offeredResultsOf(client->drs(), sprint.DisciplinID),
            (std::vector<TOfferedResult>{
                {QStringLiteral("Leistung"),
                 node(sprint.DisciplinID, QStringLiteral("Leistung"))->ID},
                {QStringLiteral("Platz"),
                 node(sprint.DisciplinID, c + QStringLiteral("Disziplinplatz Sprint 50 m Platz"))
                     ->ID}}));
    }

    // Collections per class: the result list and the certificates.
    const auto collections = client->uir().getAggregatorCollection(event, 0);
    QStringList collectionNames;
    for (const auto& c : collections)
        collectionNames << c.Name + QStringLiteral(":%1").arg(c.AggIds.size());
    EXPECT_EQ(collectionNames, (QStringList{"Klasse 1 Ergebnisliste:8", "Klasse 1 Urkunden:1",
                                            "Klasse 2 Ergebnisliste:8", "Klasse 2 Urkunden:1",
                                            "Klasse 3 Ergebnisliste:10", "Klasse 3 Urkunden:1",
                                            "Klasse 4 Ergebnisliste:10", "Klasse 4 Urkunden:1"}));
    // Collection 4 holds four Leistung nodes (three single disciplines plus the relay) and the
    // relay's Platz. It also holds the three per-discipline places, the place sum and the overall
    // place, ten in all.
    QStringList list;
    for (int id : collections[4].AggIds)
        list << label(id);
    EXPECT_EQ(list,
              (QStringList{"Leistung", "Leistung", "Leistung", "Leistung", "Platz",
                           "Klasse 3 Disziplinplatz Sprint 50 m Platz",
                           "Klasse 3 Disziplinplatz Weitsprung Platz",
                           "Klasse 3 Disziplinplatz Schlagball Platz",
                           "Klasse 3 Urkunden Platzziffer", "Klasse 3 Urkunden Gesamtplatz"}));
    // The expected order indices are simply 0 to 9.
    std::vector<int> everyPosition(10);
    for (int i = 0; i < 10; ++i)
        everyPosition[std::size_t(i)] = i;
    EXPECT_EQ(collections[4].SpecialOrderIndices, everyPosition)
        << "sorted by the presentation's sort index, in the collection's order";
    ASSERT_EQ(r.ageClasses.size(), 4u);
    // The creation result lists, per class, the ids of that class's two collections. Klasse 3 at
    // index 2 maps to collections 4 and 5.
    EXPECT_EQ(r.ageClasses[2].collectionIds,
              (std::vector<int>{collections[4].Id, collections[5].Id}));
}

// Creates a two-class multi-event with start fees. It checks fee rounding, class-specific and
// renamed parameters, the point sums, the team evaluation and the collections.
TEST_F(Creation, ASecondarySchoolMultiEventWithFeesPointsAndTeams) {
    auto type = shippedType("Mehrkampf_Sekundarstufe.pct");
    CTT_AgeClasses& ageClasses = type->getAgeClasses();
    EXPECT_EQ(ageClasses.getDefaultTeamStartFee(), QStringLiteral("10.00"));
    // Only the first and third classes of the type are chosen, so the event has two age classes,
    // and "Klasse 9/10" is index 1.
    chooseOffered(*type, ageClasses.getAgeClass(0));
    chooseOffered(*type, ageClasses.getAgeClass(2));
    TCompCreationSettings s = settings(QStringLiteral("Mehrkampf Kreis Nord"));
    // Fees carry a third decimal. The expectations show them stored at two: 2.346 becomes 2.35 per
    // athlete and 10.004 becomes 10.0 per team.
    s.teamStartFee = 10.004;
    s.athleteStartFee = 2.346;
    s.metaData.insert(QStringLiteral("Meldeschluss"), QStringLiteral("2026-06-01"));
    const TCompCreationResult r = create(*type, s);
    const int event = r.eventId;
    EXPECT_TRUE(r.replacedParameters.empty());

    EXPECT_FLOAT_EQ(client->drs().getBillingPrice(event, PriceType::PER_ATHLETE).billingPrice,
                    2.35f);
    const auto created = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1].Name, QStringLiteral("Klasse 9/10"));
    EXPECT_DOUBLE_EQ(created[1].BillingPricePerTeam, 10.0);
    EXPECT_EQ(created[1].MaleMembersLessThan, 6);

    // The type's own value is kept where the template renames its parameter onto it.
    EXPECT_EQ(globalParameter(event, QStringLiteral("Mehrkampf Mindestanzahl")), 3);
    // The template's own name for the parameter is not created on the event, because it maps onto
    // the type's renamed one.
    EXPECT_EQ(globalParameter(event, QStringLiteral("Mindestanzahl")), -1);
    EXPECT_EQ(globalParameter(event, QStringLiteral("Sprint 75 m Strecke")), 75);
    EXPECT_EQ(globalParameter(event, QStringLiteral("Klasse 9/10 EhrenM")), 1550);
    // Only the prefixed limit exists, as the class-specific entry above confirms.
    EXPECT_EQ(globalParameter(event, QStringLiteral("EhrenM")), -1)
        << "every class has its own limits";

    const auto list = client->drs().getDisciplines(event, std::nullopt, created[1].AgeClassID);
    // The class offers the three disciplines in this order, which the connection order below
    // follows.
    EXPECT_EQ(names(list), (QStringList{"Sprint 75 m", "Weitsprung", "Wurf 200 g"}));
    const DisciplinType& sprint = byName(list, QStringLiteral("Sprint 75 m"));
    const DisciplinType& jump = byName(list, QStringLiteral("Weitsprung"));
    const DisciplinType& shot = byName(list, QStringLiteral("Wurf 200 g"));
    // The jump's points feed two sums: the multi-event total (certificate and place) and the
    // single points of the team evaluation (team points, then team place).
    EXPECT_EQ(treeOf(jump.DisciplinID),
              QStringLiteral("*[Leistung/1[Punkte/6[Klasse 9/10 Mehrkampf Gesamtpunkte/7[Klasse "
                             "9/10 Mehrkampf Urkunde/9, Klasse 9/10 Mehrkampf Platz/3], Klasse "
                             "9/10 Mannschaftswertung Einzelpunkte/7[Klasse 9/10 "
                             "Mannschaftswertung Mannschaftspunkte/8[Klasse 9/10 "
                             "Mannschaftswertung Mannschaftsplatz/3]]]]]"));
    // The points node refers to discipline-prefixed parameters, so each discipline keeps its own
    // formula constants.
    EXPECT_EQ(
        parametersOf(sprint.DisciplinID, QStringLiteral("Punkte")),
        (refs({"Sprint 75 m Strecke", "Sprint 75 m a", "Sprint 75 m c", "Sprint 75 m Zuschlag"})));
    EXPECT_EQ(parametersOf(jump.DisciplinID, QStringLiteral("Klasse 9/10 Mehrkampf Gesamtpunkte")),
              refs({"Mehrkampf Mindestanzahl"}));
    EXPECT_EQ(parametersOf(jump.DisciplinID, QStringLiteral("Klasse 9/10 Mehrkampf Urkunde")),
              (refs({"Klasse 9/10 EhrenM", "Klasse 9/10 SiegerM", "Klasse 9/10 EhrenW",
                     "Klasse 9/10 SiegerW"})));

    // The sum takes the points of the three disciplines: made with the first, connected to
    // the other two.
    const auto total = node(jump.DisciplinID, QStringLiteral("Klasse 9/10 Mehrkampf Gesamtpunkte"));
    ASSERT_TRUE(total);
    // The connections are listed in discipline order (sprint, jump, throw), and each is that
    // discipline's own Punkte node.
    EXPECT_EQ(total->AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{node(sprint.DisciplinID, QStringLiteral("Punkte"))->ID,
                                node(jump.DisciplinID, QStringLiteral("Punkte"))->ID,
                                node(shot.DisciplinID, QStringLiteral("Punkte"))->ID}));
    const auto teams =
        node(jump.DisciplinID, QStringLiteral("Klasse 9/10 Mannschaftswertung Mannschaftsplatz"));
    ASSERT_TRUE(teams);
    // The team place runs on a team result table, unlike the single-athlete nodes above it.
    EXPECT_TRUE(teams->AggregatorInfo->ResultTableType->Team);
    // The team place draws on all three disciplines as top-level sources.
    EXPECT_EQ(names(client->drs().getToplevelSourceDisciplines(teams->ID)),
              (QStringList{"Sprint 75 m", "Weitsprung", "Wurf 200 g"}));
    const int ageClass = created[1].AgeClassID;
    // The age class maps the team place and the multi-event total by id, as decimal strings, under
    // these two keys.
    EXPECT_EQ(client->drs()
                  .getUiInfo(QStringLiteral("SpecialResultMapping_T_Mannschaft_Mannschaftsplatz"),
                             ageClass)
                  .Value,
              QString::number(teams->ID));
    EXPECT_EQ(
        client->drs()
            .getUiInfo(QStringLiteral("SpecialResultMapping_A_Gesamt_Mehrkampfpunkte"), ageClass)
            .Value,
        QString::number(total->ID));
    // The top aggregators keep the label they took their inputs by.
    EXPECT_EQ(uiInfo("ResultsTopLevelConnection0", total->ID), QStringLiteral("Punkte"));

    // Three collections per class; index 3 is the first collection of Klasse 9/10.
    const auto collections = client->uir().getAggregatorCollection(event, 0);
    ASSERT_EQ(collections.size(), 6u);
    EXPECT_EQ(collections[3].Name, QStringLiteral("Klasse 9/10 Mehrkampf"));
    QStringList order;
    // The class prefix is removed from a copy of each label to keep the expected list short. The
    // three plain "Punkte" labels are unaffected.
    for (int id : collections[3].AggIds)
        order << label(id).remove(QStringLiteral("Klasse 9/10 Mehrkampf "));
    EXPECT_EQ(order,
              (QStringList{"Platz", "Gesamtpunkte", "Urkunde", "Punkte", "Punkte", "Punkte"}));
    EXPECT_EQ(collections[4].Name, QStringLiteral("Klasse 9/10 Einzeldisziplinen"));
    // Best result and points for each of the three disciplines make six nodes.
    EXPECT_EQ(collections[4].AggIds.size(), 6u) << "best result and points of each discipline";
    EXPECT_EQ(collections[5].Name, QStringLiteral("Klasse 9/10 Mannschaften"));
    EXPECT_EQ(
        collections[5].AggIds,
        (std::vector<int>{node(jump.DisciplinID,
                               QStringLiteral("Klasse 9/10 Mannschaftswertung Mannschaftspunkte"))
                              ->ID,
                          teams->ID}));
    // The team collection lists team points before team place, with order indices 0 and 1.
    EXPECT_EQ(collections[5].SpecialOrderIndices, (std::vector<int>{0, 1}));
}

// A template parameter the event lacks while an aggregator is made becomes a new global
// parameter named after the discipline, with the template's value; the aggregator refers to it.
TEST_F(Creation, MissingParametersAreMadeOnTheFlyOnceEach) {
    // The event starts with no global parameters, so no template parameter can be found on it.
    const int event = client->create(QStringLiteral("Parameter auf Zuruf")).ID;
    DisciplinInfoType info;
    info.Name = QStringLiteral("Ballwurf");
    info.ResultTableType = ResultTableType{false, 3, QString()};
    const int d = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Distance"), d,
                            false);

    TResultsTemplate t;
    // The template exports only "Faktor" with 2.5. "Zuschlag" below is not exported at all.
    t.GlobalParameters = TExportParameters{{{QStringLiteral("Faktor"), 2.5}}};
    std::vector<TReplacedParameter> replaced;
    TAbstractParameterMapping::Setup setup;
    setup.eventId = event;
    setup.objectName = QStringLiteral("Lauf=50m");
    // Made parameters are appended to this list. Without the list, the strict case below raises a
    // fault instead.
    setup.replaced = &replaced;
    TResultsTemplateImport mapping(services(), setup, t, QStringLiteral("Test"), {});
    mapping.loadGlobalParameters();
    // "Faktor" is absent from the new event, so its mapping reports not found.
    EXPECT_FALSE(mapping.mappedParameters()[0].found);

    // The aggregator refers to "$(Faktor)" and to a bare "Zuschlag". Both are treated as parameter
    // names.
    ResultAggregatorInstanceInfoType points{
        4, {d}, {QStringLiteral("$(Faktor)"), QStringLiteral("Zuschlag")}};
    const ResultAggregatorInstanceType made =
        mapping.assignResultAggregatorCreateUnmappedResAggs(points);
    // New names are "NEU_", the object name and the parameter name. "Lauf=50m" appears with "="
    // turned into "_", giving "NEU_Lauf_50m_Faktor". The made aggregator refers to the new names.
    EXPECT_EQ(made.Parameters, (std::vector<QString>{QStringLiteral("$(NEU_Lauf_50m_Faktor)"),
                                                     QStringLiteral("$(NEU_Lauf_50m_Zuschlag)")}));
    // Each made parameter is listed with the object name, its value and its new name. "Zuschlag"
    // is not exported by the template, so it gets 0.
    EXPECT_EQ(replaced,
              (std::vector<TReplacedParameter>{
                  {QStringLiteral("Lauf=50m"), 2.5, QStringLiteral("NEU_Lauf_50m_Faktor")},
                  {QStringLiteral("Lauf=50m"), 0, QStringLiteral("NEU_Lauf_50m_Zuschlag")}}));
    // The made parameter is stored on the server with the template's value.
    EXPECT_EQ(globalParameter(event, QStringLiteral("NEU_Lauf_50m_Faktor")), 2.5);

    // Made again for the same object: the parameter exists now, nothing new is listed.
    mapping.assignResultAggregatorCreateUnmappedResAggs(
        {4, {d}, {QStringLiteral("$(NEU_Lauf_50m_Faktor)"), QStringLiteral("1")}});
    EXPECT_EQ(replaced.size(), 2u);

    // Without a list the fault is the caller's.
    TAbstractParameterMapping::Setup strict = setup;
    strict.replaced = nullptr;
    TResultsTemplateImport noList(services(), strict, t, QStringLiteral("Test"), {});
    noList.loadGlobalParameters();
    try {
        noList.assignResultAggregatorCreateUnmappedResAggs(points);
        ADD_FAILURE() << "no fault";
    } catch (const PljFault& f) {
        EXPECT_EQ(f.exceptionId(), 57);
        // The fault's third parameter is the template's parameter name, not the generated one.
        EXPECT_EQ(f.parameters()[2], QStringLiteral("Faktor"));
    }
}

TEST_F(Creation, ParametersAreFoundUnderTheAgeClassPrefixThenPlainAndRenamedByTheType) {
    const int event = client->create(QStringLiteral("Parameterzuordnung")).ID;
    // The event has a prefixed "M10 Faktor" and plain "Faktor" and "Summand". It has nothing named
    // "Teiler".
    client->cms().setGlobalParameter(event, {{QStringLiteral("M10 Faktor"), 3},
                                             {QStringLiteral("Faktor"), 2},
                                             {QStringLiteral("Summand"), 7}});
    TResultsTemplate t;
    t.GlobalParameters = TExportParameters{{{QStringLiteral("Faktor"), 1},
                                            {QStringLiteral("Summand"), 1},
                                            {QStringLiteral("Teiler"), 4}}};
    TAbstractParameterMapping::Setup setup;
    setup.eventId = event;
    // The prefix applies both to MapParameter calls that pass it and to parameterReference further
    // down.
    setup.parameterPrefix = QStringLiteral("M10");
    TResultsTemplateImport m(services(), setup, t, QStringLiteral("Test"), {});
    m.loadGlobalParameters();
    struct Case {
        const char* name;
        const char* prefix;
        const char* global;
        double value;
        bool found;
    };
    // Lookup order is "<prefix> <name>" first, then the plain name. "Faktor" under M10 finds 3,
    // and under W10 or no prefix it falls back to the plain 2. "Summand" under M10 has no prefixed
    // entry, so plain 7 is used. "Teiler" is missing from the event: found is false and the value
    // is the third argument, 9, not the template's 4.
    const Case cases[] = {
        {"Faktor", "M10", "M10 Faktor", 3, true}, {"Faktor", "W10", "Faktor", 2, true},
        {"Faktor", "", "Faktor", 2, true},        {"Summand", "M10", "Summand", 7, true},
        {"Teiler", "M10", "Teiler", 9, false},
    };
    for (const Case& c : cases) {
        const TMappedParameter p =
            m.MapParameter(QString::fromUtf8(c.name), QString::fromUtf8(c.prefix), 9);
        EXPECT_EQ(p.globalName, QString::fromUtf8(c.global)) << c.name << c.prefix;
        EXPECT_EQ(p.value, c.value) << c.name << c.prefix;
        EXPECT_EQ(p.found, c.found) << c.name << c.prefix;
    }
    // Surrounding spaces are trimmed and "$(...)" is resolved through the setup prefix, so "
    // $(Faktor) " becomes "$(M10 Faktor)". A bare known name is wrapped as a reference.
    // Expressions with "#", plain numbers and unknown references pass through unchanged.
    EXPECT_EQ(m.parameterReference(QStringLiteral(" $(Faktor) ")), QStringLiteral("$(M10 Faktor)"));
    EXPECT_EQ(m.parameterReference(QStringLiteral("Summand")), QStringLiteral("$(Summand)"));
    EXPECT_EQ(m.parameterReference(QStringLiteral("#Versuche-1")), QStringLiteral("#Versuche-1"));
    EXPECT_EQ(m.parameterReference(QStringLiteral("0.5")), QStringLiteral("0.5"));
    EXPECT_EQ(m.parameterReference(QStringLiteral("$(Unbekannt)")), QStringLiteral("$(Unbekannt)"));
}

// Templates over disciplines of an existing event, as the import windows use them: the
// results a discipline offers are read back from the server and matched by label.
TEST_F(Creation, EvaluationsFindTheirInputsByLabel) {
    const int event = client->create(QStringLiteral("Vorlagenimport")).ID;
    std::vector<TCreatedFromTemplate> made;
    // Each shipped discipline template is created on its own event discipline. The result names
    // the discipline and lists the results it offers.
    for (const char* n : {"Sprint_75m", "Weitsprung", "Schlagball"}) {
        made.push_back(createDisciplineFromTemplate(services(), *discipline(QString::fromUtf8(n)),
                                                    event, QString(), 0, nullptr, nullptr));
    }
    EXPECT_EQ(made[0].name, QStringLiteral("Sprint 75 m"));
    EXPECT_EQ(made[0].offered.size(), 2u) << "Leistung and Punkte";

    // Sources are rebuilt from only the discipline id and the results read back from the server.
    // This shows that matching needs nothing kept from creation.
    std::vector<TCreatedFromTemplate> sources;
    for (const auto& d : made) {
        TCreatedFromTemplate s;
        s.disciplineId = d.disciplineId;
        s.offered = offeredResultsOf(client->drs(), d.disciplineId);
        EXPECT_EQ(s.offered, d.offered);
        sources.push_back(s);
    }
    // The multi-event template is applied under the name "Zweikampf" to all three disciplines.
    // Inputs are matched by label, and only disciplines offering "Punkte" are connected.
    const TCreatedFromTemplate total = createResFromTemplate(
        services(), *evaluation(QStringLiteral("Mehrkampf")), event, QStringLiteral("Zweikampf"),
        QString(), nullptr, {&sources[0], &sources[1], &sources[2]}, nullptr);
    const auto tree = node(made[1].disciplineId, QStringLiteral("Zweikampf Gesamtpunkte"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->AggregatorInfo->ConnectedAggregators.size(), 2u)
        << "the ball throw offers no points";
    // idMap.value(1) is the id of the created total node; three aggregators are made in all.
    EXPECT_EQ(total.idMap.value(1), tree->ID);
    EXPECT_EQ(total.aggregators.size(), 3u);

    // Nothing fits: refused before anything is made.
    const auto before = client->drs().getGlobalParameters(event).size();
    // The ball throw alone offers no "Punkte", so the evaluation finds no input and fails with a
    // template error.
    EXPECT_EQ(errorOf([&] {
                  createResFromTemplate(services(), *evaluation(QStringLiteral("Mehrkampf")), event,
                                        QStringLiteral("Wurfwertung"), QString(), nullptr,
                                        {&sources[2]}, nullptr);
              }),
              QStringLiteral(
                  "Keine passenden Disziplinen für die Gesamtwertung \"Wurfwertung\" gefunden."));
    EXPECT_EQ(client->drs().getGlobalParameters(event).size(), before);

    // The free number of a numbered key.
    ASSERT_EQ(sources[2].offered.size(), 1u);
    // The throw's single offered result is its best-result node, used here as the holder of the
    // numbered keys.
    const int id = sources[2].offered[0].providerId;
    // With no numbered key set, the free index is 0.
    EXPECT_EQ(
        getUIInfoFreeStartIndex(client->drs(), QStringLiteral("ResultsTopLevelConnection"), id), 0);
    // Keys with suffix 0 and 3 are set, leaving a gap at 1 and 2. A non-numeric "X" suffix is also
    // set.
    client->cms().setUiInfo(QStringLiteral("ResultsTopLevelConnection0"), QStringLiteral("a"), id,
                            false);
    client->cms().setUiInfo(QStringLiteral("ResultsTopLevelConnection3"), QStringLiteral("b"), id,
                            false);
    client->cms().setUiInfo(QStringLiteral("ResultsTopLevelConnectionX"), QStringLiteral("c"), id,
                            false);
    // The expected 4 shows that the result is one past the highest numeric suffix: the gap is not
    // reused and "X" is ignored.
    EXPECT_EQ(
        getUIInfoFreeStartIndex(client->drs(), QStringLiteral("ResultsTopLevelConnection"), id), 4);
    // Each key prefix is counted separately. The expected 1 means this node already carries one
    // "ResultsOutputConnections" key with suffix 0.
    EXPECT_EQ(
        getUIInfoFreeStartIndex(client->drs(), QStringLiteral("ResultsOutputConnections"), id), 1);
}

// A competition type whose evaluation entries are written here, over the shipped templates.
std::unique_ptr<TCompetitionType> typeWithEvaluations(const QString& evaluations,
                                                      const QString& disciplines) {
    // A minimal type with one age class "M12", zero fees and no presentations. Multi-argument arg
    // fills %1 and %2 in one pass, so text inserted for disciplines is not rescanned for
    // placeholders.
    const QString xml = QStringLiteral(
                            "<CompetitionType><DisplayName>Test</DisplayName><AgeClasses>"
                            "<TeamStartFeeDefault>0</TeamStartFeeDefault>"
                            "<AthleteStartFeeDefault>0</AthleteStartFeeDefault>"
                            "<AgeClass><Name>M12</Name></AgeClass></AgeClasses>"
                            "<Disciplines>%1</Disciplines><ResultEvaluation>%2</ResultEvaluation>"
                            "<ResultPresentations/></CompetitionType>")
                            .arg(disciplines, evaluations);
    // The XML is parsed as if read from "test.pct".
    return TCompetitionType::Create(xml.toUtf8(), QStringLiteral("test.pct"));
}

TEST_F(Creation, IntermediateEvaluationsAreFoundByNameAndMayNotFormACycle) {
    // Each entry names a shipped evaluation together with its hash and lists the intermediate
    // evaluations it uses.
    const QString entry = QStringLiteral(
        "<ResultTemplate templateName=\"%1\" hashAlgorithm=\"SHA1\" hashValue=\"%2\">"
        "<IntermediateResultTemplates>%3</IntermediateResultTemplates></ResultTemplate>");
    const QString uses = QStringLiteral("<IntermediateResultTemplate templateName=\"%1\"/>");
    // The hash comes from the shipped evaluation itself, so each entry matches its template and
    // the cases fail only for the reason they test.
    const auto hashOf = [&](const char* n) {
        return evaluation(QString::fromUtf8(n))->secureHash();
    };
    struct Case {
        const char* what;
        QString evaluations;
        QString error;
    };
    // A cycle is reported with its full path, closing back at the start. A missing intermediate is
    // named as written. Without intermediates, the certificates find no discipline offering what
    // they take, and the evaluation is named with the class prefix, "M12 Urkunden".
    const Case cases[] = {
        {"A needs B needs A",
         entry.arg(QStringLiteral("Urkunden"), hashOf("Urkunden"), uses.arg("Disziplinplatz")) +
             entry.arg(QStringLiteral("Disziplinplatz"), hashOf("Disziplinplatz"),
                       uses.arg("Urkunden")),
         QStringLiteral("Die Zwischenwertungen verweisen im Kreis aufeinander: Urkunden -> "
                        "Disziplinplatz -> Urkunden")},
        {"A needs itself",
         entry.arg(QStringLiteral("Urkunden"), hashOf("Urkunden"), uses.arg("Urkunden")),
         QStringLiteral(
             "Die Zwischenwertungen verweisen im Kreis aufeinander: Urkunden -> Urkunden")},
        {"an unknown intermediate",
         entry.arg(QStringLiteral("Urkunden"), hashOf("Urkunden"), uses.arg("Vorlauf")),
         QStringLiteral("Zwischenwertung \"Vorlauf\" nicht gefunden")},
        {"no discipline offers what it takes",
         entry.arg(QStringLiteral("Urkunden"), hashOf("Urkunden"), QString()),
         QStringLiteral(
             "Keine passenden Disziplinen für die Gesamtwertung \"M12 Urkunden\" gefunden.")},
    };
    int n = 0;
    // Each case builds a fresh type and uses a new event name, "Kreis 1" to "Kreis 4", so the
    // rollback check of one case cannot be satisfied by another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto type = typeWithEvaluations(c.evaluations, QString());
        choose(*type, type->getAgeClasses().getAgeClass(0), {QStringLiteral("Sprint_50m")},
               {QStringLiteral("Urkunden")});
        const QString name = QStringLiteral("Kreis %1").arg(++n);
        // create rethrows after rolling back; errorOf turns the template error into its message.
        EXPECT_EQ(errorOf([&] { create(*type, settings(name)); }), c.error);
        EXPECT_FALSE(client->competitionNames().contains(name)) << "rolled back";
    }

    // Without disciplines left after the exclusions the evaluation is named by its template.
    auto type = typeWithEvaluations(
        QStringLiteral("<ResultTemplate templateName=\"Urkunden\" hashAlgorithm=\"SHA1\" "
                       "hashValue=\"%1\"><excludeInputs><Discipline templateName=\"Sprint_50m\"/>"
                       "</excludeInputs></ResultTemplate>")
            .arg(hashOf("Urkunden")),
        QString());
    choose(*type, type->getAgeClasses().getAgeClass(0), {QStringLiteral("Sprint_50m")},
           {QStringLiteral("Urkunden")});
    EXPECT_EQ(
        errorOf([&] { create(*type, settings(QStringLiteral("Ausgeschlossen"))); }),
        QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"Urkunden\" gefunden."));
}

// A discipline that does not suit an evaluation is refused by the server (143); the fault
// reaches the caller and the transaction leaves nothing behind.
TEST_F(Creation, AnUnsuitableInputEndsTheCreationWithTheServersFault) {
    // The certificates use the per-discipline place as an intermediate, and both the sprint and
    // the relay are chosen as disciplines.
    auto type = typeWithEvaluations(
        QStringLiteral("<ResultTemplate templateName=\"Urkunden\" hashAlgorithm=\"SHA1\" "
                       "hashValue=\"%1\"><IntermediateResultTemplates><IntermediateResultTemplate "
                       "templateName=\"Disziplinplatz\"/></IntermediateResultTemplates>"
                       "</ResultTemplate>")
            .arg(evaluation(QStringLiteral("Urkunden"))->secureHash()),
        QString());
    choose(*type, type->getAgeClasses().getAgeClass(0),
           {QStringLiteral("Sprint_50m"), QStringLiteral("Pendelstaffel")},
           {QStringLiteral("Urkunden")});
    // The server fault passes through create's rollback as a PljFault. It is not turned into a
    // template error.
    try {
        create(*type, settings(QStringLiteral("Staffel in den Urkunden")));
        ADD_FAILURE() << "created";
    } catch (const PljFault& f) {
        EXPECT_EQ(f.exceptionId(), 143);
        // The fault carries a single parameter, "Rangpunkte".
        EXPECT_EQ(f.parameters(), std::vector<QString>{QStringLiteral("Rangpunkte")});
    }
    // The rollback leaves no competition under this name.
    EXPECT_FALSE(client->competitionNames().contains(QStringLiteral("Staffel in den Urkunden")));
}

}  // namespace
