/*
 * Keeps the process-wide answerer of confirmation questions in a function-local static, created on
 * first use as the window-backed asker. setConfirmBatchAsker swaps it and returns the old one so
 * the caller can restore it.
 */
#include "client/participants/ConfirmBatchAsker.h"

#include "client/participants/TConfirmBatchForm.h"

namespace plj::client {

namespace {

class WindowAsker final : public ConfirmBatchAsker {
public:
    TConfirmBatchAnswer ask(QWidget* parent, const QString& caption, const QString& question,
                            bool chained) override {
        return TConfirmBatchForm::ask(parent, caption, question, chained);
    }
};

std::unique_ptr<ConfirmBatchAsker>& current() {
    static std::unique_ptr<ConfirmBatchAsker> asker = std::make_unique<WindowAsker>();
    return asker;
}

}  // namespace

ConfirmBatchAsker::~ConfirmBatchAsker() = default;

ConfirmBatchAsker& confirmBatchAsker() {
    return *current();
}

std::unique_ptr<ConfirmBatchAsker> setConfirmBatchAsker(std::unique_ptr<ConfirmBatchAsker> asker) {
    std::unique_ptr<ConfirmBatchAsker> previous = std::move(current());
    // A null argument installs a fresh WindowAsker, so the stored pointer is never empty when
    // confirmBatchAsker dereferences it.
    current() = asker ? std::move(asker) : std::make_unique<WindowAsker>();
    return previous;
}

}  // namespace plj::client
