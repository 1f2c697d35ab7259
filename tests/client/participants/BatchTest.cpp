/*
 * Tests the batch machinery for requests that run one after another. A TBatchResponse built from
 * the first request of a chain takes over the rest of that chain and its shared TBatchContext.
 * handleRequestError answers a failed request's fault either from what the context remembers or by
 * asking through a scripted confirmation, and it hands any remaining request to a
 * TCommunicationThread. TaggedRequest counts living instances so the tests can see when a chain is
 * freed, and NotingThread records which tags reach the command callback. The last two tests drive
 * TConfirmBatchForm modally and answer it from a timer once it is visible.
 */
#include "ScriptedBatchAsker.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/participants/BatchRequestError.h"
#include "client/participants/TBatchContext.h"
#include "client/participants/TBatchRequest.h"
#include "client/participants/TBatchResponse.h"
#include "client/participants/TConfirmBatchForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <mutex>

namespace plj::client {
namespace {

using test::BatchScript;

// A request of a chain that counts the living requests and names itself.
class TaggedRequest : public TBatchRequest {
public:
    // alive is static and shared by every test in the process, so the counts checked below hold
    // only if each earlier chain was fully freed.
    explicit TaggedRequest(int tag) : tag(tag) { ++alive; }
    ~TaggedRequest() override { --alive; }
    int tag;
    static inline int alive = 0;
};

// A chain tags[0] -> tags[1] -> ... sharing one context.
std::unique_ptr<TaggedRequest> chain(const QList<int>& tags,
                                     std::shared_ptr<TBatchContext> context) {
    std::unique_ptr<TaggedRequest> first;
    // Building from the last tag backward lets each new request take ownership of the chain built
    // so far: for {1, 2, 3}, request 3 is made first, then 2 takes 3, then 1 takes 2, and 1 is
    // returned.
    for (qsizetype i = tags.size() - 1; i >= 0; --i) {
        auto request = std::make_unique<TaggedRequest>(tags[i]);
        request->setContext(context);
        request->setNextRequest(std::move(first));
        first = std::move(request);
    }
    return first;
}

TEST(BatchTest, ResponseTakesOverTheChainAndFreesItUnlessContinued) {
    auto context = std::make_shared<TBatchContext>();
    {
        std::unique_ptr<TaggedRequest> first = chain({1, 2, 3}, context);
        EXPECT_EQ(TaggedRequest::alive, 3);
        // The response takes the next request out of first, which is why first's nextRequest is
        // null afterwards and resetting first frees only tag 1 (alive goes from 3 to 2).
        auto response = std::make_unique<TBatchResponse>(*first);
        EXPECT_EQ(first->nextRequest(), nullptr);
        first.reset();
        EXPECT_EQ(TaggedRequest::alive, 2);
        EXPECT_EQ(response->context(), context);
        EXPECT_EQ(static_cast<TaggedRequest*>(response->nextRequest())->tag, 2);
        response.reset();  // frees the rest of the chain
        EXPECT_EQ(TaggedRequest::alive, 0);
    }
    // Once all requests and the response are gone, only this local pointer still holds the
    // context, which shows that none of them kept a copy.
    EXPECT_EQ(context.use_count(), 1);

    std::unique_ptr<TaggedRequest> first = chain({1, 2}, context);
    TBatchResponse response(*first);
    first.reset();
    // CleanForContinue moves both the remaining chain and the context into the Continuation and
    // leaves the response holding neither.
    TBatchResponse::Continuation rest = response.CleanForContinue();
    EXPECT_EQ(response.nextRequest(), nullptr);
    EXPECT_EQ(response.context(), nullptr);
    ASSERT_NE(rest.next, nullptr);
    EXPECT_EQ(static_cast<TaggedRequest*>(rest.next.get())->tag, 2);
    EXPECT_EQ(rest.context, context);
}

TEST(BatchTest, ContextRemembersEachIdOnce) {
    TBatchContext context;
    EXPECT_FALSE(context.isConfirmed(45));
    // Confirming the same id twice must not fail or toggle it, and confirmed and declined ids are
    // kept apart: 45 is confirmed only, 44 is declined only.
    context.setConfirmed(45);
    context.setConfirmed(45);
    context.setDeclined(44);
    EXPECT_TRUE(context.isConfirmed(45));
    EXPECT_FALSE(context.isDeclined(45));
    EXPECT_TRUE(context.isDeclined(44));
}

// A command thread that sends nowhere: it notes the tags of the requests it was given.
struct NotingThread {
    NotingThread() {
        // Every request is answered with a TBatchResponse of itself, so a request handed on by
        // handleRequestError is recorded here. The lock guards tags, which this callback writes
        // and sent() reads.
        thread.setCommandCallback([this](plj::ws::HttpTransport*, const TCommRequest* request,
                                         std::unique_ptr<TCommResponse>& response, TSoapThread*) {
            response =
                std::make_unique<TBatchResponse>(static_cast<const TBatchRequest&>(*request));
            const std::lock_guard guard(lock);
            tags.append(static_cast<const TaggedRequest&>(*request).tag);
        });
        // The finish handler does nothing; the tests only look at which tags were sent.
        thread.setOnFinished([](std::unique_ptr<TCommResponse>, const QString&, int,
                                const QStringList&, quint32) {});
    }
    QList<int> sent() {
        // Waiting until no request is running ensures that every request handed to the thread has
        // been noted before tags is read.
        EXPECT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
        const std::lock_guard guard(lock);
        return tags;
    }
    TCommunicationThread thread;
    std::mutex lock;
    QList<int> tags;
};

// The call below always passes 45 before the fault id, so a case with fault id 46 is not handled
// and asks nothing. For the other cases: Skipped sends the rest of the chain (tag 2), Confirmed
// and Stopped send nothing, and No on a lone request gives Stopped because nothing follows it.
TEST(BatchTest, FaultsAreAnsweredFromTheContextOrByAsking) {
    struct Case {
        const char* name;
        QList<int> chainTags;  // the failed request first
        int faultId;
        void (*remember)(TBatchContext&);
        // asked is ignored when askNothing is set, and then the script must record no question.
        TConfirmBatchAnswer::Choice asked;  // Cancel with askNothing: no question expected
        bool askNothing;
        TBatchErrorResult result;
        QList<int> sent;
    };
    const Case cases[] = {
        {"another id", {1, 2}, 46, nullptr, {}, true, TBatchErrorResult::NotHandled, {}},
        {"confirmed before",
         {1, 2},
         45,
         [](TBatchContext& c) { c.setConfirmed(45); },
         {},
         true,
         TBatchErrorResult::Confirmed,
         {}},
        {"declined before",
         {1, 2},
         45,
         [](TBatchContext& c) { c.setDeclined(45); },
         {},
         true,
         TBatchErrorResult::Skipped,
         {2}},
        {"yes",
         {1, 2},
         45,
         nullptr,
         TConfirmBatchAnswer::Yes,
         false,
         TBatchErrorResult::Confirmed,
         {}},
        {"no within the chain",
         {1, 2},
         45,
         nullptr,
         TConfirmBatchAnswer::No,
         false,
         TBatchErrorResult::Skipped,
         {2}},
        {"no at the end",
         {1},
         45,
         nullptr,
         TConfirmBatchAnswer::No,
         false,
         TBatchErrorResult::Stopped,
         {}},
        {"cancel",
         {1, 2},
         45,
         nullptr,
         TConfirmBatchAnswer::Cancel,
         false,
         TBatchErrorResult::Stopped,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScript script;
        if (!c.askNothing)
            script->expect(QStringLiteral("Ergebnisse"), c.asked);
        auto context = std::make_shared<TBatchContext>();
        if (c.remember != nullptr)
            c.remember(*context);
        NotingThread thread;
        std::unique_ptr<TaggedRequest> failed = chain(c.chainTags, context);
        TBatchResponse response(*failed);
        // After this reset the response is the only owner of tag 2, so whatever the thread
        // receives can only come from the response.
        failed.reset();
        EXPECT_EQ(
            handleRequestError(response, QStringLiteral("Ergebnisse löschen?"),
                               QStringLiteral("%lcAth% löschen"), &thread.thread, 45, c.faultId),
            c.result);
        EXPECT_EQ(thread.sent(), c.sent);
        if (!c.askNothing) {
            ASSERT_EQ(script->asked().size(), 1);
            // The expected caption is not the template passed in, so the template's placeholder is
            // replaced before the question is put.
            EXPECT_EQ(script->asked()[0].caption, QStringLiteral("Teilnehmer löschen"));
            // chained is expected to be true only when more requests follow the failed one.
            EXPECT_EQ(script->asked()[0].chained, c.chainTags.size() > 1);
        }
    }
}

// Both answers come with apply-to-all set. Inside a chain of two, Yes is stored in the shared
// context as 45 confirmed. For a lone request, No gives Stopped and 44 is not stored as declined.
TEST(BatchTest, AnswerForAllIsRememberedWithinAChainOnly) {
    BatchScript script;
    script->expect(QStringLiteral("?"), TConfirmBatchAnswer::Yes, true)
        .expect(QStringLiteral("?"), TConfirmBatchAnswer::No, true);
    auto context = std::make_shared<TBatchContext>();
    NotingThread thread;
    {
        std::unique_ptr<TaggedRequest> failed = chain({1, 2}, context);
        TBatchResponse response(*failed);
        EXPECT_EQ(
            handleRequestError(response, QStringLiteral("?"), QString(), &thread.thread, 45, 45),
            TBatchErrorResult::Confirmed);
    }
    EXPECT_TRUE(context->isConfirmed(45));
    // The last request of a chain has no check box: its answer is not kept.
    {
        std::unique_ptr<TaggedRequest> failed = chain({3}, context);
        TBatchResponse response(*failed);
        EXPECT_EQ(
            handleRequestError(response, QStringLiteral("?"), QString(), &thread.thread, 44, 44),
            TBatchErrorResult::Stopped);
    }
    EXPECT_FALSE(context->isDeclined(44));
}

// Answers the window once it shows, by clicking what act chooses.
void answerWhenShown(TConfirmBatchForm& form, const std::function<void()>& act) {
    // The timer is parented to the form so it is deleted with it. It polls every 10 ms because
    // showModal blocks, and act must run from within that wait once the window is visible.
    auto* timer = new QTimer(&form);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &form, [&form, timer, act] {
        if (!form.isVisible())
            return;
        // Stopping before act runs keeps a later tick from answering the window a second time.
        timer->stop();
        act();
    });
    timer->start();
}

// A chained question shows the apply-to-all box and enables Cancel. Checking the box and clicking
// Yes returns Yes with applyToAll, fills the memo and title from setQuestion, and leaves the
// window hidden.
TEST(ConfirmBatchFormTest, WithinAChainTheWindowOffersCancelAndTheAnswerForAll) {
    TConfirmBatchForm form;
    form.setQuestion(QStringLiteral("Teilnehmer löschen"), QStringLiteral("Trotzdem löschen?"),
                     true);
    bool boxShown = false;
    bool cancelEnabled = false;
    answerWhenShown(form, [&] {
        boxShown = form.applyToAllBox()->isVisible();
        cancelEnabled = form.cancelButton()->isEnabled();
        form.applyToAllBox()->setChecked(true);
        form.yesButton()->click();
    });
    const TConfirmBatchAnswer answer = form.showModal();
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_EQ(answer.choice, TConfirmBatchAnswer::Yes);
    EXPECT_TRUE(answer.applyToAll);
    EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("Trotzdem löschen?"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Teilnehmer löschen"));
    EXPECT_FALSE(form.isVisible());
}

// An unchained question hides the box and disables Cancel. Reusing the form with a chained
// question and closing it returns Cancel, and the checked box is then dropped.
TEST(ConfirmBatchFormTest, AloneTheWindowHidesTheBoxAndClosingCancels) {
    TConfirmBatchForm form;
    form.setQuestion(QStringLiteral("Teilnehmer löschen"), QStringLiteral("Trotzdem löschen?"),
                     false);
    bool boxShown = true;
    bool cancelEnabled = true;
    answerWhenShown(form, [&] {
        boxShown = form.applyToAllBox()->isVisible();
        cancelEnabled = form.cancelButton()->isEnabled();
        form.noButton()->click();
    });
    const TConfirmBatchAnswer no = form.showModal();
    EXPECT_FALSE(boxShown);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(no.choice, TConfirmBatchAnswer::No);
    EXPECT_FALSE(no.applyToAll);

    form.setQuestion(QStringLiteral("Teilnehmer löschen"), QStringLiteral("Trotzdem löschen?"),
                     true);
    answerWhenShown(form, [&] {
        form.applyToAllBox()->setChecked(true);
        form.close();
    });
    const TConfirmBatchAnswer closed = form.showModal();
    EXPECT_EQ(closed.choice, TConfirmBatchAnswer::Cancel);
    EXPECT_FALSE(closed.applyToAll);
}

}  // namespace
}  // namespace plj::client
