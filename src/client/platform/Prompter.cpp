/*
 * Keeps the current Prompter in a function-local static and creates a QtPrompter on first use. The
 * short forms are built from ask() with matching buttons and no default button.
 */
#include "client/platform/Prompter.h"

#include "client/platform/QtPrompter.h"

namespace plj::client {

namespace {

std::unique_ptr<Prompter>& installed() {
    static std::unique_ptr<Prompter> current;
    return current;
}

}  // namespace

Prompter::~Prompter() = default;

// Every answer except Yes gives false, including No and a box closed without a button.
bool Prompter::askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    return ask(parent, {caption, text, Buttons::YesNo, Kind::Question, std::nullopt}) ==
           Answer::Yes;
}

Prompter::Answer Prompter::askYesNoCancel(QWidget* parent, const QString& caption,
                                          const QString& text) {
    return ask(parent, {caption, text, Buttons::YesNoCancel, Kind::Question, std::nullopt});
}

void Prompter::showMessage(QWidget* parent, const QString& caption, const QString& text,
                           Kind kind) {
    // The answer is dropped; with only an OK button any way of closing counts as Ok.
    ask(parent, {caption, text, Buttons::Ok, kind, std::nullopt});
}

Prompter& prompter() {
    // Empty at startup and after setPrompter(nullptr); the toolkit's dialogs come back here in
    // both cases.
    if (!installed()) {
        installed() = std::make_unique<QtPrompter>();
    }
    return *installed();
}

// A reference from prompter() must not be used after replacement, since the returned unique_ptr
// may destroy the Prompter it refers to.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> prompter) {
    std::unique_ptr<Prompter> previous = std::move(installed());
    installed() = std::move(prompter);
    return previous;
}

}  // namespace plj::client
