// Creating an event on the command thread: one read-write transaction on a worker, the
// answer on this thread; a failure in a later age class leaves no event behind.

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include "CreationFixture.h"
#include "QtPrinters.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/templates/creation/TCompCreationCommand.h"
#include "client/templates/creation/TCompCreationRequest.h"
#include "client/templates/creation/TCompCreationResponse.h"

using namespace plj::client;
using namespace plj::client::templates;

namespace {

class CreationCommand : public CreationFixture {
protected:
    // The communication thread is initialised, and the URL holder pointed at the test server's
    // port, before any run() builds a TCommunicationThread.
    void SetUp() override {
        CreationFixture::SetUp();
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
    }

    // Collects what the finish callback passes on. delivered tells the wait loop to stop, and
    // exceptionId stays -1 if no answer came.
    struct Answer {
        std::unique_ptr<TCommResponse> response;
        QString error;
        int exceptionId = -1;
        QStringList parameters;
        bool delivered = false;
    };

    // Hands the creation to a command thread as the wizard does and waits for its answer.
    Answer run(TCompetitionType& type, const QString& name) {
        TCompCreationSettings settings;
        settings.name = name;
        settings.date = QDate(2026, 7, 3);
        settings.resultTemplates = allEvaluations();
        Answer answer;
        TCommunicationThread comm;
        comm.setCommandCallback(TCompCreationCommand::handler());
        comm.setOnFinished([&](std::unique_ptr<TCommResponse> response, const QString& error,
                               int exceptionId, const QStringList& parameters, quint32) {
            // The answer must be handed back on the application thread, not on the worker.
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            answer.response = std::move(response);
            answer.error = error;
            answer.exceptionId = exceptionId;
            answer.parameters = parameters;
            answer.delivered = true;
        });
        // The request keeps a pointer to type, so the caller's object must outlive the run.
        comm.AddRequest(std::make_unique<TCompCreationRequest>(&type, settings), tm_readwrite);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.delivered; }, 60000));
        return answer;
    }
};

TEST_F(CreationCommand, RunsOnAWorkerInOneTransaction) {
    auto type = shippedType("Mehrkampf_Sekundarstufe.pct");
    for (qsizetype i = 0; i < type->getAgeClasses().getAgeClassCount(); ++i)
        chooseOffered(*type, type->getAgeClasses().getAgeClass(i));
    const Answer ok = run(*type, QStringLiteral("Mehrkampf im Hintergrund"));
    ASSERT_TRUE(ok.delivered);
    EXPECT_EQ(ok.error, QString());
    const auto* response = dynamic_cast<const TCompCreationResponse*>(ok.response.get());
    ASSERT_NE(response, nullptr);
    EXPECT_GT(response->result.eventId, 0);
    // The shipped type has three age classes, and all three are created on the server.
    EXPECT_EQ(response->result.ageClasses.size(), 3u);
    EXPECT_EQ(client->drs().getAgeClasses(response->result.eventId, std::nullopt).size(), 3u);
    EXPECT_TRUE(client->competitionNames().contains(QStringLiteral("Mehrkampf im Hintergrund")));

    // The same name again: the server's fault 2 comes back with its name, nothing else is made.
    const int events = int(client->competitionNames().size());
    const Answer twice = run(*type, QStringLiteral("Mehrkampf im Hintergrund"));
    // A duplicate name comes back as server fault 2, with the name as its only parameter.
    EXPECT_EQ(twice.exceptionId, 2);
    EXPECT_EQ(twice.parameters, QStringList{QStringLiteral("Mehrkampf im Hintergrund")});
    EXPECT_EQ(client->competitionNames().size(), events);
}

TEST_F(CreationCommand, AFailureInTheThirdAgeClassLeavesNoEvent) {
    auto type = shippedType("Mehrkampf_Sekundarstufe.pct");
    CTT_AgeClasses& ageClasses = type->getAgeClasses();
    chooseOffered(*type, ageClasses.getAgeClass(0));
    chooseOffered(*type, ageClasses.getAgeClass(1));
    // The multi-event evaluation over a discipline that earns no points.
    choose(*type, ageClasses.getAgeClass(2), {QStringLiteral("Schlagball")},
           {QStringLiteral("Mehrkampf")});
    const Answer failed = run(*type, QStringLiteral("Halb angelegt"));
    ASSERT_TRUE(failed.delivered);
    // The failure arrives as error text with exceptionId 0, not as a numbered server fault.
    EXPECT_EQ(failed.error, QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung "
                                           "\"Klasse 9/10 Mehrkampf\" gefunden."));
    EXPECT_EQ(failed.exceptionId, 0);
    // The whole transaction is rolled back, so no half-created event is left.
    EXPECT_FALSE(client->competitionNames().contains(QStringLiteral("Halb angelegt")));
}

}  // namespace
