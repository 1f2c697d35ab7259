// The setup wizard without a server: the warning manager, the choice of templates with the
// type's constraints and recommendations, the documentation collected, the checks of typed
// and handed-over values, the window of parameters made on the fly, and the pages' checks as
// the user meets them.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ScriptedPrompter.h"
#include "WizardTestSupport.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/CTT_AgeClasses.h"
#include "client/templates/model/CTT_MetaDataItem.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TCompTypePageInfo.h"
#include "client/wizard/TTemplateSelection.h"
#include "client/wizard/TUnmappedParameterWarningForm.h"
#include "client/wizard/TWarningManager.h"
#include "client/wizard/TWarningPanel.h"
#include "client/wizard/TWizardContext.h"
#include "client/wizard/TWizardFinishInfo.h"
#include "client/wizard/TWizardImportData.h"
#include "client/wizard/TWizardTemplateCatalog.h"

using namespace plj::client;
using namespace plj::client::wizard;
using plj::client::templates::TCompetitionType;
using plj::client::templates::TTemplateFolders;
using plj::client::test::PrompterScript;

namespace {

const QString kBin = QStringLiteral(PLJ_BIN_DIR);

// Smaller type numbers are more severe here: 0 is an error, 1 a warning and 2 a hint, as the
// caption cases below show. The manager keeps messages per origin page, so setMessages for an
// origin replaces that origin's whole list rather than adding to it.
TEST(WarningManager, ShowsTheMostSevereTypeAndReplacesAPagesMessages) {
    TWarningManager m;
    // With no messages the result is -1, which lies below every real type, so a caller can tell
    // "nothing to show" apart from an error at 0.
    EXPECT_EQ(m.mostSevereType(), -1);
    m.setMessages("A", {TWizardMessage("A", "a1", "Hinweis A", 2)});
    m.setMessages(
        "B", {TWizardMessage("B", "b1", "Warnung B", 1), TWizardMessage("B", "b1", "doppelt", 1)});
    // A holds a hint (2) and B a warning (1), so the smallest number, 1, is reported.
    EXPECT_EQ(m.mostSevereType(), 1);
    // B's two messages share the id "b1" and only one of them is kept, so the total is one from A
    // plus one from B, which is 2.
    EXPECT_EQ(m.messages().size(), 2u) << "an id is kept once";
    // Replacing A's list drops "a1" entirely, and the new error (0) becomes the most severe type.
    m.setMessages("A", {TWizardMessage("A", "a2", "Fehler A", 0)});
    EXPECT_EQ(m.mostSevereType(), 0);
    // hasErrors is asked per origin, and only A holds a type 0 message.
    EXPECT_TRUE(m.hasErrors("A"));
    EXPECT_FALSE(m.hasErrors("B"));
    // The details text lists each message after three spaces. With an error present, the closing
    // sentence refuses creation and quotes the type name passed in. The expected order puts A's
    // replaced list after B's, not in A's first place.
    EXPECT_EQ(m.detailsText("Sportfest"),
              QStringLiteral("Folgende potenzielle Probleme wurden identifiziert:\n"
                             "   Warnung B\n   Fehler A\n\n"
                             "Die Veranstaltung kann nicht angelegt werden. Es bestehen Fehler "
                             "nach den technischen Vorgaben des Veranstaltungstyps \"Sportfest\""));
    // Only B's warning is left, so the most severe type falls back to 1, and the closing text
    // switches to the milder wording checked next.
    m.removeOrigin("A");
    EXPECT_EQ(m.mostSevereType(), 1);
    EXPECT_TRUE(m.detailsText("X").endsWith(
        QStringLiteral("ggf. entspricht sie aber nicht den offiziellen Vorgaben des "
                       "Veranstaltungstyps \"X\". Probleme beim Anlegen oder später bei der "
                       "Ergebnisauswertung können dabei nicht ausgeschlossen werden.")));

    // One row per message type: the caption shown on the panel and its background colour.
    struct Case {
        int type;
        const char* caption;
        QColor colour;
    };
    for (const Case& c : {Case{0, "Fehler:", QColor(0xFF, 0x80, 0x80)},
                          Case{1, "Warnung:", QColor(0xFF, 0xFF, 0x60)},
                          Case{2, "Hinweis:", QColor(0x80, 0x80, 0xFF)}}) {
        EXPECT_EQ(TWarningManager::caption(c.type), QString::fromUtf8(c.caption));
        EXPECT_EQ(TWarningManager::colour(c.type), c.colour);
    }

    // The panel is built on the manager and follows it: it is shown while messages exist, with the
    // caption and window colour of the most severe type (the warning, 1).
    TWarningPanel panel(m);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.captionLabel()->text(), QStringLiteral("Warnung:"));
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x60));
    // flash switches the window colour for a while. qWaitFor then polls for up to 3000 ms until
    // isFlashing turns false, after which the severity colour must be back.
    panel.flash();
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(0x00, 0x00, 0x9F));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isFlashing(); }, 3000));
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x60));
    // Clearing the manager hides the panel, so the panel reacts to later changes of the manager,
    // not only to its state at construction.
    m.clear();
    EXPECT_TRUE(panel.isHidden());
}

class TemplateChoice : public ::testing::Test {
protected:
    // Each load call is expected to return an empty result for the shipped files. Every selection
    // in these tests is built on a catalog that was loaded first.
    void SetUp() override {
        type = TCompetitionType::Create(
            kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"));
        EXPECT_TRUE(catalog.loadDisciplines().isEmpty());
        EXPECT_TRUE(catalog.loadEvaluations().isEmpty());
    }
    // Dereferences the type's i-th age class. Indices 0 and 2 are used, and index 0 is the class
    // whose pages are named "Klasse 1".
    templates::CTT_AgeClassType& ageClass(int i) { return *type->getAgeClasses().getAgeClass(i); }
    // Each row's display name, with "*" appended when the type does not recommend it, so one list
    // shows both the order and the recommendation.
    static QStringList names(const std::vector<TTemplateSelection::Row>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.displayName + (r.recommended ? QString() : QStringLiteral("*"));
        return out;
    }
    // Each message as "<type> <text>", for example "0 Disziplinen Klasse 1: ...", so severity,
    // wording and order are compared in one go.
    static QStringList texts(const TTemplateSelection::Check& check) {
        QStringList out;
        for (const auto& m : check.messages)
            out << QStringLiteral("%1 %2").arg(m.type()).arg(m.text());
        return out;
    }

    TWizardTemplateCatalog catalog{TTemplateFolders(kBin)};
    std::unique_ptr<TCompetitionType> type;
};

TEST_F(TemplateChoice, ListsRecommendedTemplatesByFilterWithTheirKindColour) {
    TTemplateSelection first(TTemplateSelection::Kind::Discipline, ageClass(0), catalog);
    EXPECT_EQ(first.origin(), QStringLiteral("Disziplinen Klasse 1"));
    // Two fixed filters come first, then the kinds of templates offered for this class.
    EXPECT_EQ(first.filters(),
              (QStringList{"Empfohlene Vorlagen", "Alle Vorlagen", "Lauf", "Sprung", "Wurf"}));
    // The type's recommended templates in their order. Each of the three kinds (Lauf, Sprung,
    // Wurf) gets its own row colour.
    const auto recommended = first.rows(TTemplateSelection::kRecommended);
    EXPECT_EQ(names(recommended), (QStringList{"Sprint 50 m", "Weitsprung", "Schlagball"}));
    EXPECT_EQ(recommended[0].colour, 0xFFC0C0u);
    EXPECT_EQ(recommended[1].colour, 0xFFFFC0u);
    EXPECT_EQ(recommended[2].colour, 0xC0FFC0u);
    // kAll lists the recommended rows first and the rest after them, marked "*". A second,
    // unrecommended "Weitsprung" shows that display names can repeat.
    EXPECT_EQ(names(first.rows(TTemplateSelection::kAll)),
              (QStringList{"Sprint 50 m", "Weitsprung", "Schlagball", "Pendelstaffel*",
                           "Sprint 75 m*", "Weitsprung*", "Wurf 200 g*"}));
    // The "Wurf" filter yields only Schlagball; "Wurf 200 g" from the full list is not among its
    // rows.
    EXPECT_EQ(names(first.rows(QStringLiteral("Wurf"))), QStringList{QStringLiteral("Schlagball")});

    // The relay only from the third class on (a switch on the age class's age).
    TTemplateSelection third(TTemplateSelection::Kind::Discipline, ageClass(2), catalog);
    // The "Staffel" filter exists only for a class that is offered the relay; the filter list of
    // the first class above has none.
    EXPECT_TRUE(third.filters().contains(QStringLiteral("Staffel")));
    EXPECT_EQ(names(third.rows(TTemplateSelection::kRecommended)).last(),
              QStringLiteral("Pendelstaffel"));
}

TEST_F(TemplateChoice, TheChoiceRaisesTheTypesConstraintsAndRecommendations) {
    TTemplateSelection s(TTemplateSelection::Kind::Discipline, ageClass(0), catalog);
    // Before any choice, check reports the type's own rules for the first class: an error (0) for
    // fewer than two disciplines and a warning (1) about the sprint. Each message text starts with
    // the page origin.
    EXPECT_EQ(texts(s.check()),
              (QStringList{"0 Disziplinen Klasse 1: Für Klasse 1 müssen mindestens zwei "
                           "Disziplinen gewählt werden.",
                           "1 Disziplinen Klasse 1: Der Sprint gehört zu jedem Sportfest."}));
    const auto rows = s.rows(TTemplateSelection::kAll);
    // select returns whether the template was added. A second select of the same wrapper returns
    // false and adds nothing.
    EXPECT_TRUE(s.select(rows[1].wrapper));
    EXPECT_FALSE(s.select(rows[1].wrapper)) << "chosen once";
    // Weitsprung plus Sprint 50 m satisfy both rules, so the check becomes empty. The choice is
    // also written through to the age class, which then holds 2 disciplines.
    EXPECT_TRUE(s.select(rows[0].wrapper));
    EXPECT_TRUE(texts(s.check()).isEmpty()) << texts(s.check()).join('\n').toStdString();
    EXPECT_EQ(ageClass(0).selectedDisciplines().size(), 2u);

    // A template the type does not recommend raises only a warning (1), which names the template
    // in parentheses after the origin.
    EXPECT_TRUE(s.select(rows[4].wrapper));  // Sprint 75 m, not offered by the type
    EXPECT_EQ(texts(s.check()),
              QStringList{"1 Disziplinen Klasse 1 (Sprint 75 m): Vorlage wird nicht vom "
                          "Veranstaltungstyp empfohlen"});
    // The indices refer to selected() in the order of selection: Weitsprung, Sprint 50 m, Sprint
    // 75 m. Removing 0 and 2 leaves Sprint 50 m, and the age class's own selection shrinks to one
    // item as well.
    s.deselect({0, 2});
    ASSERT_EQ(s.selected().size(), 1u);
    EXPECT_EQ(s.selected()[0]->displayName(), QStringLiteral("Sprint 50 m"));
    EXPECT_EQ(ageClass(0).disciplineSelection().items().size(), 1u);

    // Evaluations: the type's default, and one it forbids to choose alone.
    TTemplateSelection e(TTemplateSelection::Kind::ResultEvaluation, ageClass(0), catalog);
    // selectDefaults picks the type's default evaluation, which is Urkunden.
    e.selectDefaults();
    ASSERT_EQ(e.selected().size(), 1u);
    EXPECT_EQ(e.selected()[0]->displayName(), QStringLiteral("Urkunden"));
    const auto evals = e.rows(TTemplateSelection::kRecommended);
    ASSERT_EQ(names(evals), (QStringList{"Disziplinplatz", "Urkunden"}));
    // Disziplinplatz is added next to Urkunden, yet the error about choosing it alone is still
    // expected. contains is used because the check may also carry other messages.
    e.select(evals[0].wrapper);
    const QStringList messages = texts(e.check());
    EXPECT_TRUE(messages.contains(QStringLiteral(
        "0 Auswertungen Klasse 1: Der Disziplinplatz wird mit den Urkunden je Disziplin angelegt "
        "und kann nicht allein gewählt werden.")))
        << messages.join('\n').toStdString();
}

// A constraint whose path does not resolve is told with the evaluator's message. An
// "incompliant" one is an error on the page (it cannot be shown to hold); a "warn" one counts
// as not warning.
TEST(TemplateFiles, AConstraintThatCannotBeEvaluatedIsToldAndAnErrorWhenIncompliant) {
    // Runs the same change twice, once for each failType, each time in a fresh temporary folder.
    for (const char* failType : {"warn", "incompliant"}) {
        SCOPED_TRACE(failType);
        QTemporaryDir program;
        const QString pct = program.filePath(QStringLiteral("Grundschulsportfest.pct"));
        QFile source(kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(source.readAll());
        // The start of the discipline constraints in the shipped file. The ASSERT makes a changed
        // shipped file fail here instead of quietly testing an unchanged type.
        const QString anchor = QStringLiteral("<Disciplines>\n    <Constraints>");
        ASSERT_TRUE(xml.contains(anchor));
        // Inserts, as the first discipline constraint, one whose expression reads Price below the
        // current age class. The test expects its evaluation to fail.
        xml.replace(anchor,
                    anchor + QStringLiteral("<constraint userFeedbackOnFail=\"Sprint zuerst\" "
                                            "failType=\"%1\"><equals expression1=\"$(#"
                                            "current(AgeClass)/Price)\" expression2=\"1\"/>"
                                            "</constraint>")
                                 .arg(QLatin1String(failType)));
        QFile broken(pct);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(xml.toUtf8());
        broken.close();

        // Templates still come from kBin; only the type is created from the changed copy in the
        // temporary folder.
        TWizardTemplateCatalog catalog{TTemplateFolders(kBin)};
        catalog.loadDisciplines();
        auto type = TCompetitionType::Create(pct);
        TTemplateSelection s(TTemplateSelection::Kind::Discipline,
                             *type->getAgeClasses().getAgeClass(0), catalog);
        const TTemplateSelection::Check check = s.check();
        // Exactly one evaluation error is expected. It starts with a fixed sentence quoting the
        // constraint's userFeedbackOnFail, followed by the evaluator's own message.
        ASSERT_EQ(check.evaluationErrors.size(), 1);
        EXPECT_TRUE(check.evaluationErrors[0].startsWith(
            QStringLiteral("Beim Auswerten von Veranstaltungsbedingung \"Sprint zuerst\" ist ein "
                           "Fehler aufgetreten: ")))
            << check.evaluationErrors[0].toStdString();
        // Looks for the page message that carries the same text after the origin prefix. error
        // stays false if no such message exists or it is not an Error, so for "warn" the message
        // may be absent or milder.
        bool error = false;
        for (const auto& m : check.messages) {
            if (m.text() == QStringLiteral("Disziplinen Klasse 1: ") + check.evaluationErrors[0])
                error = m.type() == TWizardMessage::Error;
        }
        EXPECT_EQ(error, std::string(failType) == "incompliant");
    }
}

// Builds a program folder holding the type and every template except Schlagball.pdt, so the type's
// Schlagball entry has no file.
TEST(TemplateFiles, AnEntryWithoutItsFileIsReportedAndNotListed) {
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("CompetitionTypes")));
    QDir().mkpath(program.filePath(QStringLiteral("Templates")));
    QFile::copy(kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"),
                program.filePath(QStringLiteral("CompetitionTypes/Grundschulsportfest.pct")));
    for (const QString& f : QDir(kBin + QStringLiteral("/Templates")).entryList(QDir::Files)) {
        if (f != QLatin1String("Schlagball.pdt"))
            QFile::copy(kBin + QStringLiteral("/Templates/") + f,
                        program.filePath(QStringLiteral("Templates/") + f));
    }
    // A changed file no longer matches its entry: it is listed as a template of its own.
    QFile changed(program.filePath(QStringLiteral("Templates/Sprint_50m.pdt")));
    // One appended newline is enough for the entry to stop matching. The file is then expected
    // among missingEntries and listed as a template the type does not recommend.
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("\n");
    changed.close();

    TWizardTemplateCatalog catalog{TTemplateFolders(program.path())};
    catalog.loadDisciplines();
    auto type = TCompetitionType::Create(
        program.filePath(QStringLiteral("CompetitionTypes/Grundschulsportfest.pct")));
    TTemplateSelection s(TTemplateSelection::Kind::Discipline,
                         *type->getAgeClasses().getAgeClass(0), catalog);
    // Both entries are reported, the changed one before the absent one.
    EXPECT_EQ(s.missingEntries(), (QStringList{"Sprint_50m", "Schlagball"}));
    QStringList rows;
    for (const auto& r : s.rows(TTemplateSelection::kAll))
        rows << r.displayName + (r.recommended ? QString() : QStringLiteral("*"));
    // With Sprint 50 m no longer matching, Weitsprung becomes the first row, and the changed file
    // still shows up as "Sprint 50 m*".
    EXPECT_EQ(rows.first(), QStringLiteral("Weitsprung"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Sprint 50 m*")));
    // The absent file yields a hint (2) that names "Schlagball" in quotes.
    bool hint = false;
    for (const auto& m : s.check().messages) {
        if (m.type() == TWizardMessage::Hint && m.text().contains(QStringLiteral("\"Schlagball\"")))
            hint = true;
    }
    EXPECT_TRUE(hint);
}

TEST(TemplateFiles, DocumentationOfTheChosenDisciplinesOncePerDisciplineSortedByName) {
    TWizardTemplateCatalog catalog{TTemplateFolders(kBin)};
    catalog.loadDisciplines();
    auto type = TCompetitionType::Create(
        kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"));
    auto& first = *type->getAgeClasses().getAgeClass(0);
    auto& third = *type->getAgeClasses().getAgeClass(2);
    TTemplateSelection a(TTemplateSelection::Kind::Discipline, first, catalog);
    TTemplateSelection c(TTemplateSelection::Kind::Discipline, third, catalog);
    // Both classes pick all of their recommended disciplines. Documentation is then collected only
    // for the classes listed in getSelectedAgeClasses.
    for (const auto& r : a.rows(TTemplateSelection::kRecommended))
        a.select(r.wrapper);
    for (const auto& r : c.rows(TTemplateSelection::kRecommended))
        c.select(r.wrapper);
    type->getSelectedAgeClasses() = {&first};
    catalog.collectDocumentation(*type);
    // With only the first class selected, Schlagball is the only one of its choices that has
    // documentation.
    EXPECT_EQ(type->documentation().names(), QStringList{QStringLiteral("Schlagball")});
    type->getSelectedAgeClasses() = {&first, &third};
    catalog.collectDocumentation(*type);
    // The third class adds Pendelstaffel. Schlagball, chosen in both classes, appears once, and
    // the names are sorted.
    EXPECT_EQ(type->documentation().names(), (QStringList{"Pendelstaffel", "Schlagball"}));
    // The file names are paths whose order follows the sorted names, so index 0 belongs to
    // Pendelstaffel.
    EXPECT_TRUE(
        type->documentation().fileNames()[0].endsWith(QStringLiteral("/Pendelstaffel.pdf")));
}

TEST(HandOver, ValuesOfTheSessionAreCheckedInOrder) {
    TCompSetupWizardModel model{TTemplateFolders(kBin)};
    // An empty result is expected from loading the shipped types, which checkImport compares
    // against below.
    EXPECT_TRUE(model.loadCompetitionTypes().isEmpty());
    QFile file(kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());

    // The values are read under the keys "k7_name" and "k7_date". Without a type entry, typeXml
    // holds the text "empty", which checkImport reports as an invalid type.
    const auto data = TWizardImportData::fromSessionInformation(
        {{"k7_name", " Sportfest "}, {"k7_date", "2026-06-19"}});
    EXPECT_EQ(data.typeXml, QStringLiteral("empty")) << "a missing type";

    struct Case {
        QString name, date, type;
        QString error;
    };
    // The same XML with CRLF line ends must still be recognised as the shipped type.
    QString windowsLines = xml;
    windowsLines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // The name is trimmed, so " Sportfest " passes as "Sportfest". XML that differs from a shipped
    // type even by a trailing comment is refused. The last case has all three values wrong but
    // reports only the type, so the type is checked before name and date. A day that does not
    // exist in its month fails like a wrong format.
    const QList<Case> cases{
        {" Sportfest ", "2026-06-19", xml, {}},
        {"Sportfest", "2026-06-19", windowsLines, {}},
        {"Sportfest", "2026-06-19", xml + QStringLiteral("<!-- -->"),
         "Import fehlgeschlagen: Ungültiger Veranstaltungstyp"},
        {"Sportfest", "2026-06-19", "empty", "Import fehlgeschlagen: Ungültiger Veranstaltungstyp"},
        {"   ", "2026-06-19", xml, "Import fehlgeschlagen: Ungültiger Veranstaltungsname"},
        {"Sportfest", "19.06.2026", xml, "Import fehlgeschlagen: Ungültiges Datum"},
        {"Sportfest", "2026-02-30", xml, "Import fehlgeschlagen: Ungültiges Datum"},
        {"", "kein Datum", "empty", "Import fehlgeschlagen: Ungültiger Veranstaltungstyp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u'|' + c.date).toStdString());
        TWizardImportData d;
        d.name = c.name;
        d.date = c.date;
        d.typeXml = c.type;
        // The result is a variant: either an Import with the trimmed name, the parsed date and the
        // matching type, or the error text as a QString.
        const auto result = model.checkImport(d);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<TCompSetupWizardModel::Import>(result));
            const auto& ok = std::get<TCompSetupWizardModel::Import>(result);
            EXPECT_EQ(ok.name, QStringLiteral("Sportfest"));
            EXPECT_EQ(ok.date, QDate(2026, 6, 19));
            EXPECT_EQ(ok.type->getDisplayName(), QStringLiteral("Grundschulsportfest"));
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            EXPECT_EQ(std::get<QString>(result), c.error);
        }
    }

    // xsdDate accepts a plain date with an optional zone ("Z" or an offset). It refuses a
    // single-digit month, a time part and empty text.
    for (const auto& [text, valid] :
         std::vector<std::pair<QString, bool>>{{"2026-06-19", true},
                                               {"2026-06-19Z", true},
                                               {"2026-06-19+02:00", true},
                                               {"2026-6-19", false},
                                               {"2026-06-19T10:00", false},
                                               {"", false}}) {
        EXPECT_EQ(TWizardImportData::xsdDate(text).isValid(), valid) << text.toStdString();
    }
}

// readFee returns nested optionals: the outer one is empty for invalid text, the inner one is
// empty for blank text. So "" and "  " are valid with no fee, while "-1" and "abc" are invalid.
TEST(TypedValues, FeesAndDefaultsInTheUsersNumberFormat) {
    struct Case {
        const char* text;
        bool valid;
        std::optional<double> fee;
    };
    // Comma and dot both work as the decimal separator: "2,50" and "2.5" both give 2.5.
    for (const Case& c : {Case{"", true, std::nullopt}, Case{"  ", true, std::nullopt},
                          Case{"2,50", true, 2.5}, Case{"2.5", true, 2.5}, Case{"0", true, 0.0},
                          Case{"-1", false, {}}, Case{"abc", false, {}}}) {
        const auto read = TCompSetupWizardModel::readFee(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), c.valid) << c.text;
        // The stored value is compared only when the text is valid, since invalid cases carry no
        // fee.
        if (read && c.valid) {
            EXPECT_EQ(*read, c.fee) << c.text;
        }
    }
    // The fee is written with a comma and two decimals, and 0 gives empty text, which readFee
    // reads back as no fee.
    EXPECT_EQ(TCompSetupWizardModel::feeText(7.5), QStringLiteral("7,50"));
    EXPECT_EQ(TCompSetupWizardModel::feeText(0), QString());
    EXPECT_EQ(TCompSetupWizardModel::checkName(QStringLiteral("   ")),
              QStringLiteral("Veranstaltungsname darf nicht leer sein"));

    auto type = TCompetitionType::Create(
        kBin + QStringLiteral("/CompetitionTypes/Mehrkampf_Sekundarstufe.pct"));
    // The default text of Punktfaktor, "1,0", must itself pass the item's isValidValue, so the
    // text the page fills in is one the item accepts back.
    for (const auto& item : type->getMetaData()) {
        if (item->id() == QLatin1String("Punktfaktor")) {
            EXPECT_EQ(TCompMetaDataPageInfo::defaultText(*item), QStringLiteral("1,0"));
            EXPECT_TRUE(item->isValidValue(TCompMetaDataPageInfo::defaultText(*item)));
        }
    }
}

TEST(UnmappedParameters, ListsThemAndEndsTheWizardBeforeOpeningTheParameters) {
    // A minimal TPLJForm registered under the GlobalParameterForm role. It is the window the
    // warning form opens.
    class ParameterWindow : public TPLJForm {
    public:
        void reloadData() override {}
    } parameters;
    WindowRegistry::instance().add(roles::GlobalParameterForm, &parameters);
    TUnmappedParameterWarningForm window;
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Warnung: Einige Veranstaltungsparameter konnten nicht zugeordnet "
                             "werden"));
    int ended = 0;
    bool openAfterEnd = false;
    // Each entry gives the name text, its value and the new parameter name. The lambda is the
    // action that ends the wizard.
    window.showReplacedParameters(
        {{QStringLiteral("Lauf=50m"), 2.4, QStringLiteral("NEU_Lauf_50m_Faktor")},
         {QStringLiteral("Lauf=50m"), 1250.6, QStringLiteral("NEU_Lauf_50m_A")}},
        [&] {
            ++ended;
            openAfterEnd = !parameters.isVisible();
        });
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 2);
    QTreeWidgetItem* first = window.ListView1->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Lauf=50m"));
    EXPECT_EQ(first->text(1), QStringLiteral("NEU_Lauf_50m_Faktor"));
    // Values are shown rounded to whole numbers: 2.4 becomes "2" and 1250.6 becomes "1251".
    EXPECT_EQ(first->text(2), QStringLiteral("2"));
    EXPECT_EQ(window.ListView1->topLevelItem(1)->text(2), QStringLiteral("1251"));
    EXPECT_EQ(window.Button1->text(),
              QStringLiteral("Wizard beenden und Veranstaltungsparameter öffnen"));
    // The first click runs the end action once while the parameter window is still hidden, and
    // only then shows the window. Afterwards the button text drops the part about ending the
    // wizard.
    window.Button1->click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(openAfterEnd) << "the wizard ends first";
    EXPECT_TRUE(parameters.isVisible());
    EXPECT_EQ(window.Button1->text(), QStringLiteral("Veranstaltungsparameter öffnen"));
    parameters.hide();
    // A second click only shows the window again; the end action is not called again.
    window.Button1->click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(parameters.isVisible());
    // The registry is a singleton, so clearing it keeps this local window out of later tests.
    WindowRegistry::instance().clear();
}

TEST(PageWidgets, APageOwnsItsWidgetUntilThePageStackAdoptsIt) {
    TWarningManager warnings;
    // The page's widget lives as long as the page; the QPointer turns null once the page is
    // destroyed.
    TWizardContext context(std::make_shared<TCompSetupWizardModel>(TTemplateFolders(kBin)),
                           warnings);
    QPointer<QWidget> loose;
    {
        TWizardFinishInfo page(context, TWizardFinishInfo::Mode::Summary, nullptr);
        loose = page.widget();
        ASSERT_FALSE(loose.isNull());
    }
    EXPECT_TRUE(loose.isNull());

    QWidget stack;
    QPointer<QWidget> adopted;
    {
        TWizardFinishInfo page(context, TWizardFinishInfo::Mode::Summary, nullptr);
        // adoptWidget hands the widget over. Once reparented to the stack, it outlives the page.
        adopted = page.adoptWidget();
        adopted->setParent(&stack);
    }
    EXPECT_FALSE(adopted.isNull());
}

TEST(CreationOutcome, FaultsAreToldInTheWizardsWords) {
    // errors records what would be shown in the exception window. busy starts true so the test can
    // see the page turn it off.
    RecordingErrors errors;
    WindowRegistry::instance().add(roles::ExceptionForm, &errors);
    TWarningManager warnings;
    TWizardContext context(std::make_shared<TCompSetupWizardModel>(TTemplateFolders(kBin)),
                           warnings);
    bool busy = true;
    int advanced = 0;
    context.setBusy = [&](bool b) { busy = b; };
    context.advance = [&] { ++advanced; };
    TWizardFinishInfo summary(context, TWizardFinishInfo::Mode::Summary, nullptr);

    // This failure is rewritten into the wizard's own sentence, which names the parameter, under
    // the caption "Veranstaltung anlegen".
    TCompCreationOutcome shape;
    shape.error = QStringLiteral("Die Eingaben werden von der Vorlage nicht unterstützt.");
    shape.exceptionId = 143;
    shape.parameters = {QStringLiteral("Mannschaftswertung")};
    summary.creationFinished(shape);
    // This failure is passed on with its id and parameters unchanged.
    TCompCreationOutcome other;
    other.error = QStringLiteral("Disziplin existiert nicht");
    other.exceptionId = 13;
    other.parameters = {QStringLiteral("77")};
    summary.creationFinished(other);
    // After failures the page is usable again, does not advance and leaves createdId at 0.
    EXPECT_FALSE(busy) << "enabled again";
    EXPECT_EQ(advanced, 0);
    EXPECT_EQ(context.createdId, 0);
    ASSERT_EQ(errors.entries.size(), 2);
    EXPECT_EQ(errors.entries[0].caption, QStringLiteral("Veranstaltung anlegen"));
    EXPECT_EQ(errors.entries[0].message,
              QStringLiteral("Die Veranstaltung kann nicht angelegt werden, da der "
                             "Ergebnis-Aggregator \"Mannschaftswertung\" das zugeordnete "
                             "Eingabeformat nicht unterstützt. Vermutlich passt mindestens eine "
                             "gewählte Disziplin nicht zu einer der gewählten Gesamtwertungen."));
    EXPECT_EQ(errors.entries[1].exceptionId, 13);
    EXPECT_EQ(errors.entries[1].parameters, QStringList{QStringLiteral("77")});

    // On success createdId takes the event id and the wizard advances once. The documentation
    // error is still reported, under its own caption.
    TCompCreationOutcome made;
    made.succeeded = true;
    made.eventId = 42;
    made.documentationError = QStringLiteral("Die Dokumentation konnte nicht gespeichert werden");
    summary.creationFinished(made);
    EXPECT_EQ(context.createdId, 42);
    EXPECT_EQ(advanced, 1);
    ASSERT_EQ(errors.entries.size(), 3);
    EXPECT_EQ(errors.entries[2].caption, QStringLiteral("Dokumentation erstellen"));
    WindowRegistry::instance().clear();
}

// The pages' checks as the user meets them, on the shipped types (no server is reached).
class WizardPages : public ::testing::Test {
protected:
    void SetUp() override {
        // errors is registered before each test and the registry is cleared after it, so recorded
        // entries never carry over.
        WindowRegistry::instance().add(roles::ExceptionForm, &errors);
        wizard.setTemplateFolders(TTemplateFolders(kBin));
    }
    void TearDown() override { WindowRegistry::instance().clear(); }

    // Starts the wizard and goes to the age class page of the type.
    void toAgeClasses(const QString& typeName) { toAgeClasses(wizard, typeName); }
    // The static form lets a test drive its own wizard, for example one with other template
    // folders. It names the event, picks the type by exact text and moves on. It then fills every
    // invalid data field, dates with a date and all others with "x", so the data page lets it
    // pass. An ASSERT here ends only this helper, not the calling test.
    static void toAgeClasses(TCompSetupWizardForm& wizard, const QString& typeName) {
        WizardDriver w{wizard};
        wizard.startCompWizard([](int) {});
        TCompTypePageInfo* page = wizard.typePage();
        page->CompNameEdit->setText(QStringLiteral("Sportfest"));
        const auto found = page->CompTypeListBox->findItems(typeName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        page->CompTypeListBox->setCurrentItem(found[0]);
        w.next();
        for (TMetaDataField* f : wizard.metaDataPage()->fields()) {
            if (!f->isValid())
                f->setValueText(f->entry().kind == MetaDataEntry::Kind::Date
                                    ? QStringLiteral("2026-06-01")
                                    : QStringLiteral("x"));
        }
        w.next();
        ASSERT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));
    }

    // Members are built in declaration order, so errors and wizard exist before w is constructed
    // on wizard.
    RecordingErrors errors;
    TCompSetupWizardForm wizard;
    WizardDriver w{wizard};
};

// The message panel keeps its room whether it shows or not: the page does not move under the
// mouse when a message comes or goes.
TEST_F(WizardPages, AMessageComingOrGoingMovesNothingOnThePage) {
    PrompterScript script;
    wizard.startCompWizard([](int) {});
    QCheckBox* box = wizard.typePage()->SkipWizardCheckBox;
    // Activates the layout and processes events so positions are current, then returns the box's
    // rectangle in wizard coordinates.
    const auto placeOfBox = [&] {
        wizard.layout()->activate();
        QCoreApplication::processEvents();
        return QRect(box->mapTo(&wizard, QPoint()), box->size());
    };
    const QRect before = placeOfBox();
    // A blank name plus next brings up a message. A valid name clears it without next, and the box
    // stays in place both times.
    wizard.typePage()->CompNameEdit->setText(QStringLiteral("   "));
    w.next();
    ASSERT_FALSE(w.messages().isEmpty());
    EXPECT_EQ(placeOfBox(), before);
    wizard.typePage()->CompNameEdit->setText(QStringLiteral("Sportfest"));
    ASSERT_TRUE(w.messages().isEmpty());
    EXPECT_EQ(placeOfBox(), before);
    wizard.hide();
}

TEST_F(WizardPages, TheTypePageRefusesABlankNameAndFlashesThePanel) {
    PrompterScript script;
    wizard.startCompWizard([](int) {});
    ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltungstyp"));
    // Back is disabled on the first page, the example shows the current year, and the first type
    // is preselected.
    EXPECT_FALSE(wizard.BackButton->isEnabled());
    EXPECT_EQ(
        wizard.typePage()->ExampleLabel->text(),
        QStringLiteral("(z.B. Kindersportfest Musterdorf %1)").arg(QDate::currentDate().year()));
    EXPECT_EQ(wizard.typePage()->CompTypeListBox->currentItem()->text(),
              QStringLiteral("Grundschulsportfest"));
    wizard.typePage()->CompNameEdit->setText(QStringLiteral("   "));
    // Next stays on the page, starts the flash and lists the error as type 0.
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Veranstaltungstyp"));
    EXPECT_TRUE(wizard.warningPanel()->isFlashing());
    EXPECT_EQ(w.messages(),
              QStringList{QStringLiteral("0 Veranstaltungsname darf nicht leer sein")});
    wizard.typePage()->CompNameEdit->setText(QStringLiteral("Sportfest"));
    EXPECT_TRUE(w.messages().isEmpty()) << "corrected input clears its message";
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Veranstaltungsdaten"));
    // Back drops the page's messages; the data page keeps name and date of the type page.
    EXPECT_EQ(wizard.metaDataPage()->CompetitionNameEdit->text(), QStringLiteral("Sportfest"));
    // A blank name on the data page raises a message there. goBack returns to the type page with
    // no messages shown.
    wizard.metaDataPage()->CompetitionNameEdit->setText(QStringLiteral(" "));
    w.next();
    EXPECT_FALSE(w.messages().isEmpty());
    wizard.goBack();
    EXPECT_EQ(w.caption(), QStringLiteral("Veranstaltungstyp"));
    EXPECT_TRUE(w.messages().isEmpty());
}

TEST_F(WizardPages, AgeClassesFeesAndUserAddedClasses) {
    PrompterScript script;
    toAgeClasses(QStringLiteral("Grundschulsportfest"));
    TAgeClassesPageInfo* page = wizard.ageClassesPage();
    // This type hides the fee box and lists four classes.
    EXPECT_TRUE(page->StartFeeBox->isHidden());
    EXPECT_EQ(page->StartFeeEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(page->AgeClassListView->count(), 4);

    // With no class ticked, next stays on the page and reports an error.
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));
    EXPECT_TRUE(w.messages().contains(
        QStringLiteral("0 Es muss mindestens %lcAgeClass_nom_uart_lower% %lcAgeClass% ausgewählt "
                       "werden")));

    // The input prompt is answered with an existing class name, which leads to the refusal message
    // and a false result. The padded name then succeeds and adds a fifth entry.
    script->expectInput(QStringLiteral("Wettkampf hinzufügen"), QStringLiteral("Klasse 1"));
    script->expectMessage(QStringLiteral("Wettkampf hinzufügen"),
                          QStringLiteral("Wettkampf mit selbem Namen schon vorhanden"));
    EXPECT_FALSE(page->addAgeClass());
    script->expectInput(QStringLiteral("Wettkampf hinzufügen"), QStringLiteral(" Vorschule "));
    EXPECT_TRUE(page->addAgeClass());
    EXPECT_EQ(page->AgeClassListView->count(), 5);
    // Ticked at once; the type's list is exclusive.
    EXPECT_TRUE(w.messages().contains(QStringLiteral(
        "1 %lcAgeClass_nom_uart% gewählt%lcAgeClass_nom_adjsuff% %lcAgeClass% erfüllt nicht die "
        "Vorgaben des Veranstaltungstyps. (Vorschule)")))
        << w.messages().join('\n').toStdString();
    // The warning (1) does not block next, and the page caption uses the trimmed name.
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Disziplinen Vorschule")) << "a warning does not block";
    EXPECT_EQ(wizard.pages().size(), 4u + 2u + 1u + 2u) << "its two tabs, documentation, finish";
}

TEST_F(WizardPages, AFeeThatIsNoAmountBlocks) {
    PrompterScript script;
    toAgeClasses(QStringLiteral("Schul-Mehrkampf Sekundarstufe I"));
    TAgeClassesPageInfo* page = wizard.ageClassesPage();
    // This type shows the fee box. Ticking a class first means the only errors left are the two
    // fees.
    EXPECT_FALSE(page->StartFeeBox->isHidden());
    page->tick(QStringLiteral("Klasse 5/6"));
    page->StartFeeEdit->setText(QStringLiteral("-2"));
    page->StartFeeAthEdit->setText(QStringLiteral("viel"));
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));
    // Both invalid fees give an error each, the team fee first.
    EXPECT_EQ(w.messages(),
              (QStringList{"0 %lcTeam_joinedSubPrefix%-Startgeld muss ein nicht-negativer Betrag "
                           "oder leer sein",
                           "0 %lcAth_joinedSubPrefix%-Startgeld muss ein nicht-negativer Betrag "
                           "oder leer sein"}));
    // A cleared team fee is stored as no value. "2,346" keeps all three decimals rather than being
    // rounded to two.
    page->StartFeeEdit->clear();
    page->StartFeeAthEdit->setText(QStringLiteral("2,346"));
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 5/6"));
    EXPECT_FALSE(wizard.context().settings.teamStartFee.has_value());
    EXPECT_DOUBLE_EQ(*wizard.context().settings.athleteStartFee, 2.346);
}

TEST_F(WizardPages, ChosenDisciplinesAreCopiedToTheFollowingClassesAskingBeforeOverwriting) {
    PrompterScript script;
    toAgeClasses(QStringLiteral("Grundschulsportfest"));
    // Ticks two classes. After choosing on the first class's discipline page and passing its
    // evaluations (Urkunden by default), the second class's page arrives with the same
    // disciplines.
    wizard.ageClassesPage()->tick(QStringLiteral("Klasse 1"));
    wizard.ageClassesPage()->tick(QStringLiteral("Klasse 2"));
    w.next();
    w.choose({QStringLiteral("Sprint 50 m"), QStringLiteral("Weitsprung")});
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Auswertungen Klasse 1"));
    EXPECT_EQ(w.chosen(), QStringList{QStringLiteral("Urkunden")});
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 2"));
    EXPECT_EQ(w.chosen(), (QStringList{"Sprint 50 m", "Weitsprung"}));

    // Two goBack calls lead back to the first class's disciplines. There Schlagball is added.
    wizard.goBack();
    wizard.goBack();
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 1"));
    w.choose({QStringLiteral("Schlagball")});
    // The prompter answers No, so the second class keeps its earlier list.
    script->expect(QStringLiteral("Disziplinen übernehmen"), Prompter::Answer::No,
                   QStringLiteral("Für der Wettkampf Klasse 2 sind schon Disziplinen ausgewählt."));
    w.next();
    w.next();
    EXPECT_EQ(w.chosen(), (QStringList{"Sprint 50 m", "Weitsprung"})) << "kept";

    wizard.goBack();
    wizard.goBack();
    // This time Yes copies all three disciplines over the second class's list.
    script->expect(QStringLiteral("Disziplinen übernehmen"), Prompter::Answer::Yes);
    w.next();
    w.next();
    EXPECT_EQ(w.chosen(), (QStringList{"Sprint 50 m", "Weitsprung", "Schlagball"}));
}

}  // namespace

// A constraint of the type that cannot be evaluated (here: no age class is current for the
// age class section) is told once in the error dialog with the evaluator's message. An
// "incompliant" one keeps the page from going on; a "warn" one counts as not warning.
TEST_F(WizardPages, AnAgeClassConstraintThatCannotBeEvaluatedIsToldAndBlocksWhenIncompliant) {
    const QString told = QStringLiteral(
        "Beim Auswerten von Veranstaltungsbedingung \"Höchstens drei Klassen\" ist ein Fehler "
        "aufgetreten: current: current AgeClass is not defined");
    // Templates are copied as well, since the wizard below reads both types and templates from the
    // temporary folder.
    for (const char* failType : {"warn", "incompliant"}) {
        SCOPED_TRACE(failType);
        QTemporaryDir program;
        QDir().mkpath(program.filePath(QStringLiteral("CompetitionTypes")));
        QDir().mkpath(program.filePath(QStringLiteral("Templates")));
        for (const QString& f : QDir(kBin + QStringLiteral("/Templates")).entryList(QDir::Files))
            QFile::copy(kBin + QStringLiteral("/Templates/") + f,
                        program.filePath(QStringLiteral("Templates/") + f));
        QFile source(kBin + QStringLiteral("/CompetitionTypes/Grundschulsportfest.pct"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(source.readAll());
        // Used only as a splice point: the age class constraints are inserted right after this
        // element.
        const QString anchor =
            QStringLiteral("<AthleteStartFeeDefault>-1</AthleteStartFeeDefault>");
        ASSERT_TRUE(xml.contains(anchor));
        xml.replace(
            anchor,
            anchor + QStringLiteral("<Constraints><constraint userFeedbackOnFail=\"Höchstens drei "
                                    "Klassen\" failType=\"%1\"><less expression1=\"$(#current("
                                    "AgeClass)/Name)\" expression2=\"4\"/></constraint>"
                                    "</Constraints>")
                         .arg(QLatin1String(failType)));
        QFile broken(program.filePath(QStringLiteral("CompetitionTypes/Grundschulsportfest.pct")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(xml.toUtf8());
        broken.close();
        // A fresh wizard and driver per round hide the fixture's members, and the entries are
        // cleared so each round counts its own reports.
        errors.entries.clear();
        TCompSetupWizardForm wizard;
        WizardDriver w{wizard};
        wizard.setTemplateFolders(TTemplateFolders(program.path()));

        PrompterScript script;
        toAgeClasses(wizard, QStringLiteral("Grundschulsportfest"));
        wizard.ageClassesPage()->tick(QStringLiteral("Klasse 1"));
        wizard.ageClassesPage()->tick(QStringLiteral("Klasse 2"));
        const bool incompliant = std::string(failType) == "incompliant";
        // After the ticks, only the incompliant constraint shows up as an error under the age
        // class origin.
        EXPECT_EQ(w.messages().contains(QStringLiteral("0 %lcAgeClass_pl%: ") + told), incompliant)
            << w.messages().join('\n').toStdString();
        w.next();
        if (incompliant)
            EXPECT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%")) << "not taken as fulfilled";
        else
            EXPECT_NE(w.caption(), QStringLiteral("%lcAgeClass_pl%")) << "no warning to stop at";
        // Exactly one report per round, although the constraint is checked both when ticking and
        // on next.
        ASSERT_EQ(errors.entries.size(), 1) << "told once: " << errors.describe().toStdString();
        EXPECT_EQ(errors.entries[0].caption, QStringLiteral("Veranstaltungsbedingungen prüfen"));
        EXPECT_EQ(errors.entries[0].message, told);
    }
}
