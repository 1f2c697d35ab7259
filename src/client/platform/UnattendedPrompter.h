#pragma once

#include "client/platform/Prompter.h"

#include <functional>

namespace plj::client {

// Answers without showing anything, for a program that was told to end by itself: a Yes/No
// question with Yes (go on), a Yes/No/Cancel question with No (go on, leave the rest as it
// is), other boxes with OK; input and file dialogs count as cancelled. Every dialog is
// reported to onAsked with the answer given.
class UnattendedPrompter final : public Prompter {
public:
    using Report = std::function<void(const QString& caption, const QString& text, Answer)>;

    explicit UnattendedPrompter(Report onAsked = {});

    Answer ask(QWidget* parent, const Question& question) override;
    std::optional<QString> inputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> chooseDirectory(QWidget* parent, const QString& caption,
                                           const QString& directory) override;

private:
    Report onAsked_;
};

}  // namespace plj::client
