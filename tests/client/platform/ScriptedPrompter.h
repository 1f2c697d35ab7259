#pragma once

#include "client/platform/Prompter.h"

#include <QList>
#include <QString>

#include <optional>

namespace plj::client::test {

// A Prompter that answers from a script. Each expected question names its caption (exact)
// and optionally a part of its text; questions must come in the scripted order. A question
// that is not the next scripted one fails the running test and is answered with Cancel (or
// No, or Ok, as a closed box would be); input and file dialogs likewise answer "cancelled".
class ScriptedPrompter final : public Prompter {
public:
    struct Asked {
        QString caption;
        QString text;
        Buttons buttons = Buttons::Ok;
    };

    ScriptedPrompter& expect(const QString& caption, Answer answer,
                             const QString& textContains = QString());
    // A message box with only "OK".
    ScriptedPrompter& expectMessage(const QString& caption,
                                    const QString& textContains = QString());
    ScriptedPrompter& expectInput(const QString& caption, std::optional<QString> value);
    ScriptedPrompter& expectFile(const QString& caption, std::optional<QString> file);

    // Every dialog that was shown, in order, answered or not.
    const QList<Asked>& asked() const { return asked_; }
    // Scripted entries not yet used.
    qsizetype pending() const { return script_.size(); }
    void clear();

    Answer ask(QWidget* parent, const Question& question) override;
    std::optional<QString> inputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> chooseDirectory(QWidget* parent, const QString& caption,
                                           const QString& directory) override;

private:
    enum class Kind { Question, Input, File };
    struct Entry {
        Kind kind;
        QString caption;
        QString textContains;
        Answer answer = Answer::Ok;
        std::optional<QString> value;
    };

    // The next entry when it fits, else a test failure and std::nullopt.
    std::optional<Entry> take(Kind kind, const QString& caption, const QString& text);

    QList<Entry> script_;
    QList<Asked> asked_;
};

// Installs a fresh ScriptedPrompter for one test; on destruction checks that the script
// was used up and puts a strict, empty one back (so that a stray question fails).
class PrompterScript {
public:
    PrompterScript();
    ~PrompterScript();
    PrompterScript(const PrompterScript&) = delete;
    PrompterScript& operator=(const PrompterScript&) = delete;

    ScriptedPrompter* operator->() { return prompter_; }
    ScriptedPrompter& operator*() { return *prompter_; }

private:
    ScriptedPrompter* prompter_;
};

}  // namespace plj::client::test
