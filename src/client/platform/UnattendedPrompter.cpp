/*
 * Answers every Prompter call at once without showing a window. ask maps the question's button set
 * to a fixed answer, and the text input, file and directory requests always return no value.
 * Before returning, each call passes to the optional onAsked_ callback the caption, the question
 * text or input prompt (empty for file and directory requests) and the answer it stands for.
 */
#include "client/platform/UnattendedPrompter.h"

namespace plj::client {

UnattendedPrompter::UnattendedPrompter(Report onAsked) : onAsked_(std::move(onAsked)) {}

Prompter::Answer UnattendedPrompter::ask(QWidget*, const Question& question) {
    // Ok is the result when buttons holds a value that none of the cases names.
    Answer answer = Answer::Ok;
    switch (question.buttons) {
        case Buttons::YesNo:
            answer = Answer::Yes;
            break;
        case Buttons::YesNoCancel:
            answer = Answer::No;
            break;
        case Buttons::Ok:
        case Buttons::OkCancel:
            answer = Answer::Ok;
            break;
    }
    if (onAsked_) {
        onAsked_(question.caption, question.text, answer);
    }
    return answer;
}

std::optional<QString> UnattendedPrompter::inputText(QWidget*, const QString& caption,
                                                     const QString& prompt, const QString&) {
    // The suggested value is ignored; no text is ever returned, so callers see the same result as
    // a cancelled input.
    if (onAsked_) {
        onAsked_(caption, prompt, Answer::Cancel);
    }
    return std::nullopt;
}

std::optional<QString> UnattendedPrompter::openFile(QWidget*, const FileRequest& request) {
    if (onAsked_) {
        onAsked_(request.caption, QString(), Answer::Cancel);
    }
    return std::nullopt;
}

std::optional<QString> UnattendedPrompter::saveFile(QWidget*, const FileRequest& request) {
    if (onAsked_) {
        onAsked_(request.caption, QString(), Answer::Cancel);
    }
    return std::nullopt;
}

std::optional<QString> UnattendedPrompter::chooseDirectory(QWidget*, const QString& caption,
                                                           const QString&) {
    if (onAsked_) {
        onAsked_(caption, QString(), Answer::Cancel);
    }
    return std::nullopt;
}

}  // namespace plj::client
