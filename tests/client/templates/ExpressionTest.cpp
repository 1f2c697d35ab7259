// Template expressions, boolean operators, constraints, switches and the conditional view.

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QLocale>
#include <functional>
#include <memory>

#include "client/templates/expressions/TBooleanExpression.h"
#include "client/templates/expressions/TConditionalSwitch.h"
#include "client/templates/expressions/TConstraintExpression.h"
#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/expressions/TXFcurrent.h"
#include "client/templates/expressions/TXMLConditionalNode.h"
#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/expressions/TXMLNode.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/model/TConstraintList.h"
#include "protocol/XmlDocument.h"

using namespace plj::client::templates;

namespace {

// A named item of a list; counts how often its name is read.
struct Item : TPublishedObject {
    explicit Item(QString n) : name(std::move(n)) {}
    QString name;
    // Mutable because readProperty is const yet has to count its own calls.
    mutable int reads = 0;
    // Only "Name", in any letter case, yields a value; every other property name gives nullopt.
    // Each successful read increments reads, which lets the Exists test count how many items a
    // search visited.
    std::optional<TPublishedValue> readProperty(const QString& p) const override {
        if (p.compare(QLatin1String("Name"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        ++reads;
        return TPublishedValue::ofString(name);
    }
};

// Stands in for a template age class: every kind of property a path can meet.
struct AgeClassFixture : TPublishedObject {
    QString name = QStringLiteral("Klasse 3");
    Item club{QStringLiteral("TSV Musterdorf")};
    std::vector<std::unique_ptr<Item>> disciplines;
    // Never filled, so the "Empty" property always publishes a list with zero entries.
    std::vector<const Item*> none;

    // Fills the disciplines in a fixed order: index 0 "Sprint 50 m", index 1 "Weitsprung", index 2
    // "Schlagball". The text cases rely on this: Disciplines[1] resolves to "Weitsprung", and
    // Disciplines[3] is out of range.
    AgeClassFixture() {
        for (const char* n : {"Sprint 50 m", "Weitsprung", "Schlagball"}) {
            disciplines.push_back(std::make_unique<Item>(QString::fromUtf8(n)));
        }
    }
    // The table is static and shared by every instance. Each lambda receives the instance it
    // reads, so nothing in the table holds per-object state. Grade is a fixed integer 3, Initial
    // the character 'K', Price is published as unsupported, and Club is an object, which is a
    // literal only when a further path step follows.
    std::optional<TPublishedValue> readProperty(const QString& p) const override {
        static const TPropertyTable<AgeClassFixture> table{
            {"Name", [](const AgeClassFixture& a) { return TPublishedValue::ofString(a.name); }},
            {"Grade", [](const AgeClassFixture&) { return TPublishedValue::ofInteger(3); }},
            {"Initial", [](const AgeClassFixture&) { return TPublishedValue::ofCharacter(u'K'); }},
            {"Price", [](const AgeClassFixture&) { return TPublishedValue::unsupported(); }},
            {"Club", [](const AgeClassFixture& a) { return TPublishedValue::ofObject(&a.club); }},
            {"Disciplines",
             [](const AgeClassFixture& a) {
                 // Holds non-owning pointers. The items stay owned by disciplines, so the
                 // published list is usable only while this fixture lives.
                 std::vector<const TPublishedObject*> l;
                 for (const auto& d : a.disciplines)
                     l.push_back(d.get());
                 return TPublishedValue::ofList(l);
             }},
            {"Empty", [](const AgeClassFixture& a) { return TPublishedValue::ofList(a.none); }},
        };
        // Looks up the requested property name in the table for this object and returns whatever
        // the table yields.
        return table.read(*this, p);
    }
};

// echo(x): its parameter followed by the path, to look at parameters and literals.
struct Echo : TEvalFunction {
    // Registered under the lower-case name "echo" with one declared parameter.
    Echo() : TEvalFunction(QStringLiteral("echo"), 1) {}
    // Concatenates the single parameter and the remaining path. For #echo('it''s') the path is
    // empty, so the result is just the unescaped literal "it's"; for
    // #echo(#current(AgeClass)/Name) the nested expression has already produced "Klasse 3".
    QString evaluate(const QStringList& p, const QString& path) const override {
        return p.first() + path;
    }
};

// None means no error was raised; Plain is an ETemplateError that matches none of the listed
// subclasses.
enum class Kind { None, Parse, FunctionEval, AfterLiteral, NotLiteral, Convert, List, Bool, Plain };

// The casts are tried in order and the first match decides. If one of these classes derives from
// another, the earlier check wins and the derived kind is never reported.
Kind kindOf(const ETemplateError& e) {
    if (dynamic_cast<const EExpressionParseException*>(&e))
        return Kind::Parse;
    if (dynamic_cast<const EFunctionEvalException*>(&e))
        return Kind::FunctionEval;
    if (dynamic_cast<const EPathAfterLiteralError*>(&e))
        return Kind::AfterLiteral;
    if (dynamic_cast<const EPathNotLeadingToLiteralError*>(&e))
        return Kind::NotLiteral;
    if (dynamic_cast<const EPropertyConvertError*>(&e))
        return Kind::Convert;
    if (dynamic_cast<const EListError*>(&e))
        return Kind::List;
    if (dynamic_cast<const EXMLBoolException*>(&e))
        return Kind::Bool;
    return Kind::Plain;
}

// Either value is set and kind is None, or error holds the exception message and kind its class.
struct Outcome {
    QString value;
    QString error;
    Kind kind = Kind::None;
};

// Only ETemplateError is turned into an Outcome. Any other exception leaves run and is reported by
// the test framework as a failure of the whole test.
Outcome run(const std::function<QString()>& f) {
    try {
        return {f(), {}, Kind::None};
    } catch (const ETemplateError& e) {
        return {{}, e.message(), kindOf(e)};
    }
}

class Templates : public ::testing::Test {
protected:
    // The German locale is needed for numbers written with a decimal comma, so that "2,5" compares
    // greater than "2,25" in the boolean cases. Both functions are registered on the shared
    // evaluator before every test.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Binds #current to this fixture's age class through a raw pointer.
        evaluator.registerFunction(std::make_unique<TXFcurrent>(&ageClass));
        evaluator.registerFunction(std::make_unique<Echo>());
    }

    // Parses into a shared_ptr-held document and returns its root node, so the node is not tied to
    // a local object that ends at return.
    IXMLNodePtr parse(const char* xml) {
        auto doc =
            std::make_shared<plj::ws::XmlDocument>(plj::ws::XmlDocument::parse(QByteArray(xml)));
        return TXMLNode::root(doc);
    }

    // Declared before evaluator, so the evaluator and its #current function are destroyed first
    // and never outlive the age class they point to.
    AgeClassFixture ageClass;
    TXMLEvaluator evaluator;
};

// Exactly one of value and error is non-null. kind is compared only when an error is expected.
struct TextCase {
    const char* text;
    const char* value;  // expected value, or
    const char* error;  // expected message
    Kind kind;
};

TEST_F(Templates, ExpressionsInTextsAndTheirErrors) {
    // "$($)" yields a lone "$", and text without "$(" passes through unchanged. The character
    // property Initial comes out as its numeric code, so 'K' gives "75". A quoted path '/Name'
    // behaves like an unquoted one.
    const TextCase cases[] = {
        {"Wertung $(#current(AgeClass)/Name) gesamt", "Wertung Klasse 3 gesamt", nullptr,
         Kind::None},
        {"$($)", "$", nullptr, Kind::None},
        {"kein Ausdruck (nur Klammern)", "kein Ausdruck (nur Klammern)", nullptr, Kind::None},
        {"$(#current(AgeClass)/Name)/$(#current(AgeClass)/Grade)", "Klasse 3/3", nullptr,
         Kind::None},
        {"$( #current(AgeClass) / Disciplines[1] / Name )", "Weitsprung", nullptr, Kind::None},
        {"$(#current(AgeClass)/Club/Name)", "TSV Musterdorf", nullptr, Kind::None},
        {"$(#current(AgeClass)/Initial)", "75", nullptr, Kind::None},
        {"$(#current(AgeClass)'/Name')", "Klasse 3", nullptr, Kind::None},
        {"$(#echo(#current(AgeClass)/Name))", "Klasse 3", nullptr, Kind::None},
        {"$(#echo('it''s'))", "it's", nullptr, Kind::None},
        {"$(#echo(')'))", ")", nullptr, Kind::None},
        {"$(#echo('a,b'))", "a,b", nullptr, Kind::None},
        {"$(#echo(x,))", "x", nullptr, Kind::None},
        {"Name: $(#current(AgeClass)/Name", nullptr,
         "No closing sign found: #current(AgeClass)/Name", Kind::Parse},
        {"$(current(AgeClass)/Name)", nullptr,
         "Error: expression must start with function: current(AgeClass)/Name", Kind::Parse},
        {"$()", nullptr, "Error: expression is empty", Kind::Parse},
        {"$(#current)", nullptr, "Function has no starting brace: #current", Kind::Parse},
        {"$(#Current(AgeClass)/Name)", nullptr, "Function not registered: Current", Kind::Parse},
        {"$(#current(AgeClass, Team)/Name)", nullptr, "Function \"current\" requires 1, found 2",
         Kind::Parse},
        {"$(#echo('a'b''))", nullptr, "Single \"'\" not allowed in literal string.", Kind::Parse},
        {"$(#echo('ab'c))", nullptr,
         "Literal has addtional character after closing literalSign: 'ab'c", Kind::Parse},
        {"$(#current(Team)/Name)", nullptr, "Invalid parameter for \"current\": Team",
         Kind::FunctionEval},
        {"$(#current(AgeClass)/Nope)", nullptr, "Invalid path element: Nope", Kind::FunctionEval},
        {"$(#current(AgeClass)/Disciplines[1/Name)", nullptr,
         "Unclosed objectindex in path: Disciplines[1", Kind::FunctionEval},
        {"$(#current(AgeClass)/Disciplines[-1]/Name)", nullptr, "Invalid objectindex in path: -1",
         Kind::FunctionEval},
        {"$(#current(AgeClass)/Disciplines[3]/Name)", nullptr, "FunctionEval: Index out of bounds",
         Kind::List},
        {"$(#current(AgeClass)/Disciplines/Name)", nullptr,
         "Path element \"Disciplines\" is an array but no valid index is specified", Kind::Convert},
        {"$(#current(AgeClass)/Name[0])", nullptr,
         "Path element \"Name\" is not an array but index is specified", Kind::Convert},
        {"$(#current(AgeClass)/Price)", nullptr, "Path element \"Price\" is not a supported type",
         Kind::Convert},
        {"$(#current(AgeClass)/Name/x)", nullptr,
         "Path \"/Name/x\" has further elements after literal string \"Name\" (Klasse 3).",
         Kind::AfterLiteral},
        {"$(#current(AgeClass)/Grade/x)", nullptr,
         "Path \"/Grade/x\" has further elements after literal number \"Grade\" (3).",
         Kind::AfterLiteral},
        {"$(#current(AgeClass)/Club)", nullptr,
         "Path \"/Club\" does not lead to a literal that can be evaluated.", Kind::NotLiteral},
    };
    // SCOPED_TRACE attaches the input text to any failure inside this iteration, so a failing row
    // can be identified.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome o = run([&] { return evaluator.evaluate(QString::fromUtf8(c.text)); });
        // On success the error must be empty, not just the value equal; this catches an error that
        // happens to come with the expected text.
        if (c.error == nullptr) {
            EXPECT_EQ(o.error, QString()) << "unexpected error";
            EXPECT_EQ(o.value, QString::fromUtf8(c.value));
        } else {
            // For expected errors only the message and the class are checked; the value is
            // ignored.
            EXPECT_EQ(o.error, QString::fromUtf8(c.error));
            EXPECT_EQ(o.kind, c.kind);
        }
    }
}

TEST_F(Templates, CurrentWithoutAgeClassAndRegistration) {
    // A separate evaluator whose #current has no age class, to show the error raised when the
    // function is evaluated rather than when it is registered.
    TXMLEvaluator unbound;
    unbound.registerFunction(std::make_unique<TXFcurrent>(nullptr));
    EXPECT_EQ(
        run([&] { return unbound.evaluate(QStringLiteral("$(#current(AgeClass)/Name)")); }).error,
        QStringLiteral("current: current AgeClass is not defined"));
    // Called directly with an empty parameter list, the function itself reports the wrong count.
    // This is separate from the evaluator's own count check seen in the text cases.
    EXPECT_EQ(
        run([&] { return TXFcurrent(&ageClass).evaluate({}, QStringLiteral("/Name")); }).error,
        QStringLiteral("Invalid parameter count for \"current\"."));

    // Registering a function under a name in use replaces the earlier one.
    unbound.registerFunction(std::make_unique<TXFcurrent>(&ageClass));
    // The second registration under "current" took effect, because this call now resolves the
    // bound age class.
    EXPECT_EQ(unbound.evaluate(QStringLiteral("$(#current(AgeClass)/Name)")),
              QStringLiteral("Klasse 3"));
    // Lookup by name is case-sensitive: "current" is found and "CURRENT" is not, which matches
    // "#Current" failing as not registered.
    EXPECT_NE(unbound.getFunctionForName(QStringLiteral("current")), nullptr);
    EXPECT_EQ(unbound.getFunctionForName(QStringLiteral("CURRENT")), nullptr);
}

// value is compared only when error is null.
struct BoolCase {
    const char* xml;
    bool value;
    const char* error;  // non-null: evaluation raises this
};

TEST_F(Templates, BooleanOperators) {
    // "equals" compares text case-sensitively, so "klasse 3" is false. The "greater" and "less"
    // operators parse numbers under the German locale. In the "$)a" case, "[0]" is appended to
    // "in" before it is evaluated, which is why the message shows it. "not" and "xor" count only
    // element children.
    const BoolCase cases[] = {
        {R"x(<exists in="#current(AgeClass)/Disciplines" item="/Name" value="Schlagball"/>)x", true,
         nullptr},
        {R"x(<exists in="#current(AgeClass)/Disciplines" item="/Name" value="Hochsprung"/>)x",
         false, nullptr},
        {R"x(<exists in="#current(AgeClass)/Empty" item="/Name" value="Sprint 50 m"/>)x", false,
         nullptr},
        {R"x(<exists in="#current(AgeClass)/Disciplines" item="/Name" value="x"><and/></exists>)x",
         false, "Exists must not have child tags"},
        {R"x(<exists in="#current(AgeClass)/Name" item="" value="x"/>)x", false,
         "Path element \"Name\" is not an array but index is specified"},
        // An "in" the index never walks through ends with an error, never searches forever.
        {R"x(<exists in="$)a" item="" value=""/>)x", false,
         "Error: expression must start with function: $)a[0]"},
        {R"x(<exists in="#current(AgeClass)/Disciplines[1]" item="/Name" value="x"/>)x", false,
         "Exists: \"#current(AgeClass)/Disciplines[1]\" does not lead to a list that ends"},
        {R"x(<equals expression1="$(#current(AgeClass)/Name)" expression2="Klasse 3"/>)x", true,
         nullptr},
        {R"x(<equals expression1="$(#current(AgeClass)/Name)" expression2="klasse 3"/>)x", false,
         nullptr},
        {R"x(<equals expression1="a" expression2="a"><and/></equals>)x", false,
         "Equals must not have child tags"},
        {R"x(<greater expression1="10" expression2="9"/>)x", true, nullptr},
        {R"x(<greater expression1="2,5" expression2="2,25"/>)x", true, nullptr},
        {R"x(<greater expression1="abc" expression2="1"/>)x", false,
         "Greater: expression1 is is not a number: abc"},
        {R"x(<greater expression1="1" expression2=""/>)x", false,
         "Greater: expression2 is is not a number: "},
        {R"x(<greater expression1="1" expression2="1"><or/></greater>)x", false,
         "\"Greater\" must not have child tags"},
        {R"x(<less expression1="$(#current(AgeClass)/Grade)" expression2="4"/>)x", true, nullptr},
        {R"x(<less expression1="x" expression2="4"/>)x", false,
         "Less: expression1 is is not a number: x"},
        {R"x(<less expression1="1" expression2="4"><or/></less>)x", false,
         "\"Less\" must not have child tags"},
        // Short-circuit: the erroneous second operand is never evaluated.
        {R"x(<and><equals expression1="a" expression2="b"/><greater expression1="x" expression2="1"/></and>)x",
         false, nullptr},
        {R"x(<or><equals expression1="a" expression2="a"/><greater expression1="x" expression2="1"/></or>)x",
         true, nullptr},
        {"<and/>", false, "\"and\" must not have child tags"},
        {"<or/>", false, "\"or\" must have child tags"},
        {R"x(<not>
              <!-- layout and comments do not count as operands -->
              <equals expression1="a" expression2="b"/>
            </not>)x",
         true, nullptr},
        {R"x(<not><equals expression1="a" expression2="a"/><equals expression1="a" expression2="a"/></not>)x",
         false, "\"not\" must not exactly have one child tag"},
        {R"x(<xor><equals expression1="a" expression2="a"/><equals expression1="a" expression2="b"/></xor>)x",
         true, nullptr},
        {R"x(<xor><equals expression1="a" expression2="a"/><equals expression1="b" expression2="b"/></xor>)x",
         false, nullptr},
        {R"x(<xor><and/><and/><and/></xor>)x", false, "\"xor\" must exactly have two child tags"},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.xml);
        // Built outside run, so only errors raised by evaluate are captured in the outcome. An
        // ETemplateError thrown while building would escape this loop.
        std::unique_ptr<TBooleanExpression> e =
            CreateBooleanExpressionFromNode(parse(c.xml), &evaluator);
        // The boolean result is rendered as "true" or "false" so that the string-based Outcome can
        // be reused.
        const Outcome o =
            run([&] { return e->evaluate() ? QStringLiteral("true") : QStringLiteral("false"); });
        if (c.error == nullptr) {
            EXPECT_EQ(o.error, QString());
            EXPECT_EQ(o.value, c.value ? QStringLiteral("true") : QStringLiteral("false"));
        } else {
            EXPECT_EQ(o.error, QString::fromUtf8(c.error));
        }
    }
}

TEST_F(Templates, ExistsStopsAtTheFirstMatchAndOperatorsAreCheckedWhenBuilt) {
    auto e = CreateBooleanExpressionFromNode(
        parse(R"x(<exists in="#current(AgeClass)/Disciplines" item="/Name" value="Schlagball"/>)x"),
        &evaluator);
    // "Schlagball" is the last of the three items, so each item's Name is read exactly once and
    // none is read twice.
    EXPECT_TRUE(e->evaluate());
    for (const auto& d : ageClass.disciplines)
        EXPECT_EQ(d->reads, 1);

    auto first = CreateBooleanExpressionFromNode(
        parse(
            R"x(<exists in="#current(AgeClass)/Disciplines" item="/Name" value="Sprint 50 m"/>)x"),
        &evaluator);
    EXPECT_TRUE(first->evaluate());
    EXPECT_EQ(ageClass.disciplines[1]->reads, 1);  // not read again

    // An unknown operator anywhere in the tree fails when the expression is built.
    const Outcome o = run([&] {
        // The unknown element sits two levels deep, yet CreateBooleanExpressionFromNode itself
        // throws, before any evaluate call.
        CreateBooleanExpressionFromNode(parse("<and><or><maybe/></or></and>"), &evaluator);
        return QString();
    });
    EXPECT_EQ(o.error, QStringLiteral("Logic operator not found: maybe"));
    // Bool is the kind that kindOf assigns to EXMLBoolException.
    EXPECT_EQ(o.kind, Kind::Bool);

    // Values are not cached: the same expression sees the changed object.
    auto named = CreateBooleanExpressionFromNode(
        parse(R"x(<equals expression1="$(#current(AgeClass)/Name)" expression2="Klasse 4"/>)x"),
        &evaluator);
    // The Name is read again on each evaluate call: it is false for "Klasse 3" and true after the
    // fixture is renamed to "Klasse 4".
    EXPECT_FALSE(named->evaluate());
    ageClass.name = QStringLiteral("Klasse 4");
    EXPECT_TRUE(named->evaluate());
}

TEST_F(Templates, Constraints) {
    // %1 is replaced with the failType through QString::arg. Grade is 3, so the inner equals is
    // true and the not is false, meaning the condition fails in both variants.
    const char* notThree =
        R"x(<constraint userFeedbackOnFail="Nicht für $(#current(AgeClass)/Name)" failType="%1">
        <not><equals expression1="$(#current(AgeClass)/Grade)" expression2="3"/></not></constraint>)x";
    TConstraintExpression incompliant(
        parse(QString::fromUtf8(notThree).arg("incompliant").toUtf8().constData()), &evaluator);
    // With failType "incompliant", a failing condition means the constraint is not fulfilled and
    // gives no warning. The fail message has its expression expanded, and check() reports Failed.
    EXPECT_FALSE(incompliant.isFullfilled());
    EXPECT_FALSE(incompliant.hasWarning());
    EXPECT_EQ(incompliant.getFailMessage(), QStringLiteral("Nicht für Klasse 3"));
    EXPECT_EQ(incompliant.check().status, TConstraintExpression::Outcome::Status::Failed);

    TConstraintExpression warn(parse(QString::fromUtf8(notThree).arg("warn").toUtf8().constData()),
                               &evaluator);
    // With failType "warn", the same failing condition still counts as fulfilled but raises a
    // warning, and check() reports Warning.
    EXPECT_TRUE(warn.isFullfilled());
    EXPECT_TRUE(warn.hasWarning());
    EXPECT_EQ(warn.check().status, TConstraintExpression::Outcome::Status::Warning);

    EXPECT_EQ(
        run([&] {
            // An unknown failType is rejected when the constraint is constructed, before anything
            // is evaluated.
            TConstraintExpression(
                parse(
                    R"x(<constraint userFeedbackOnFail="x" failType="error"><and/></constraint>)x"),
                &evaluator);
            return QString();
        }).error,
        QStringLiteral("Invalid failType in constraint (use \"warn\" or \"incompliant\")"));

    // An expression that cannot be evaluated is an error outcome, never a fulfilled constraint.
    TConstraintExpression broken(
        parse(R"x(<constraint userFeedbackOnFail="Mindestens drei" failType="incompliant">
                   <greater expression1="$(#current(AgeClass)/Price)" expression2="3"/></constraint>)x"),
        &evaluator);
    // isFullfilled passes the conversion error of the unsupported Price property on to the caller.
    EXPECT_THROW(broken.isFullfilled(), EPropertyConvertError);
    // check() catches that same error instead. It reports Error with a message made of a German
    // prefix, the constraint's feedback text in quotes and the original error message.
    const TConstraintExpression::Outcome o = broken.check();
    EXPECT_EQ(o.status, TConstraintExpression::Outcome::Status::Error);
    EXPECT_EQ(
        o.message,
        QStringLiteral("Beim Auswerten von Veranstaltungsbedingung \"Mindestens drei\" ist ein "
                       "Fehler aufgetreten: Path element \"Price\" is not a supported type"));

    // In a list: such an "incompliant" constraint does not hold, such a "warn" one holds and
    // does not warn.
    const char* unreadable =
        R"x(<constraint userFeedbackOnFail="x" failType="%1">
            <less expression1="$(#current(AgeClass)/Price)" expression2="3"/></constraint>)x";
    TConstraintList incompliantList;
    incompliantList.add(
        parse(QString::fromUtf8(unreadable).arg("incompliant").toUtf8().constData()), &evaluator);
    // Per the comment above, the unreadable "incompliant" constraint makes verify() false, and no
    // warning is reported either.
    EXPECT_FALSE(incompliantList.verify());
    EXPECT_FALSE(incompliantList.hasWarnings());
    TConstraintList warnList;
    warnList.add(parse(QString::fromUtf8(unreadable).arg("warn").toUtf8().constData()), &evaluator);
    // The unreadable "warn" constraint lets verify() hold and adds no warning.
    EXPECT_TRUE(warnList.verify());
    EXPECT_FALSE(warnList.hasWarnings());
}

// Lists only element children, as "localName=value of n", so whitespace text and comments never
// show up in the comparison.
QStringList elementNames(const TXMLNodeList& list) {
    QStringList out;
    // elements() of the view's child list is what the switch resolution is judged by: switch
    // contents appear here in place of the switch.
    for (const IXMLNodePtr& n : list.elements())
        out << n->localName() + u'=' + n->attribute(QStringLiteral("n"));
    return out;
}

// Trace for Grade 3 and Name "Klasse 3". 3 > 2 is true, so the outer "then" contributes
// Pendelstaffel plus the nested switch. "Klasse 3" is not "Klasse 4", so the nested "else" gives
// Weitsprung. 3 < 2 is false and that switch has no "else", so it gives nothing.
TEST_F(Templates, ConditionalViewResolvesSwitchesInPlace) {
    const IXMLNodePtr root = parse(R"x(<Disciplines>
        <Discipline n="Sprint $(#current(AgeClass)/Name)"/>
        <conditionalSwitch>
          <greater expression1="$(#current(AgeClass)/Grade)" expression2="2"/>
          <then>
            <Discipline n="Pendelstaffel"/>
            <conditionalSwitch>
              <equals expression1="$(#current(AgeClass)/Name)" expression2="Klasse 4"/>
              <then><Discipline n="Hochsprung"/></then>
              <else><Discipline n="Weitsprung"/></else>
            </conditionalSwitch>
          </then>
        </conditionalSwitch>
        <conditionalSwitch>
          <less expression1="$(#current(AgeClass)/Grade)" expression2="2"/>
          <then><Discipline n="Zielwurf"/></then>
        </conditionalSwitch>
        <Discipline n="Schlagball"/>
      </Disciplines>)x");
    // The view wraps the source tree and resolves switches and expressions when it is read.
    const IXMLNodePtr view = TXMLConditionalNode::create(root, &evaluator);
    EXPECT_EQ(elementNames(view->childNodes()),
              (QStringList{"Discipline=Sprint Klasse 3", "Discipline=Pendelstaffel",
                           "Discipline=Weitsprung", "Discipline=Schlagball"}));
    // No conditionalSwitch element survives in the view's children; each has been replaced by the
    // nodes it selected.
    for (const IXMLNodePtr& n : view->childNodes())
        EXPECT_NE(n->localName(), QStringLiteral("conditionalSwitch"));

    // Read again after the age class changed: the switches are evaluated anew.
    ageClass.name = QStringLiteral("Klasse 4");
    // The same view, read again, now takes the nested "then" branch (Hochsprung). The attribute
    // expression in the first Discipline is also re-expanded to "Klasse 4".
    EXPECT_EQ(elementNames(view->childNodes()),
              (QStringList{"Discipline=Sprint Klasse 4", "Discipline=Pendelstaffel",
                           "Discipline=Hochsprung", "Discipline=Schlagball"}));

    // A switch whose condition is false and that has no "else" contributes nothing.
    const IXMLNodePtr lonely =
        parse(R"x(<s><equals expression1="a" expression2="b"/><then><x/></then></s>)x");
    // TConditionalSwitch is used directly on a parsed element. Its condition "a" = "b" is false
    // and it has no "else", so it yields zero nodes.
    EXPECT_EQ(TConditionalSwitch(lonely, &evaluator).getEffectiveNodes().count(), 0);
}

TEST_F(Templates, ConditionalViewReadsExpandedAndForwardsTheRest) {
    // Mixes an attribute with an expression, a plain attribute and a child whose text holds an
    // expression, all inside a prefixed namespace.
    const IXMLNodePtr root = parse(
        R"x(<plj:Entry xmlns:plj="urn:x" name="Staffel $(#current(AgeClass)/Name)" plain="ohne"><Name>$(#current(AgeClass)/Grade). Klasse</Name></plj:Entry>)x");
    const IXMLNodePtr view = TXMLConditionalNode::create(root, &evaluator);
    // Attribute values are read with their expressions expanded.
    EXPECT_EQ(view->attribute(QStringLiteral("name")), QStringLiteral("Staffel Klasse 3"));
    // A missing attribute comes back as a null QString, not merely an empty one.
    EXPECT_TRUE(view->attribute(QStringLiteral("missing")).isNull());
    // Child text is expanded through every read path: childValue, text and the nodeValue of the
    // first child node.
    EXPECT_EQ(view->childValue(QStringLiteral("Name")), QStringLiteral("3. Klasse"));
    EXPECT_EQ(view->text(), QStringLiteral("3. Klasse"));
    EXPECT_EQ(view->childNodes()[0]->nodeValue(), QStringLiteral("3. Klasse"));
    // Name, namespace, DOM node and owner document are passed through unchanged from the source
    // node.
    EXPECT_EQ(view->localName(), QStringLiteral("Entry"));
    EXPECT_EQ(view->nodeName(), QStringLiteral("plj:Entry"));
    EXPECT_EQ(view->namespaceURI(), QStringLiteral("urn:x"));
    EXPECT_EQ(view->prefix(), QStringLiteral("plj"));
    EXPECT_EQ(view->domNode(), root->domNode());
    EXPECT_EQ(view->ownerDocument(), root->ownerDocument());
    EXPECT_TRUE(view->hasAttribute(QStringLiteral("plain")));
    EXPECT_EQ(view->findNamespaceURI(QStringLiteral("plj")), QStringLiteral("urn:x"));
    // The view is read-only, and setReadOnly(false) leaves it read-only.
    EXPECT_TRUE(view->readOnly());
    view->setReadOnly(false);
    EXPECT_TRUE(view->readOnly());

    // Builds the expected message for an unsupported read or navigation operation.
    const auto op = [](const char* x) {
        return QStringLiteral("TXMLConditionalNode: Operation %1 not supported").arg(x);
    };
    // Builds the expected message for an unsupported write operation. TransformNode's message has
    // a different shape and is spelled out separately below.
    const auto write = [](const char* x) {
        return QStringLiteral("TXMLConditionalNode: Write Operation (%1) not supported").arg(x);
    };
    const QString s = QStringLiteral("x");
    // Each call is paired with the exact message it must raise. Both AddChild overloads share one
    // message.
    const std::vector<std::pair<QString, std::function<void()>>> calls = {
        {op("GetAttributeNodes"), [&] { view->attributeNodes(); }},
        {op("GetCollection"), [&] { view->collection(); }},
        {op("GetHasChildNodes"), [&] { view->hasChildNodes(); }},
        {op("GetParentNode"), [&] { view->parentNode(); }},
        {op("GetXML"), [&] { view->xml(); }},
        {op("NextSibling"), [&] { view->nextSibling(); }},
        {op("PreviousSibling"), [&] { view->previousSibling(); }},
        {op("Normalize"), [&] { view->normalize(); }},
        {op("Resync"), [&] { view->resync(); }},
        {op("AddChild"), [&] { view->addChild(s); }},
        {op("AddChild"), [&] { view->addChild(s, s); }},
        {op("CloneNode"), [&] { view->cloneNode(true); }},
        {op("DeclaredNamespace"), [&] { view->declareNamespace(s, s); }},
        {write("SetAttribute"), [&] { view->setAttribute(s, s); }},
        {write("SetChildValue"), [&] { view->setChildValue(s, s); }},
        {write("SetNodeValue"), [&] { view->setNodeValue(s); }},
        {write("SetText"), [&] { view->setText(s); }},
        {write("SetAttributeNS"), [&] { view->setAttributeNS(s, s, s); }},
        {QStringLiteral("TXMLConditionalNode: Write Operation TransformNode not supported"),
         [&] { view->transformNode(*root); }},
    };
    // Each call runs inside run, so a call that throws nothing yields an empty error and fails the
    // comparison.
    for (const auto& [message, call] : calls) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(run([&] {
                      call();
                      return QString();
                  }).error,
                  message);
    }
    // The source is untouched by all of this.
    EXPECT_EQ(root->attribute(QStringLiteral("plain")), QStringLiteral("ohne"));
}

}  // namespace
