#pragma once

#include "client/platform/Prompter.h"

#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace plj::client {

// The Prompter of the running program: the toolkit's modal dialogs with German texts.
class QtPrompter final : public Prompter {
public:
    Answer ask(QWidget* parent, const Question& question) override;
    std::optional<QString> inputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> chooseDirectory(QWidget* parent, const QString& caption,
                                           const QString& directory) override;

    // The dialogs as they are shown, for a look at their texts without showing them.
    static std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Question& question);
    static std::unique_ptr<QInputDialog> makeInputDialog(QWidget* parent, const QString& caption,
                                                         const QString& prompt,
                                                         const QString& value);
    static std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileRequest& request,
                                                       bool save);
};

}  // namespace plj::client
