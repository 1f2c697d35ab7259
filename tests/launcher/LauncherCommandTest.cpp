/*
 * Checks two pure text functions of the launcher. LauncherCommand::parse turns the arguments into
 * an action, an exit code and a German failure message. SchemeRegistration builds the desktop
 * entry and rewrites mimeapps-style text to set or clear the pljwc scheme handler. Since nothing
 * is started, the tests compare exact strings and codes. The parse table fixes one code per
 * outcome: 5 for an argument that is neither a keyword nor the scheme, 4 for an unknown resource,
 * 2 for a known resource with the wrong number of parts, and the codes used when Show or
 * BringToFront later fails.
 */
#include <gtest/gtest.h>

#include "launcher/LauncherCommand.h"
#include "launcher/SchemeRegistration.h"

using plj::launcher::LauncherCommand;
using plj::launcher::SchemeRegistration;
using Action = LauncherCommand::Action;

namespace {

// For Show and BringToFront, failureCode is the exit code used if the action itself fails (10 and
// 11 in the process tests), so it is set even though the message is empty.
TEST(LauncherCommand, ParsingTable) {
    struct Case {
        const char* argument;  // nullptr: no argument
        Action action;
        int failureCode;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, Action::StartClient, 0,
         "PLJLauncher ist eine interne Komponente des Talentis - Wettkampfprogramms und kann nicht "
         "direkt gestartet werden."},
        {"register", Action::Register, 3, "PLJLauncher: Fehler beim Registrieren von PLJLauncher"},
        {"unregister", Action::Unregister, 6,
         "PLJLauncher: Fehler beim deinstallieren von PLJLauncher"},
        {"Register", Action::Refuse, 5,
         "PLJLauncher: Fehler beim Starten, ungültiger Parameter: Register"},
        {"http://x/show", Action::Refuse, 5,
         "PLJLauncher: Fehler beim Starten, ungültiger Parameter: http://x/show"},
        // The prefix alone already makes three parts (scheme, the empty text between the
        // slashes, an empty resource), so "too few parts" cannot happen after it.
        {"pljwc://", Action::Refuse, 4, "PLJLauncher: Fehler beim Starten, ungültige Ressource: "},
        {"pljwc://show/a/b/c", Action::Refuse, 2,
         "PLJLauncher: Fehler beim Anzeigen, ungültige Parameter: show"},
        {"pljwc://bringToFront", Action::Refuse, 2,
         "PLJLauncher: Fehler beim Anzeigen, ungültige Parameter: bringToFront"},
        {"PLJWC://bringToFront/x", Action::BringToFront, 11, ""},
        {"pljwc://BringToFront/x", Action::Refuse, 4,
         "PLJLauncher: Fehler beim Starten, ungültige Ressource: BringToFront"},
        {"pljwc://open/x", Action::Refuse, 4,
         "PLJLauncher: Fehler beim Starten, ungültige Ressource: open"},
        {"pljwc://show/F/C/S/http:h:1:2", Action::Show, 10, ""},
        // A blank separates parts like "/" does: "show" then has too few.
        {"pljwc://show/F/C S", Action::Refuse, 2,
         "PLJLauncher: Fehler beim Anzeigen, ungültige Parameter: show"},
    };
    for (const Case& c : cases) {
        // An absent argument becomes an empty list, not a list holding one empty string, since the
        // two can parse differently.
        const QStringList args =
            c.argument ? QStringList{QString::fromUtf8(c.argument)} : QStringList{};
        const LauncherCommand cmd = LauncherCommand::parse(args);
        // Each failure is tagged with the argument it came from, so a failing row in the table can
        // be found.
        EXPECT_EQ(cmd.action, c.action) << (c.argument ? c.argument : "(none)");
        EXPECT_EQ(cmd.failureCode, c.failureCode) << (c.argument ? c.argument : "(none)");
        EXPECT_EQ(cmd.failureMessage, QString::fromUtf8(c.message))
            << (c.argument ? c.argument : "(none)");
    }
}

TEST(LauncherCommand, ShowPassesTheFourPartsOnUnchanged) {
    // The URL order is form, context, session, competition, but clientArguments puts sessionId
    // first; colons inside the last part are not split.
    const auto cmd = LauncherCommand::parse(
        {QStringLiteral("pljwc://show/ATHLETE_FORM/PARTICIPANT_IMPORT/s1/http:localhost:8080:17")});
    const QStringList expected{QStringLiteral("sessionId=s1"),
                               QStringLiteral("formId=ATHLETE_FORM"),
                               QStringLiteral("contextId=PARTICIPANT_IMPORT"),
                               QStringLiteral("competitionId=http:localhost:8080:17")};
    EXPECT_EQ(cmd.clientArguments(), expected);
    // A trailing "/" only adds an empty part; percent signs stay as they are.
    EXPECT_EQ(LauncherCommand::parse(
                  {QStringLiteral(
                      "pljwc://show/ATHLETE_FORM/PARTICIPANT_IMPORT/s1/http:localhost:8080:17/")})
                  .clientArguments(),
              expected);
    // "a%20b" stays encoded: parse does no percent-decoding.
    EXPECT_EQ(LauncherCommand::parse({QStringLiteral("pljwc://show/F/a%20b/s/c")}).contextId,
              QStringLiteral("a%20b"));
}

TEST(SchemeRegistration, DesktopEntryQuotesTheLauncherPath) {
    // The path holds a space, a percent sign and double quotes, the characters the desktop entry
    // format treats specially inside Exec.
    const QByteArray entry =
        SchemeRegistration::desktopEntry(QStringLiteral("/opt/P L J/100%/\"x\"/PLJLauncher"));
    // In the file this reads Exec="/opt/P L J/100%%/\\"x\\"/PLJLauncher" %u. The path is quoted
    // because of the spaces, % is doubled so it is not read as a field code, and each quote is
    // backslash-escaped, with that backslash escaped again by the string rules. %u passes the URL
    // on.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/P L J/100%%/\\\\\"x\\\\\"/PLJLauncher\" %u\n"))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=x-scheme-handler/pljwc;\n"));
}

TEST(SchemeRegistration, AssociationKeepsEveryOtherLine) {
    const QByteArray before =
        "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/pljwc=old.desktop\n"
        "x-scheme-handler/pljwc=older.desktop\n\n[Added Associations]\nimage/png=gimp.desktop;\n";
    // Registering keeps all other lines and sections and collapses both earlier pljwc lines into
    // one line naming our entry.
    const QByteArray registered = SchemeRegistration::withAssociation(before, true);
    EXPECT_EQ(registered,
              "[Default "
              "Applications]\ntext/html=firefox.desktop\nx-scheme-handler/"
              "pljwc=pljwc-launcher.desktop\n\n"
              "[Added Associations]\nimage/png=gimp.desktop;\n");
    // A second registration returns the same bytes, so applying it again changes nothing.
    EXPECT_EQ(SchemeRegistration::withAssociation(registered, true), registered);
    // Unregistering removes only our pljwc line; the blank line before the next section stays.
    EXPECT_EQ(SchemeRegistration::withAssociation(registered, false),
              "[Default Applications]\ntext/html=firefox.desktop\n\n[Added "
              "Associations]\nimage/png=gimp.desktop;\n");
    // Without a [Default Applications] section, one is appended after a blank line, and the
    // existing section is left as it was.
    EXPECT_EQ(SchemeRegistration::withAssociation("[Added Associations]\na=b\n", true),
              "[Added Associations]\na=b\n\n[Default "
              "Applications]\nx-scheme-handler/pljwc=pljwc-launcher.desktop\n");
    // Empty input yields just the section and our line, with no leading blank line.
    EXPECT_EQ(SchemeRegistration::withAssociation({}, true),
              "[Default Applications]\nx-scheme-handler/pljwc=pljwc-launcher.desktop\n");
    // Another program's handler is not ours to remove.
    const QByteArray foreign = "[Default Applications]\nx-scheme-handler/pljwc=other.desktop\n";
    // Unregistering leaves a pljwc line that names another desktop file untouched.
    EXPECT_EQ(SchemeRegistration::withAssociation(foreign, false), foreign);
}

}  // namespace
