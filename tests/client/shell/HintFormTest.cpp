/*
 * Checks the context hint window. It reads an RTF file named after the hint from a ContextHelp
 * folder beside the program and shows it as text with language keys replaced. The user's choice to
 * hide one hint or all hints is kept in the HintSystem settings section. The fixture points the
 * program folder at a temporary directory holding two hint files and resets that section around
 * each test, while PrompterScript answers the confirmation question. Further tests read the
 * shipped hint files and run RtfReader on single cases.
 */
#include "ScriptedPrompter.h"
#include "client/platform/ProgramFolder.h"
#include "client/platform/Settings.h"
#include "client/shell/RtfReader.h"
#include "client/shell/THintForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace plj::client {
namespace {

using test::PrompterScript;

// Settings section holding the per-hint "<name>.DoNotShow" keys and SuppressAll.
const QString kSection = QStringLiteral("HintSystem");

// A program folder with hint files, the hint settings reset.
class HintFormTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("ContextHelp")));
        // The override makes THintForm look for ContextHelp in the temporary folder; TearDown sets
        // it back to an empty path.
        ProgramFolder::setOverride(folder_.path());
        // Clearing the section first keeps choices stored earlier from hiding hints in this test.
        ResetIniSection(kSection);
        // Single-byte text: \xe4 is "ä" in the client's character set.
        writeHint(QStringLiteral("ATHWND"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                  "\\f0\\fs20 {\\b Die %lcAth_pl%-Verwaltung}\\par Hier werden die %lcAth_pl% "
                  "erfa\\'dft und ge\xe4ndert.}");
        writeHint(QStringLiteral("RESULTWND"), "{\\rtf1 Ergebnisse}");
    }
    void TearDown() override {
        ResetIniSection(kSection);
        ProgramFolder::setOverride(QString());
    }

    // Writes the bytes as given, with no encoding step, so RTF escapes and single-byte characters
    // reach the reader unchanged; QFile closes the file when it goes out of scope.
    void writeHint(const QString& name, const QByteArray& content) {
        QFile file(
            folder_.filePath(QStringLiteral("ContextHelp/") + name + QStringLiteral(".rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A key that is not set reads as an empty string.
    QString iniValue(const QString& key) const { return ReadIniStr(kSection, key, QString()); }

    QTemporaryDir folder_;
};

TEST_F(HintFormTest, ShowsTheLocalisedTextUntilTheUserTurnsItOff) {
    PrompterScript script;
    THintForm form;
    // The ATHWND file bolds its first group and uses %lcAth_pl%, so the view shows the localised
    // text with a bold first run.
    form.ShowHint(QStringLiteral("ATHWND"), false);
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hinweis"));
    EXPECT_EQ(form.hintName(), QStringLiteral("ATHWND"));
    const QTextDocument* text = form.textView()->document();
    EXPECT_EQ(text->toPlainText(),
              QStringLiteral("Die Teilnehmer-Verwaltung\nHier werden die Teilnehmer erfaßt und "
                             "geändert."));
    EXPECT_EQ(text->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(form.doNotShowBox()->isChecked());
    EXPECT_FALSE(form.suppressAllBox()->isChecked());

    form.doNotShowBox()->setChecked(true);
    // OK with the box ticked stores "yes" under "ATHWND.DoNotShow".
    form.okClicked();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(iniValue(QStringLiteral("ATHWND.DoNotShow")), QStringLiteral("yes"));

    // Off for this hint only; forced (the window's own help) it shows, box ticked.
    form.ShowHint(QStringLiteral("ATHWND"), false);
    EXPECT_FALSE(form.isVisible());
    form.ShowHint(QStringLiteral("RESULTWND"), false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.textView()->toPlainText(), QStringLiteral("Ergebnisse"));
    form.okClicked();
    // Forced, the hint shows despite DoNotShow, and the box comes up ticked to match the stored
    // choice.
    form.ShowHint(QStringLiteral("ATHWND"), true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.doNotShowBox()->isChecked());
    form.close();

    // ResetHintSystem drops the stored choice, so the unforced hint shows again with the box
    // clear.
    form.ResetHintSystem();
    form.ShowHint(QStringLiteral("ATHWND"), false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.doNotShowBox()->isChecked());
    form.close();
}

TEST_F(HintFormTest, TurningAllHintsOffIsAskedFirst) {
    PrompterScript script;
    THintForm form;
    form.ShowHint(QStringLiteral("RESULTWND"), false);
    form.suppressAllBox()->setChecked(true);
    script->expect(QStringLiteral("Hinweise deaktivieren"), Prompter::Answer::No,
                   QStringLiteral("Wollen Sie alle Kontext-Hinweisfenster deaktivieren?\r\n(Diese "
                                  "können später über das Menu \"Extras->Hilfe\" wieder aktiviert "
                                  "werden.)"));
    // Answering No stores nothing, and the window still closes.
    form.okClicked();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(iniValue(QStringLiteral("SuppressAll")), QString());
    EXPECT_EQ(iniValue(QStringLiteral("RESULTWND.DoNotShow")), QString());

    form.ShowHint(QStringLiteral("RESULTWND"), false);
    form.suppressAllBox()->setChecked(true);
    script->expect(QStringLiteral("Hinweise deaktivieren"), Prompter::Answer::Yes);
    form.okClicked();
    // With Yes, SuppressAll hides every unforced hint, while a forced one still shows with that
    // box ticked.
    EXPECT_EQ(iniValue(QStringLiteral("SuppressAll")), QStringLiteral("yes"));

    form.ShowHint(QStringLiteral("ATHWND"), false);
    EXPECT_FALSE(form.isVisible());
    form.ShowHint(QStringLiteral("ATHWND"), true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.suppressAllBox()->isChecked());
    form.close();
}

TEST_F(HintFormTest, MissingOrForeignHintsShowNothing) {
    PrompterScript noQuestion;
    THintForm form;
    // A hint without a file, names with path parts and the empty name all leave the window hidden,
    // even when forced.
    for (const QString& name : {QStringLiteral("WELCOME"), QStringLiteral("../ContextHelp/ATHWND"),
                                QStringLiteral("/etc/passwd"), QString()}) {
        form.ShowHint(name, true);
        EXPECT_FALSE(form.isVisible()) << name.toStdString();
    }
}

TEST_F(HintFormTest, DelayedHintShowsOnceLater) {
    THintForm form;
    // The timer starts at once; the hint appears only when it fires, and the timer stops after
    // that single shot.
    form.ShowHintDelayed(QStringLiteral("ATHWND"), 800);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.delayTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.isVisible(); }, 5000));
    EXPECT_EQ(form.hintName(), QStringLiteral("ATHWND"));
    EXPECT_FALSE(form.delayTimer()->isActive());
    form.close();

    // Not forced: a hint turned off stays off.
    WriteIniStr(kSection, QStringLiteral("RESULTWND.DoNotShow"), QStringLiteral("yes"));
    // Even with no delay, the DoNotShow setting is checked, so the turned-off hint stays hidden.
    form.ShowHintDelayed(QStringLiteral("RESULTWND"), 0);
    QTest::qWait(50);
    EXPECT_FALSE(form.isVisible());
}

// The hint files that come with the program, read from beside it.
TEST(ShippedHintsTest, EveryHintOfTheClientHasReadableText) {
    PrompterScript noQuestion;
    // No fixture sets an override here, so the hints come from the real program folder.
    THintForm form;
    for (const char* name : {"WELCOME", "HINTSACTIVATED", "ATHWND", "CERTWND", "DISCIPLINEWND",
                             "DISCLISTWND", "DISCPLACEWND", "RESULTWND", "SCHEDULEWND", "SQUADWND",
                             "ATHNOLOWUNBOUND", "NO_CUP_CERT_TEMPLATE"}) {
        form.ShowHint(QString::fromLatin1(name), true);
        ASSERT_TRUE(form.isVisible()) << name;
        const QString text = form.textView()->toPlainText();
        EXPECT_GT(text.size(), 40) << name;
        // A %, backslash, brace or replacement character left in the text means a key, RTF control
        // or byte was not converted.
        for (const char* leftover : {"%", "\\", "{", "}", "\ufffd"}) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(leftover))) << name << ": " << leftover;
        }
        form.close();
    }
}

TEST(RtfReaderTest, VisibleTextOfRichText) {
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 Hallo\\par Welt}", "Hallo\nWelt"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\generator Editor 1.0;}\\f0 Text}", "Text"},
        {"{\\rtf1{\\info{\\title Titel}}Text\r\n weiter}", "Text weiter"},
        {"{\\rtf1 \\{Klammer\\} und \\\\Strich}", "{Klammer} und \\Strich"},
        {"{\\rtf1 Gr\\'fc\\'dfe \\'80}", "Grüße €"},
        {"{\\rtf1\\uc1 Preis \\u8364? und \\u-3913?}", "Preis € und \xef\x82\xb7"},
        {"{\\rtf1 a\\tab b\\line c}",
         "a\tb\xe2\x80\xa8"
         "c"},
        {"{\\rtf1 {\\*\\unbekannt verborgen}sichtbar}", "sichtbar"},
        {"{\\rtf1{\\pict\\pngblip 89504e47}Bild}", "Bild"},
        {"kein RTF {\\b}", "kein RTF {\\b}"},
        {"{\\rtf1 offen {\\b fett", "offen fett"},
        {"{\\rtf1 {{{{x}}}}y}", "xy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RtfReader::toPlainText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text))
            << c.rtf;
    }
    // Nesting far beyond any real document costs nothing and keeps the text.
    const QString deep = QStringLiteral("{\\rtf1 ") + QString(100000, u'{') +
                         QStringLiteral("tief") + QString(100000, u'}') + QStringLiteral(" aus}");
    EXPECT_EQ(RtfReader::toPlainText(deep), QStringLiteral("tief aus"));
}

}  // namespace
}  // namespace plj::client
