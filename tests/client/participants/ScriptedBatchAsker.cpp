/*
 * Plays back scripted answers to the confirmation batch questions. expect queues an entry, and ask
 * records every question and hands out the entries in order, failing the test when a question is
 * unexpected or does not contain the scripted text. BatchScript installs a fresh asker for its
 * scope, checks when destroyed that the script was used up, and then installs an empty strict one,
 * as the global environment does before the tests.
 */
#include "ScriptedBatchAsker.h"

#include <gtest/gtest.h>

namespace plj::client::test {

ScriptedBatchAsker& ScriptedBatchAsker::expect(const QString& textContains,
                                               TConfirmBatchAnswer::Choice choice,
                                               bool applyToAll) {
    script_.append({textContains, TConfirmBatchAnswer{choice, applyToAll}});
    // Returning *this lets expect calls be chained.
    return *this;
}

TConfirmBatchAnswer ScriptedBatchAsker::ask(QWidget*, const QString& caption,
                                            const QString& question, bool chained) {
    // Every question is recorded, even one that then fails.
    asked_.append({caption, question, chained});
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected batch question: " << question.toStdString();
        return {};
    }
    // The entry is used up even on a mismatch, so one wrong question does not shift the rest of
    // the script.
    const Entry entry = script_.takeFirst();
    if (!question.contains(entry.textContains)) {
        ADD_FAILURE() << "batch question \"" << question.toStdString() << "\" does not contain \""
                      << entry.textContains.toStdString() << "\"";
        return {};
    }
    return entry.answer;
}

BatchScript::BatchScript() {
    auto asker = std::make_unique<ScriptedBatchAsker>();
    asker_ = asker.get();
    setConfirmBatchAsker(std::move(asker));
}

BatchScript::~BatchScript() {
    EXPECT_EQ(asker_->pending(), 0) << "scripted batch answers left unused";
    setConfirmBatchAsker(std::make_unique<ScriptedBatchAsker>());
}

namespace {

// No test waits on a modal question: an unscripted one fails instead.
class StrictBatchAnswers : public ::testing::Environment {
public:
    void SetUp() override { setConfirmBatchAsker(std::make_unique<ScriptedBatchAsker>()); }
};

[[maybe_unused]] const auto* strictAnswers =
    ::testing::AddGlobalTestEnvironment(new StrictBatchAnswers);

}  // namespace

}  // namespace plj::client::test
