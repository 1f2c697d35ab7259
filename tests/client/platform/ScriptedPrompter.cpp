/*
 * Answers dialogs from a first-in, first-out script. The expect methods append entries. Each
 * dialog method first records the call in asked_, then asks take for the front entry, which is
 * removed only when its kind, caption and optional text fragment fit. On a mismatch or an empty
 * script, take records a test failure and leaves the script as it was, and the dialog answers as a
 * closed one would. PrompterScript installs a fresh prompter as the global one for one scope and,
 * on leaving it, checks that every entry was used.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace plj::client::test {

namespace {

// The switch has no default, so the trailing return covers enum values outside the listed ones.
Prompter::Answer closedAnswer(Prompter::Buttons buttons) {
    switch (buttons) {
        case Prompter::Buttons::Ok:
            return Prompter::Answer::Ok;
        case Prompter::Buttons::YesNo:
            return Prompter::Answer::No;
        case Prompter::Buttons::OkCancel:
        case Prompter::Buttons::YesNoCancel:
            return Prompter::Answer::Cancel;
    }
    return Prompter::Answer::Cancel;
}

}  // namespace

ScriptedPrompter& ScriptedPrompter::expect(const QString& caption, Answer answer,
                                           const QString& textContains) {
    script_.append({Kind::Question, caption, textContains, answer, std::nullopt});
    return *this;
}

// A message box is a question entry answered Ok, so ask returns Ok for it.
ScriptedPrompter& ScriptedPrompter::expectMessage(const QString& caption,
                                                  const QString& textContains) {
    return expect(caption, Answer::Ok, textContains);
}

ScriptedPrompter& ScriptedPrompter::expectInput(const QString& caption,
                                                std::optional<QString> value) {
    // Input entries carry an empty text fragment, so any prompt matches them.
    script_.append({Kind::Input, caption, QString(), Answer::Ok, std::move(value)});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFile(const QString& caption,
                                               std::optional<QString> file) {
    // Open, save and directory dialogs all take Kind::File, so one expectFile entry serves
    // whichever of them comes next.
    script_.append({Kind::File, caption, QString(), Answer::Ok, std::move(file)});
    return *this;
}

// Also forgets the history of asked dialogs, not just the remaining script.
void ScriptedPrompter::clear() {
    script_.clear();
    asked_.clear();
}

std::optional<ScriptedPrompter::Entry> ScriptedPrompter::take(Kind kind, const QString& caption,
                                                              const QString& text) {
    if (script_.isEmpty()) {
        ADD_FAILURE() << "Unexpected dialog \"" << caption.toStdString()
                      << "\": " << text.toStdString();
        return std::nullopt;
    }
    // Only the front entry is checked. A mismatch does not consume it, so later questions keep
    // failing against the same entry.
    const Entry& next = script_.constFirst();
    if (next.kind != kind || next.caption != caption ||
        (!next.textContains.isEmpty() && !text.contains(next.textContains))) {
        ADD_FAILURE() << "Dialog \"" << caption.toStdString() << "\" (" << text.toStdString()
                      << ") where \"" << next.caption.toStdString() << "\" was expected";
        return std::nullopt;
    }
    return script_.takeFirst();
}

Prompter::Answer ScriptedPrompter::ask(QWidget*, const Question& question) {
    asked_.append({question.caption, question.text, question.buttons});
    const std::optional<Entry> entry = take(Kind::Question, question.caption, question.text);
    return entry ? entry->answer : closedAnswer(question.buttons);
}

std::optional<QString> ScriptedPrompter::inputText(QWidget*, const QString& caption,
                                                   const QString& prompt, const QString&) {
    // Input dialogs are recorded as OkCancel, because the asked list stores a button set for every
    // dialog.
    asked_.append({caption, prompt, Buttons::OkCancel});
    const std::optional<Entry> entry = take(Kind::Input, caption, prompt);
    return entry ? entry->value : std::nullopt;
}

std::optional<QString> ScriptedPrompter::openFile(QWidget*, const FileRequest& request) {
    asked_.append({request.caption, request.fileName, Buttons::OkCancel});
    const std::optional<Entry> entry = take(Kind::File, request.caption, request.fileName);
    return entry ? entry->value : std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFile(QWidget*, const FileRequest& request) {
    asked_.append({request.caption, request.fileName, Buttons::OkCancel});
    const std::optional<Entry> entry = take(Kind::File, request.caption, request.fileName);
    return entry ? entry->value : std::nullopt;
}

std::optional<QString> ScriptedPrompter::chooseDirectory(QWidget*, const QString& caption,
                                                         const QString& directory) {
    asked_.append({caption, directory, Buttons::OkCancel});
    const std::optional<Entry> entry = take(Kind::File, caption, directory);
    return entry ? entry->value : std::nullopt;
}

// The raw pointer is taken before ownership passes to setPrompter. It stays usable while this
// prompter is the installed one, which is until the destructor installs another.
PrompterScript::PrompterScript() {
    auto prompter = std::make_unique<ScriptedPrompter>();
    prompter_ = prompter.get();
    setPrompter(std::move(prompter));
}

PrompterScript::~PrompterScript() {
    // The pending count is read before a new prompter is installed, since prompter_ points to the
    // one being replaced.
    EXPECT_EQ(prompter_->pending(), 0) << "scripted dialogs were not shown";
    setPrompter(std::make_unique<ScriptedPrompter>());
}

}  // namespace plj::client::test
