/*
 * Exercises the error dialog that collects failure messages. Rows added through AddException are
 * listed at once, but the window only appears once a short burst timer has run out. Closing keeps
 * recent rows, and texts are localised and worded from a table loaded from the server. A subclass
 * counts formShown calls, settle lets the show timer run out, and testClock is advanced by hand so
 * messages age without real waiting. Each test clears and hides the form at its end, so no rows or
 * visible dialog outlive it.
 */
#include "ManualClock.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "TestForm.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/TExceptionForm.h"
#include "protocol/PljFault.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace plj::client {
namespace {

using test::testClock;

// The error dialog, counting how often it was shown.
class CountingExceptionForm : public TExceptionForm {
public:
    // Raised by the formShown hook, so a test can tell that several messages of one burst showed
    // the dialog once.
    int shown = 0;

protected:
    void formShown() override { ++shown; }
};

int rows(const TExceptionForm& form) {
    return form.listView()->topLevelItemCount();
}
// The index must exist; topLevelItem is dereferenced without a check.
QString row(const TExceptionForm& form, int index, int column = 0) {
    return form.listView()->topLevelItem(index)->text(column);
}

// Lets the 50 ms burst timer run out (and a little more, to see that nothing else comes).
void settle(TExceptionForm& form) {
    // The 5 s deadline ends the loop if the timer never stops; waiting twice kShowDelayMs
    // afterwards gives a late second show time to happen.
    QDeadlineTimer deadline(5000);
    while (form.showTimer()->isActive() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    QTest::qWait(2 * TExceptionForm::kShowDelayMs);
}

TEST(ExceptionFormTest, MessagesOfOneBurstShowTheDialogOnceWithAllRows) {
    CountingExceptionForm form;
    form.AddException(0, {}, QStringLiteral("Erster Fehler"), QStringLiteral("Laden"), nullptr);
    // Only 10 ms pass on the test clock, so the second message falls into the same burst and the
    // dialog stays hidden until settle.
    testClock().advance(10);
    form.AddException(0, {}, QStringLiteral("Zweiter Fehler"), QStringLiteral("Speichern"),
                      nullptr);
    EXPECT_FALSE(form.isVisible());
    settle(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.shown, 1);
    ASSERT_EQ(rows(form), 2);
    EXPECT_EQ(row(form, 0), QStringLiteral("Erster Fehler"));
    EXPECT_EQ(row(form, 1, 1), QStringLiteral("Speichern"));
    form.ClearMessages();
    form.hide();
}

TEST(ExceptionFormTest, NoEventErrorsOfHiddenWindowsAreDropped) {
    CountingExceptionForm form;
    test::TestForm source(QStringLiteral("AthleteForm"));
    // The source was never shown, so this id -1 message is dropped; the same message without a
    // source is kept, which gives the 1 row.
    form.AddException(-1, {}, QStringLiteral("Keine Veranstaltung geladen"),
                      QStringLiteral("Laden"), &source);
    form.AddException(-1, {}, QStringLiteral("Keine Veranstaltung geladen"),
                      QStringLiteral("Laden"), nullptr);
    EXPECT_EQ(rows(form), 1);
    source.show();
    form.AddException(-1, {}, QStringLiteral("Keine Veranstaltung geladen"),
                      QStringLiteral("Laden"), &source);
    form.AddException(0, {}, QStringLiteral("anderer Fehler"), QStringLiteral("Laden"), &source);
    source.hide();
    // Only id -1 is dropped for a hidden source; id 7 from the now hidden source is still listed,
    // which makes 4 rows.
    form.AddException(7, {}, QStringLiteral("anderer Fehler"), QStringLiteral("Laden"), &source);
    EXPECT_EQ(rows(form), 4);
    settle(form);
    form.ClearMessages();
    form.hide();
}

TEST(ExceptionFormTest, ClosingKeepsMessagesOfTheLastTwoSecondsOnce) {
    CountingExceptionForm form;
    form.AddException(0, {}, QStringLiteral("alt"), QStringLiteral("A"), nullptr);
    settle(form);
    // 2500 ms on the test clock put "alt" beyond the two seconds while "neu" stays fresh.
    testClock().advance(2500);
    form.AddException(0, {}, QStringLiteral("neu"), QStringLiteral("B"), nullptr);
    settle(form);

    // The first close request only drops the older row and leaves the dialog open.
    form.closeRequested();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(rows(form), 1);
    EXPECT_EQ(row(form, 0), QStringLiteral("neu"));

    // Nothing older than two seconds any more: everything goes and the dialog closes.
    form.closeRequested();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows(form), 0);

    // Esc in the list and the window's own close button follow the same rule.
    form.AddException(0, {}, QStringLiteral("x"), QStringLiteral("A"), nullptr);
    settle(form);
    QTest::keyClick(form.listView(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows(form), 0);
}

TEST(ExceptionFormTest, RowsShowOneLineAndTheFullTextOnDoubleClick) {
    test::PrompterScript script;
    CountingExceptionForm form;
    // The list row puts the text on one line: CR and LF each become a space, \a one more, and the
    // key is replaced, giving "Zeile 1  Zeile 2 Teilnehmer".
    form.AddException(0, {}, QStringLiteral("Zeile 1\r\nZeile 2\a%lcAth%"),
                      QStringLiteral("%lcAth% speichern"), nullptr);
    ASSERT_EQ(rows(form), 1);
    EXPECT_EQ(row(form, 0), QStringLiteral("Zeile 1  Zeile 2 Teilnehmer"));
    EXPECT_EQ(row(form, 0, 1), QStringLiteral("Teilnehmer speichern"));
    settle(form);

    // The double-click dialog shows the text before the \a, with its line break kept and without
    // the part after it.
    script->expectMessage(QStringLiteral("Warnungen und Fehler"),
                          QStringLiteral("Zeile 1\r\nZeile 2"));
    emit form.listView()->itemDoubleClicked(form.listView()->topLevelItem(0), 0);
    form.ClearMessages();
    form.hide();
}

TEST(ExceptionFormTest, StaysOnTopWhenItsSourceDoes) {
    CountingExceptionForm form;
    test::TestForm source;
    source.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form.AddException(0, {}, QStringLiteral("a"), QStringLiteral("b"), &source);
    // The stay-on-top flag follows the source of the latest message: set for an on-top source,
    // cleared again for a message without one.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.AddException(0, {}, QStringLiteral("a"), QStringLiteral("b"), nullptr);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    settle(form);
    form.ClearMessages();
    form.hide();
}

// format fills %s, %d and %f style placeholders in order and ignores width and precision; n:s
// takes parameter n and a following %s continues after it. Unfilled placeholders stay, surplus
// parameters are ignored, %% becomes %, a lone % stays, and inserted parameters are not scanned
// again.
TEST(ExceptionFormTest, FormatTable) {
    const struct {
        const char* text;
        QStringList parameters;
        const char* expected;
    } cases[] = {
        {"Feld %s ungültig (%s)", {"A", "B"}, "Feld A ungültig (B)"},
        {"Feld %s ungültig (%s)", {"A"}, "Feld A ungültig (%s)"},
        {"Feld %s", {"A", "B"}, "Feld A"},
        {"100%% sicher: %s", {"ja"}, "100% sicher: ja"},
        {"Nummer %d von %5.2f", {"3", "4,5"}, "Nummer 3 von 4,5"},
        {"%1:s vor %0:s, dann %s", {"a", "b"}, "b vor a, dann b"},
        {"50% sind %", {"x"}, "50% sind %"},
        {"Parameter %s", {"%s und %%"}, "Parameter %s und %%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TExceptionMessages::format(QString::fromUtf8(c.text), c.parameters),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

TEST(ExceptionFormTest, MixedAgeClassWarningListsEachAgeClassWithItsDisciplines) {
    CountingExceptionForm form;
    plj::ws::MixedAgeClassesWarningType warning;
    // Two age classes build the warning: U10 with two disciplines and U12 with one, each named by
    // its full name.
    for (const auto& [ageClass, disciplines] :
         {std::pair{QStringLiteral("U10"), QStringList{"Sprint 50m U10", "Weitsprung U10"}},
          std::pair{QStringLiteral("U12"), QStringList{"Sprint 50m U12"}}}) {
        plj::ws::MixedDisciplinesType mixed;
        mixed.AgeClass.emplace();
        mixed.AgeClass->Name = ageClass;
        for (const QString& name : disciplines) {
            plj::ws::DisciplinType discipline;
            discipline.FullName = name;
            mixed.Disciplines.push_back(discipline);
        }
        warning.MixedDisciplines.push_back(mixed);
    }
    form.handleMixedAgeClassWarnings(warning, nullptr);
    ASSERT_EQ(rows(form), 1);
    // The row lists each class with its disciplines in brackets joined by commas, classes
    // separated by ", ".
    EXPECT_EQ(row(form, 0),
              QStringLiteral("Warnung: Nach dieser Aktion sind nun folgende Disziplinen "
                             "unterschiedlicher Wettkämpfe mit einem Ergebnis-Aggregator zusammen "
                             "gefasst, bitte prüfen, ob das beabsichtigt ist: U10(Sprint 50m "
                             "U10,Weitsprung U10), U12(Sprint 50m U12)"));
    // No action text is passed to handleMixedAgeClassWarnings, so the form supplies this one.
    EXPECT_EQ(row(form, 0, 1), QStringLiteral("Gesamtwertung erstellen"));
    settle(form);
    form.ClearMessages();
    form.hide();
}

// The backend's own texts: loaded from the real server with a blocking call and used to
// word the faults it raises.
TEST(ExceptionFormTest, FaultsAreWordedFromTheServersTable) {
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TCompetitionUrlHolder::instance().setServerUrl(
        QStringLiteral("http://127.0.0.1:%1").arg(server.port()));

    CountingExceptionForm form;
    // A successful load adds no row to the list.
    form.ReloadExceptionMessages();
    EXPECT_GT(form.exceptionMessages().size(), 0);
    EXPECT_EQ(rows(form), 0);

    TestClient client(server.baseUrl());
    client.create(QStringLiteral("Sportfest"));
    int id = 0;
    QStringList parameters;
    QString message;
    try {
        // The second event with the same name makes the server raise a fault, whose id, parameters
        // and message are kept for AddException.
        client.create(QStringLiteral("Sportfest"));
    } catch (const plj::ws::PljFault& fault) {
        id = fault.exceptionId();
        parameters = QStringList(fault.parameters().begin(), fault.parameters().end());
        message = fault.message();
    }
    ASSERT_NE(id, 0);
    ASSERT_FALSE(parameters.isEmpty());
    form.AddException(id, parameters, message, QStringLiteral("Veranstaltung anlegen"), nullptr);
    ASSERT_EQ(rows(form), 1);
    // The id is in the table, so the row shows the table's text filled with the fault's parameter
    // instead of the fault's message.
    EXPECT_EQ(row(form, 0),
              QStringLiteral("Eine Veranstaltung mit dem Namen \"Sportfest\" existiert bereits."));

    // Without an entry in the table the request's own message is shown.
    form.AddException(987654, {QStringLiteral("A")}, QStringLiteral("Eigene Meldung"),
                      QStringLiteral("x"), nullptr);
    EXPECT_EQ(row(form, 1), QStringLiteral("Eigene Meldung"));

    // A server that is gone: the table is empty and the failure is reported.
    server.stop();
    // With the server stopped, reloading empties the table and itself adds a third row naming the
    // failure and its action.
    form.ReloadExceptionMessages();
    EXPECT_EQ(form.exceptionMessages().size(), 0);
    ASSERT_EQ(rows(form), 3);
    EXPECT_EQ(row(form, 2), QStringLiteral("Fehler beim Laden der Fehlermeldungen"));
    EXPECT_EQ(row(form, 2, 1), QStringLiteral("Fehlermeldungen laden"));
    settle(form);
    form.ClearMessages();
    form.hide();
}

}  // namespace
}  // namespace plj::client
