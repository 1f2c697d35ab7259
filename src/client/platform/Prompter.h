#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace plj::client {

// Every question, message box, input box and file dialog of the client goes through the
// current Prompter, so that tests can answer them. Buttons read "Ja", "Nein", "Abbrechen"
// and "OK".
class Prompter {
public:
    enum class Answer { Yes, No, Cancel, Ok };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Kind { Information, Warning, Error, Question };

    struct Question {
        QString caption;
        QString text;
        Buttons buttons = Buttons::YesNo;
        Kind kind = Kind::Question;
        // The button that Enter presses; std::nullopt for the toolkit's choice.
        std::optional<Answer> defaultAnswer;
    };

    struct FileRequest {
        QString caption;
        QString directory;  // folder the dialog starts in
        QString fileName;   // proposed name (save) or preselected file (open)
        // Filters as the toolkit writes them, separated by ";;": "csv-Dateien (*.csv)".
        QString filter;
        QString defaultSuffix;  // added to a typed name without one, e.g. "csv"
        bool confirmOverwrite = true;
    };

    virtual ~Prompter();

    // The answer to a message box. A box closed without a button counts as Cancel, or No
    // when there is no Cancel button, or Ok for a box with only "OK".
    virtual Answer ask(QWidget* parent, const Question& question) = 0;
    // The text entered, or std::nullopt when cancelled.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& value) = 0;
    // The chosen file, or std::nullopt when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> chooseDirectory(QWidget* parent, const QString& caption,
                                                   const QString& directory) = 0;

    // Short forms of ask().
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text);
    Answer askYesNoCancel(QWidget* parent, const QString& caption, const QString& text);
    void showMessage(QWidget* parent, const QString& caption, const QString& text,
                     Kind kind = Kind::Information);
};

// The Prompter in use; the toolkit's dialogs unless one was installed.
Prompter& prompter();
// Installs prompter (nullptr: back to the toolkit's dialogs) and returns the previous one.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> prompter);

}  // namespace plj::client
