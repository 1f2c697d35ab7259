// The compilation window against the real server, offscreen: the results it offers, editing
// and storing a compilation, and a compilation whose provider is no longer offered.
#include "CertFixture.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;

// Aggregator type codes passed to the builder.
constexpr int kBest = 1;
constexpr int kRank = 3;
constexpr int kRankPoints = 11;

class CertFormTest : public CertFixture<CertFormTest> {
protected:
    // Returns a pointer into certForm->available(), valid only until that list is reloaded, or
    // null when no offered item has this provider id.
    const TCertItem* offered(int providerId) const {
        for (const TCertItem& item : certForm->available()) {
            if (item.providerId == providerId)
                return &item;
        }
        return nullptr;
    }
    // Each edited row as its first and second columns joined by '|', for example "U10
    // Weitsprung|Platzierung".
    QStringList editedRows() const {
        QStringList rows;
        QTreeWidget* list = certForm->editedList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') +
                        list->topLevelItem(i)->text(1);
        return rows;
    }
    // Stores an empty ResAgg_VisCertificate value for the aggregator; the tests then expect it to
    // be left out of the offered results.
    void hideForCertificates(int aggregatorId) {
        client->cms().setUiInfo(QStringLiteral("ResAgg_VisCertificate"), QString(), aggregatorId,
                                false);
    }
};

TEST_F(CertFormTest, OfferedResultsFollowTheCertificateFlagAndTheAgeClasses) {
    const int u10 = builder->ageClass(QStringLiteral("U10")).AgeClassID;
    const int u12 = builder->ageClass(QStringLiteral("U12")).AgeClassID;
    const DisciplinType run =
        builder->discipline(QStringLiteral("50m"), u10, QStringLiteral("Time"));
    const DisciplinType jump =
        builder->discipline(QStringLiteral("Weitsprung"), u10, QStringLiteral("Distance"));
    const DisciplinType ball =
        builder->discipline(QStringLiteral("Ball"), u12, QStringLiteral("Distance"));
    const int best = builder->aggregator(kBest, {jump.DisciplinID});
    // The stored label becomes this aggregator's offered result name, checked as "Weite" below.
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Weite"), best, false);
    const int hidden = builder->aggregator(kBest, {run.DisciplinID});
    hideForCertificates(hidden);
    // Fed by disciplines from two age classes, U10 and U12.
    const int mixed = builder->aggregator(kRankPoints, {jump.DisciplinID, ball.DisciplinID});

    showCertForm();
    ASSERT_EQ(errorCount(), 0);
    EXPECT_EQ(offered(hidden), nullptr) << "hidden for certificates";
    // A discipline's own results are always offered.
    for (const DisciplinType& d : {run, jump, ball}) {
        const TCertItem* own = offered(d.DisciplinID);
        ASSERT_NE(own, nullptr) << d.Name.toStdString();
        EXPECT_EQ(own->resultName, QStringLiteral("Leistungen"));
    }
    // The source text is the age class followed by the discipline name.
    EXPECT_EQ(offered(run.DisciplinID)->sourceText(), QStringLiteral("U10 50m"));
    EXPECT_EQ(offered(ball.DisciplinID)->sourceText(), QStringLiteral("U12 Ball"));
    const TCertItem* weite = offered(best);
    ASSERT_NE(weite, nullptr);
    EXPECT_EQ(weite->resultName, QStringLiteral("Weite"));
    EXPECT_EQ(weite->sourceText(), QStringLiteral("U10 Weitsprung"));
    // Fed by two age classes: the full names, no age class in front.
    const TCertItem* both = offered(mixed);
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->ageClassPrefix.isEmpty());
    EXPECT_TRUE(both->source.contains(jump.FullName)) << both->source.toStdString();
    EXPECT_TRUE(both->source.contains(ball.FullName)) << both->source.toStdString();
    EXPECT_EQ(both->disciplineIds.size(), 2u);
    // Each offered item is one top-level row of the available list.
    EXPECT_EQ(certForm->availableList()->topLevelItemCount(), int(certForm->available().size()));

    // Nothing stored yet: the empty compilation, nothing to save or show.
    EXPECT_EQ(certForm->nameEdit()->text(), QStringLiteral("Neue Urkunde"));
    EXPECT_FALSE(certForm->saveButton()->isEnabled());
    EXPECT_FALSE(certForm->testDataButton()->isEnabled());
    EXPECT_FALSE(certForm->showDataButton()->isEnabled());
}

TEST_F(CertFormTest, ACompilationIsEditedStoredChangedAndRemoved) {
    const int u10 = builder->ageClass(QStringLiteral("U10")).AgeClassID;
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), u10, QStringLiteral("Distance"))
            .DisciplinID;
    const int best = builder->aggregator(kBest, {jump});
    const int rank = builder->aggregator(kRank, {jump}, {QStringLiteral("0")});
    showCertForm();

    // Provider ids go in at the given row, and -1 appends: best and jump are appended, then rank
    // goes to row 0, giving rank, best, jump.
    certForm->insertAvailable({best, jump}, -1);
    certForm->insertAvailable({rank}, 0);
    certForm->insertAvailable({best}, -1);  // already listed: only selected
    EXPECT_EQ(certForm->editedProviders(), (std::vector<int>{rank, best, jump}));
    ASSERT_EQ(certForm->editedList()->selectedItems().size(), 1);
    EXPECT_EQ(certForm->editedList()->selectedItems().front()->data(0, Qt::UserRole).toInt(), best);
    // Moving to row 0 brings jump to the front, and moving to -1 puts it back at the end.
    certForm->moveEdited({jump}, 0);
    EXPECT_EQ(certForm->editedProviders(), (std::vector<int>{jump, rank, best}));
    certForm->moveEdited({jump}, -1);
    EXPECT_EQ(certForm->editedProviders(), (std::vector<int>{rank, best, jump}));
    EXPECT_EQ(editedRows().front(), QStringLiteral("U10 Weitsprung|Platzierung"));
    EXPECT_TRUE(certForm->showDataButton()->isEnabled());
    EXPECT_FALSE(certForm->saveButton()->isEnabled()) << "no stored compilation yet";

    {
        // The script holds the expected prompt for this block: a name of only spaces is refused
        // with a message and nothing is stored.
        PrompterScript prompts;
        prompts->expectMessage(QStringLiteral("Urkundenvorlage anlegen"),
                               QStringLiteral("Kein Vorlagename eingegeben"));
        certForm->nameEdit()->setText(QStringLiteral("   "));
        certForm->saveAsNewCompilation();
    }
    // The surrounding spaces are trimmed before storing, as the stored name and the edit field
    // both show.
    certForm->nameEdit()->setText(QStringLiteral("  Urkunde U10 "));
    certForm->saveAsNewCompilation();
    waitCertForm();
    ASSERT_EQ(certForm->compilations().size(), 1u);
    const int id = certForm->compilations().front().id;
    EXPECT_EQ(certForm->currentId(), id);
    EXPECT_EQ(certForm->compilationList()->currentRow(), 0);
    EXPECT_EQ(storedCollection(id).Name, QStringLiteral("Urkunde U10"));
    EXPECT_EQ(storedCollection(id).AggIds, (std::vector<int>{rank, best, jump}));
    EXPECT_EQ(certForm->nameEdit()->text(), QStringLiteral("Urkunde U10"));
    EXPECT_FALSE(certForm->saveButton()->isEnabled());
    EXPECT_TRUE(certForm->testDataButton()->isEnabled());

    // Typing changes the name; typing it back to the stored one is no change.
    certForm->nameEdit()->setFocus();
    // Appending "x" and then deleting it is checked against the stored name, so save turns on and
    // then off again.
    QTest::keyClick(certForm->nameEdit(), Qt::Key_End);
    QTest::keyClicks(certForm->nameEdit(), QStringLiteral("x"));
    EXPECT_TRUE(certForm->saveButton()->isEnabled());
    QTest::keyClick(certForm->nameEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(certForm->saveButton()->isEnabled());

    // Del in the edited list removes the selected row.
    certForm->editedList()->clearSelection();
    // Row 0 holds rank, so Delete leaves best and jump.
    certForm->editedList()->topLevelItem(0)->setSelected(true);
    QTest::keyClick(certForm->editedList(), Qt::Key_Delete);
    EXPECT_EQ(certForm->editedProviders(), (std::vector<int>{best, jump}));
    EXPECT_TRUE(certForm->saveButton()->isEnabled());
    certForm->saveCompilation();
    waitCertForm();
    EXPECT_EQ(storedCollection(id).AggIds, (std::vector<int>{best, jump}));
    EXPECT_FALSE(certForm->saveButton()->isEnabled());
    EXPECT_EQ(errorCount(), 0);

    // Another compilation: switching away from unsaved changes asks first.
    const int second = collection(QStringLiteral("Ergebnisliste"), {jump});
    // Reloads the list so that the second compilation, stored directly on the server, shows up.
    certForm->reloadFormData(false);
    waitCertForm();
    ASSERT_EQ(certForm->compilationList()->count(), 2);
    // Adding rank is an unsaved change, so choosing another compilation asks first: No keeps the
    // current one and returns false, and Yes switches and loads the second compilation's
    // providers.
    certForm->insertAvailable({rank}, -1);
    {
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Urkunde"), Prompter::Answer::No);
        EXPECT_FALSE(certForm->selectCompilation(1));
    }
    EXPECT_EQ(certForm->currentId(), id);
    {
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Urkunde"), Prompter::Answer::Yes);
        EXPECT_TRUE(certForm->selectCompilation(1));
    }
    EXPECT_EQ(certForm->currentId(), second);
    EXPECT_EQ(certForm->editedProviders(), std::vector<int>{jump});

    {
        // Removing asks for confirmation: No keeps the compilation, and Yes with the confirming
        // text removes the selected second one, so only the first is left on the server and in the
        // list.
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Urkunde löschen?"), Prompter::Answer::No);
        certForm->removeCompilation();
        waitCertForm();
        prompts->expect(QStringLiteral("Urkunde löschen?"), Prompter::Answer::Yes,
                        QStringLiteral("wirklich löschen"));
        certForm->removeCompilation();
        waitCertForm();
    }
    ASSERT_EQ(client->uir().getAggregatorCollection(event, 0).size(), 1u);
    EXPECT_EQ(client->uir().getAggregatorCollection(event, 0).front().Id, id);
    EXPECT_EQ(certForm->compilationList()->count(), 1);
}

TEST_F(CertFormTest, AProviderNoLongerOfferedIsSkippedWithAMessage) {
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"))
            .DisciplinID;
    const int best = builder->aggregator(kBest, {jump});
    const int rank = builder->aggregator(kRank, {jump}, {QStringLiteral("0")});
    const int id = collection(QStringLiteral("Urkunde"), {best, rank, jump});
    // Hiding rank after it is stored in the compilation makes it a provider that is no longer
    // offered.
    hideForCertificates(rank);
    showCertForm();
    ASSERT_EQ(certForm->compilationList()->count(), 1);
    {
        PrompterScript prompts;
        // Choosing the row loads the compilation and shows a message naming the dropped provider's
        // id; the remaining providers keep their order.
        prompts->expectMessage(QStringLiteral("Urkundenvorlage laden"),
                               QStringLiteral("(ID=%1) steht nicht mehr").arg(rank));
        certForm->compilationList()->setCurrentRow(0);
    }
    EXPECT_EQ(certForm->currentId(), id);
    EXPECT_EQ(certForm->editedProviders(), (std::vector<int>{best, jump}));
    // Loaded with one provider fewer than stored: that is a change to save.
    EXPECT_TRUE(certForm->saveButton()->isEnabled());
}

}  // namespace
}  // namespace plj::client
