#pragma once

#include "client/participants/ConfirmBatchAsker.h"

#include <QList>
#include <QString>

namespace plj::client::test {

// Answers the questions of the confirmation batches from a script, the way ScriptedPrompter
// answers message boxes: in order, each naming a part of its text. An unexpected question
// fails the test and is answered "Abbrechen".
class ScriptedBatchAsker final : public ConfirmBatchAsker {
public:
    struct Asked {
        QString caption;
        QString question;
        bool chained = false;
    };

    ScriptedBatchAsker& expect(const QString& textContains, TConfirmBatchAnswer::Choice choice,
                               bool applyToAll = false);

    TConfirmBatchAnswer ask(QWidget* parent, const QString& caption, const QString& question,
                            bool chained) override;

    const QList<Asked>& asked() const { return asked_; }
    qsizetype pending() const { return script_.size(); }

private:
    struct Entry {
        QString textContains;
        TConfirmBatchAnswer answer;
    };
    QList<Entry> script_;
    QList<Asked> asked_;
};

// Installs a ScriptedBatchAsker for one test and checks on destruction that its script was
// used up; an empty, strict one follows (the test programs start with one too).
class BatchScript {
public:
    BatchScript();
    ~BatchScript();
    BatchScript(const BatchScript&) = delete;
    BatchScript& operator=(const BatchScript&) = delete;

    ScriptedBatchAsker* operator->() { return asker_; }

private:
    ScriptedBatchAsker* asker_;
};

}  // namespace plj::client::test
