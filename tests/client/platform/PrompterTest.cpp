/*
 * Checks that QtPrompter builds its dialogs with German labels and the right escape button,
 * without ever showing them. It also checks that ScriptedPrompter turns unscripted or out-of-order
 * questions into nonfatal test failures.
 */
#include "ScriptedPrompter.h"
#include "client/platform/QtPrompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace plj::client {
namespace {

// Sorted, so the comparison does not depend on the order in which the box lays out its buttons.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

TEST(QtPrompterTest, MessageBoxesUseGermanButtonsAndEscapeAnswersLikeClosing) {
    struct Case {
        Prompter::Buttons buttons;
        QStringList texts;
        QMessageBox::StandardButton escape;
    };
    // The escape button of each button set matches the answer a closed box gives in
    // ScriptedPrompter: Ok stays Ok, YesNo gives No, and every set with Cancel gives Cancel.
    const Case cases[] = {
        {Prompter::Buttons::Ok, {QStringLiteral("OK")}, QMessageBox::Ok},
        {Prompter::Buttons::OkCancel,
         {QStringLiteral("Abbrechen"), QStringLiteral("OK")},
         QMessageBox::Cancel},
        {Prompter::Buttons::YesNo, {QStringLiteral("Ja"), QStringLiteral("Nein")}, QMessageBox::No},
        {Prompter::Buttons::YesNoCancel,
         {QStringLiteral("Abbrechen"), QStringLiteral("Ja"), QStringLiteral("Nein")},
         QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        const auto box = QtPrompter::makeMessageBox(
            nullptr, {QStringLiteral("Titel"), QStringLiteral("Text?"), c.buttons,
                      Prompter::Kind::Question, Prompter::Answer::Yes});
        EXPECT_EQ(buttonTexts(*box), c.texts);
        EXPECT_EQ(box->escapeButton(), box->button(c.escape));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Titel"));
    }
}

TEST(QtPrompterTest, InputAndFileDialogsUseGermanTexts) {
    const auto input = QtPrompter::makeInputDialog(
        nullptr, QStringLiteral("Name"), QStringLiteral("Neuer Name:"), QStringLiteral("Alt"));
    EXPECT_EQ(input->okButtonText(), QStringLiteral("OK"));
    EXPECT_EQ(input->cancelButtonText(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(input->textValue(), QStringLiteral("Alt"));

    Prompter::FileRequest request;
    request.caption = QStringLiteral("csv-Export");
    request.filter = QStringLiteral("csv-Dateien (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    // The last argument set to true asks for a save dialog, as the accept-mode check confirms.
    const auto save = QtPrompter::makeFileDialog(nullptr, request, true);
    EXPECT_EQ(save->labelText(QFileDialog::Accept), QStringLiteral("Speichern"));
    EXPECT_EQ(save->labelText(QFileDialog::Reject), QStringLiteral("Abbrechen"));
    EXPECT_EQ(save->defaultSuffix(), QStringLiteral("csv"));
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
}

TEST(ScriptedPrompterTest, UnexpectedOrOutOfOrderQuestionsFailTheTest) {
    test::ScriptedPrompter prompter;
    // With an empty script the question is reported through ADD_FAILURE, which this macro captures
    // by its message. The inner check shows that a YesNoCancel box still answers Cancel.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(prompter.askYesNoCancel(nullptr, QStringLiteral("Frage"), QStringLiteral("?")),
                  Prompter::Answer::Cancel),
        "Unexpected dialog");

    prompter.expect(QStringLiteral("Erste"), Prompter::Answer::Yes);
    // A caption that differs from the front entry fails the test, and the answer is false. The
    // "Erste" entry stays in the script, so clear is needed before reusing the prompter.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_FALSE(prompter.askYesNo(nullptr, QStringLiteral("Zweite"), QStringLiteral("?"))),
        "was expected");

    prompter.clear();
    // The text fragment "löschen" only has to occur in the question text. Both counts then show
    // that the entry was used up and that the dialog was recorded once.
    prompter.expect(QStringLiteral("Erste"), Prompter::Answer::Yes, QStringLiteral("löschen"));
    EXPECT_TRUE(
        prompter.askYesNo(nullptr, QStringLiteral("Erste"), QStringLiteral("Wirklich löschen?")));
    EXPECT_EQ(prompter.pending(), 0);
    EXPECT_EQ(prompter.asked().size(), 1);
}

}  // namespace
}  // namespace plj::client
